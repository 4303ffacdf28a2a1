// The functions the page's script calls, by their C names (Module._web_press),
// so that the module carries no binding library: numbers as numbers, texts as
// UTF-8 that the script writes into the module's memory, answers as JSON in
// one buffer that the next call reuses.

#include "hosts/web/WebBindings.h"

#include <emscripten.h>

#include <string>
#include <vector>

namespace bexaro::hosts::web {
namespace {

std::shared_ptr<WebHost>& BoundHost() {
    static std::shared_ptr<WebHost> host;
    return host;
}

WebSession* Session() {
    const auto& host = BoundHost();
    return host ? host->Session() : nullptr;
}

const char* Answer(std::string text) {
    static std::string answer;
    answer = std::move(text);
    return answer.c_str();
}

platform::String Text(const char* utf8) { return platform::FromUtf8(utf8 ? utf8 : ""); }

// "Ctrl+E\nE": the key names an event may go by, one a line.
std::vector<platform::String> Lines(const char* utf8) {
    std::vector<platform::String> lines;
    const std::string_view text = utf8 ? utf8 : "";
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start) lines.push_back(platform::FromUtf8(text.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

}  // namespace

void BindHost(std::shared_ptr<WebHost> host) { BoundHost() = std::move(host); }

EM_JS(void, CallOnChanged, (int id), {
    if (Module["onChanged"]) Module["onChanged"](id);
});

void TellScriptOfChange(int id) { CallOnChanged(id); }

}  // namespace bexaro::hosts::web

using bexaro::hosts::web::Answer;
using bexaro::hosts::web::Lines;
using bexaro::hosts::web::Session;
using bexaro::hosts::web::Text;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* web_describe() { return Answer(Session() ? Session()->Describe() : "null"); }

EMSCRIPTEN_KEEPALIVE const char* web_changes() { return Answer(Session() ? Session()->TakeChanges() : "null"); }

EMSCRIPTEN_KEEPALIVE int web_press(int id) { return Session() && Session()->Press(id); }

EMSCRIPTEN_KEEPALIVE int web_key(const char* names) { return Session() ? Session()->PressShortcut(Lines(names)) : -1; }

EMSCRIPTEN_KEEPALIVE int web_click_item(int id, int index) {
    return Session() && index >= 0 && Session()->ClickItem(id, static_cast<std::size_t>(index));
}

EMSCRIPTEN_KEEPALIVE int web_submit(int id, const char* text) { return Session() && Session()->Submit(id, Text(text)); }

EMSCRIPTEN_KEEPALIVE int web_set_value(int id, double value) {
    // A number typed in a field: a whole one within any box's reach, or none.
    if (!(value >= -9.0e15 && value <= 9.0e15)) return 0;
    return Session() && Session()->SetValue(id, static_cast<int64_t>(value));
}

EMSCRIPTEN_KEEPALIVE int web_paste(const char* text) { return Session() && Session()->Paste(Text(text)); }

EMSCRIPTEN_KEEPALIVE int web_show_page(const char* name) { return Session() && Session()->ShowPage(Text(name)); }

EMSCRIPTEN_KEEPALIVE const char* web_share() { return Answer(Session() ? Session()->Share() : "null"); }

EMSCRIPTEN_KEEPALIVE const char* web_copy_formats() { return Answer(Session() ? Session()->CopyFormats() : "[]"); }

EMSCRIPTEN_KEEPALIVE void web_clear_history() {
    if (Session()) Session()->ClearHistory();
}

EMSCRIPTEN_KEEPALIVE int web_follow_link(const char* fragment) {
    return Session() && Session()->FollowLink(fragment ? fragment : "");
}

EMSCRIPTEN_KEEPALIVE const char* web_link() { return Answer(Session() ? Session()->Link() : ""); }

EMSCRIPTEN_KEEPALIVE void web_group_digits(int group) {
    if (Session()) Session()->GroupDigits(group != 0);
}

EMSCRIPTEN_KEEPALIVE void web_want_part(int id, int wanted) {
    if (Session()) Session()->WantPart(id, wanted != 0);
}

EMSCRIPTEN_KEEPALIVE void web_suspend() {
    if (Session()) Session()->Suspend();
}

EMSCRIPTEN_KEEPALIVE void web_tick() {
    if (Session()) Session()->Tick();
}

}  // extern "C"
