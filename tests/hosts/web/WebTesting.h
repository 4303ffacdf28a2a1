#pragma once
// What the browser host's tests share: the real application launched with
// the browser's host, the JSON its session answers, and finding an element
// of a described tree by its automation id.

#include "app/App.h"
#include "hosts/web/WebHost.h"
#include "platform/Application.h"
#include "platform/Report.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace web_testing {

using Json = nlohmann::json;

// The real application in the browser's host, as the page's script meets it.
struct Launched {
    std::shared_ptr<bexaro::hosts::web::WebHost> host;
    std::shared_ptr<bexaro::platform::Application> application;
    std::vector<int> heard;  // the numbers the session told of, in order

    bexaro::hosts::web::WebSession& session() const { return *host->Session(); }
};

// Starts the application on the page (the one it picks when none is named),
// keeping its state in the store when there is one.
inline std::unique_ptr<Launched> Launch(std::u16string_view page = {},
                                        bexaro::hosts::web::BrowserStore* store = nullptr) {
    bexaro::platform::ProgramName("bexaro");
    auto launched = std::make_unique<Launched>();
    launched->host = std::make_shared<bexaro::hosts::web::WebHost>(
        [heard = &launched->heard](int id) { heard->push_back(id); }, store);
    bexaro::platform::SetHost(launched->host);
    bexaro::platform::SetStartPage(bexaro::platform::String(page));
    if (store) bexaro::platform::SetApplicationDataDirectories(store->StateDirectory(), store->ConfigDirectory());
    bexaro::platform::Application::Start([](const auto&) { return std::make_shared<bexaro::App>(); });
    bexaro::platform::SetHost(nullptr);
    bexaro::platform::SetStartPage({});
    bexaro::platform::SetApplicationDataDirectories({}, {});
    launched->application = bexaro::platform::Application::Current();
    if (!launched->host->Session()) return nullptr;
    return launched;
}

inline Json Parsed(const std::string& json) { return Json::parse(json); }

// The element of the tree whose automation id is that, or null.
inline const Json* Element(const Json& tree, std::string_view automationId) {
    if (tree.value("automationId", "") == automationId) return &tree;
    if (!tree.contains("children")) return nullptr;
    for (const Json& child : tree["children"]) {
        if (const Json* found = Element(child, automationId)) return found;
    }
    return nullptr;
}

inline int IdOf(const Json& tree, std::string_view automationId) {
    const Json* element = Element(tree, automationId);
    EXPECT_NE(element, nullptr) << "no element " << automationId;
    return element ? element->at("id").get<int>() : -1;
}

// The state of that element among the changes, or null when it did not change.
inline const Json* StateOf(const Json& changes, int id) {
    for (const Json& state : changes["states"]) {
        if (state["id"] == id) return &state;
    }
    return nullptr;
}

}  // namespace web_testing
