// The module's entry, as app/main.cpp is the program's: the script calls
// web_start once, with the language it chose from the browser's and that
// language's catalogue, and the texts the browser kept of the saved state;
// the application then runs in the browser's host, whose session the
// script drives through WebBindings.cpp.

#include "app/App.h"
#include "hosts/web/BrowserStore.h"
#include "hosts/web/WebBindings.h"
#include "hosts/web/WebHost.h"
#include "platform/Application.h"
#include "platform/Report.h"
#include "platform/Translation.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace bexaro;

// Where the module's memory keeps the catalogue and the store's files.
constexpr const char* localeDirectory = "/locale";
constexpr const char* storeDirectory = "/bexaro";

// A catalogue's language as po/LINGUAS names them ("de", "pt_BR"): nothing else goes into a path.
bool IsLanguageName(std::string_view language) {
    return !language.empty() && language.size() <= 8 && std::all_of(language.begin(), language.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    });
}

// The catalogue goes where gettext looks for it, and translation follows it;
// the numbers stay as "C" writes them, as natively.
void UseCatalogue(std::string_view language, const unsigned char* catalogue, std::size_t size) {
    if (!IsLanguageName(language) || !catalogue || size == 0) return;
    const std::filesystem::path directory =
        std::filesystem::path(localeDirectory) / std::string(language) / "LC_MESSAGES";
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    std::FILE* file = std::fopen((directory / "bexaro.mo").c_str(), "wb");
    if (!file) return;
    const bool written = std::fwrite(catalogue, 1, size, file) == size;
    std::fclose(file);
    if (!written) return;
    setenv("LC_MESSAGES", std::string(language).c_str(), 1);
    platform::EnableTranslation(localeDirectory);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* web_start(const char* language, const unsigned char* catalogue,
                                                      std::size_t catalogueSize, const char* state,
                                                      const char* settings) {
    static std::string welcome;
    platform::ProgramName("bexaro");
    UseCatalogue(language ? language : "", catalogue, catalogueSize);
    static hosts::web::BrowserStore store(storeDirectory);
    store.Seed(state ? state : "", settings ? settings : "");
    platform::SetApplicationDataDirectories(store.StateDirectory(), store.ConfigDirectory());
    auto host = std::make_shared<hosts::web::WebHost>(&hosts::web::TellScriptOfChange, &store);
    platform::SetHost(host);
    platform::Application::Start(
        [](const platform::ApplicationInitializationCallbackParams&) { return std::make_shared<App>(); });
    welcome = host->Session() ? host->Session()->Welcome() : "null";
    hosts::web::BindHost(std::move(host));
    return welcome.c_str();
}
