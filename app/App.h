#pragma once
// The application: creates the root frame, shows the calculator page in it and
// answers the lifecycle events. It holds no calculator state; it remembers
// which page is on screen, in the application's LocalState.

#include "platform/Application.h"
#include "platform/Frame.h"
#include "platform/Page.h"
#include "platform/TypeLookup.h"

#include <memory>
#include <vector>

namespace bexaro {

class XamlMetadataProvider;

class App : public platform::Application, public platform::IComponentConnector, public platform::IXamlMetadataProvider {
public:
    App();
    ~App() override;

    static std::u16string_view StaticTypeName() { return u"Bexaro.App"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    void InitializeComponent();
    // The application's markup declares no connections.
    void Connect(int32_t connectionId, const std::shared_ptr<platform::Object>& target) override;
    const platform::Activator* GetXamlType(std::u16string_view fullName) override;

    void OnLaunched(const platform::LaunchActivatedEventArgs& args) override;

private:
    // The type of the page to show first: the one saved, else the basic page.
    platform::String StartPageType() const;
    void RememberPageShown(platform::Frame& frame);
    void OnSuspending(const std::shared_ptr<platform::Object>& sender, const platform::SuspendingEventArgs& args);
    void OnUnhandledException(const std::shared_ptr<platform::Object>& sender,
                              platform::UnhandledExceptionEventArgs& args);

    std::shared_ptr<XamlMetadataProvider> provider_;
    platform::EventSubscription pageShown_;
};

// The entry function: hands the process to the platform, which runs the application.
int Main(const std::vector<platform::String>& arguments);

}  // namespace bexaro
