#pragma once
// A page of the tests' own, with two keys that count pings ("ping", and "wide"
// whose caption is Japanese) and one text input ("say:TEXT"), and an application that shows it. It proves that a key
// declared in a page's markup reaches every host, the script vocabulary and the help without a change to any of them.

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Page.h"
#include "platform/TextBlock.h"
#include "platform/TypeLookup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bexaro::testing {

class GadgetPage : public platform::Page, public platform::IComponentConnector {
public:
    GadgetPage();
    static std::u16string_view StaticTypeName() { return u"Bexaro.Testing.GadgetPage"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    void Connect(int32_t connectionId, const std::shared_ptr<platform::Object>& target) override;
    std::vector<platform::TextInput> TextInputs() const override;
    std::optional<platform::Message> EnterText(std::u16string_view prefix, std::u16string_view text) override;
    bool Describe(platform::StateWriter& writer) const override;

    int64_t Pings() const { return pings_; }

private:
    std::shared_ptr<platform::TextBlock> txtDisplay_;
    int64_t pings_ = 0;
};

// Shows the gadget page alone, as "gadget".
class GadgetApp : public platform::Application, public platform::IXamlMetadataProvider {
public:
    GadgetApp();
    const platform::Activator* GetXamlType(std::u16string_view fullName) override;
    void OnLaunched(const platform::LaunchActivatedEventArgs& args) override;

private:
    platform::Activator activator_;
};

// The entry function of a program around GadgetApp.
int GadgetMain(const std::vector<platform::String>& arguments);

}  // namespace bexaro::testing
