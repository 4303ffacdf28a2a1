#pragma once
// The share facility: a host asks the window's share manager for data, the
// manager raises DataRequested, and whoever answers fills the request's package.

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/String.h"

#include <memory>
#include <optional>

namespace bexaro::platform {

struct DataPackagePropertySet {
    String Title;
    String Description;
};

class DataPackage : public Object {
public:
    static std::u16string_view StaticTypeName() { return u"DataPackage"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    DataPackagePropertySet& Properties() { return properties_; }
    const DataPackagePropertySet& Properties() const { return properties_; }
    void SetText(String text) { text_ = std::move(text); }
    // Empty when nobody offered text.
    const std::optional<String>& Text() const { return text_; }

private:
    DataPackagePropertySet properties_;
    std::optional<String> text_;
};

class DataRequest : public Object {
public:
    const std::shared_ptr<DataPackage>& Data() const { return data_; }

private:
    std::shared_ptr<DataPackage> data_ = std::make_shared<DataPackage>();
};

struct DataRequestedEventArgs {
    std::shared_ptr<DataRequest> Request;
};

class DataTransferManager : public Object {
public:
    using DataRequestedHandler =
        std::function<void(const std::shared_ptr<DataTransferManager>& sender, const DataRequestedEventArgs& args)>;

    static std::u16string_view StaticTypeName() { return u"DataTransferManager"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    // The share manager of the current window.
    static std::shared_ptr<DataTransferManager> GetForCurrentView();

    EventToken DataRequested(DataRequestedHandler handler) { return dataRequested_.Add(std::move(handler)); }
    // Removes the registration of that token.
    void DataRequested(EventToken token) { dataRequested_.Remove(token); }

    // What a host calls when the user asks to share: raises DataRequested and
    // gives the package as the handlers left it.
    std::shared_ptr<DataPackage> RequestData();

private:
    Event<const std::shared_ptr<DataTransferManager>&, const DataRequestedEventArgs&> dataRequested_;
};

}  // namespace bexaro::platform
