/*
 * Drives one application for a page's script: inputs arrive as element numbers, key names, texts
 * or tokens, go to the automation of the page on screen, and leave their effects for TakeChanges
 * to hand over. A page that has been shown keeps its View in views_, with the range of element
 * numbers Describe gave it; inputs that name an element check it against the current view's range,
 * so Describe has to come first. Messages share the one note_, where a later one replaces an
 * earlier one. Once over_ is set nothing here clears it, and inputs then do nothing.
 */
#include "hosts/web/WebSession.h"

#include "hosts/web/HostWords.h"
#include "hosts/web/JsonWriter.h"
#include "hosts/web/TreeDescription.h"
#include "platform/ApplicationData.h"
#include "platform/DigitGrouping.h"
#include "platform/Frame.h"
#include "platform/ListView.h"
#include "platform/TextBox.h"
#include "platform/Translation.h"
#include "platform/Window.h"

#include <algorithm>
#include <chrono>
#include <map>

namespace bexaro::hosts::web {

using namespace platform;
namespace {

// The browser's own section of the settings, as the window and the terminal have theirs.
constexpr std::u16string_view webSection = u"Web";
// The text input whose prefix a link's expr field enters.
constexpr std::u16string_view expressionPrefix = u"expr:";
// The copy format whose text is the value in hexadecimal with its prefix:
// exact in every word, format and rounding mode, where a shortest decimal
// may read back as another value.
constexpr std::u16string_view exactCopyKey = u"x";

// Describe's lookup and WantPart's insert both come through here, so a part's wish is read from
// the place it was written to.
ApplicationDataContainerSettings& WebSettings() {
    return ApplicationData::Current()->LocalSettings()->CreateContainer(webSection)->Values();
}

// Only what stands before the first underscore counts: "ar_EG" is cut to "ar" and gives true,
// "pt_BR" to "pt" and gives false. Without an underscore, find returns npos and substr keeps the
// whole text.
bool WritesRightToLeft(std::string_view language) {
    const std::string_view code = language.substr(0, language.find('_'));
    return code == "ar" || code == "he" || code == "fa" || code == "ur";
}

// A page's description as named fields, for a link to what it shows.
class FieldCollector final : public StateWriter {
public:
    // The overload taken, and so the map filled, follows from the value's type: a reader has to
    // look for a field in the map of the type the page wrote it with. A name written twice keeps
    // its last value.
    void Field(std::string_view name, const String& text) override { texts[std::string(name)] = text; }
    void Field(std::string_view name, bool value) override { flags[std::string(name)] = value; }
    void Field(std::string_view name, int64_t value) override { numbers[std::string(name)] = value; }

    // std::less<> lets Link search with a plain literal, without building a std::string for each
    // lookup.
    std::map<std::string, String, std::less<>> texts;
    std::map<std::string, bool, std::less<>> flags;
    std::map<std::string, int64_t, std::less<>> numbers;
};

// The parts of a tree that the user puts away and asks for again.
void CollectAwayParts(const std::shared_ptr<FrameworkElement>& element,
                      std::vector<std::shared_ptr<FrameworkElement>>& parts) {
    // A parent is listed before its children, and the search goes on below a part that is itself
    // put away, so nested ones are found too. Children may be null; the element passed in may not.
    if (element->Fold() == Fold::Away) parts.push_back(element);
    for (const auto& child : element->Children()) {
        if (child) CollectAwayParts(child, parts);
    }
}

// The reason is itself a translated sentence part, already formatted by the caller or by the
// link's reader.
String LinkNote(const String& reason) {
    // TRANSLATORS: %1 says why the part of the address after '#' was not followed.
    return Format(FromUtf8(Tr("Link not followed: %1")), {reason});
}

}  // namespace

// The page already on screen becomes the first view. Current() indexes views_ without a check, so
// no other method may run before the constructor has added it.
WebSession::WebSession(Application& application, std::function<void(int id)> changed, BrowserStore* store)
    : application_(application), table_(std::move(changed)), store_(store) {
    groupDigits_ = DigitGroupingWanted(webSection);
    AddView(PageAutomation::ForCurrentWindow());
}

// The name and the subscription are both taken from keys before keys is moved into the view. The
// subscription's handler holds this, which is one reason the session can't be copied. The new view
// becomes current with the empty number range -1 to -1. Appending may move the other views, so a
// View reference held across this call is no longer valid.
WebSession::View& WebSession::AddView(PageAutomation keys) {
    String name = application_.PageName(*keys.Page());
    auto noted = keys.Page()->SubscribeNoted([this](const Message& note) { note_ = Translate(note); });
    views_.push_back({std::move(name), std::move(keys), -1, -1, std::move(noted)});
    current_ = views_.size() - 1;
    pageChanged_ = true;
    return views_.back();
}

// Finds only pages that have been shown in this session; nullopt says nothing about whether the
// application has such a page, which is HasPage's question.
std::optional<std::size_t> WebSession::ViewNamed(std::u16string_view name) const {
    for (std::size_t i = 0; i < views_.size(); ++i) {
        if (views_[i].name == name) return i;
    }
    return std::nullopt;
}

// The ranges are half open: with views at 0 to 40 and 40 to 65, number 40 belongs to the second
// and 65 to none. A view not yet described has the range -1 to -1, which matches no number, not
// even -1.
const WebSession::View* WebSession::ViewOf(int id) const {
    for (const View& view : views_) {
        if (id >= view.firstId && id < view.endId) return &view;
    }
    return nullptr;
}

bool WebSession::HasPage(std::u16string_view name) const {
    const auto& pages = application_.Pages();
    return std::any_of(pages.begin(), pages.end(), [&](const auto& page) { return page.name == name; });
}

std::string WebSession::Welcome() const {
    JsonWriter json;
    json.BeginObject();
    json.Key("pages").BeginArray();
    for (const auto& page : application_.Pages()) {
        json.BeginObject().Field("name", page.name).Field("label", TranslateWord(page.name)).EndObject();
    }
    json.EndArray();
    json.Field("page", views_[current_].name);
    const std::string language = TranslationLanguage();
    json.Key("language").Utf8(language);
    json.Field("rightToLeft", WritesRightToLeft(language));
    json.Field("groupDigits", groupDigits_);
    json.Key("words");
    WriteHostWords(json);
    json.EndObject();
    return json.Take();
}

// The table's size is read before and after DescribeTree to learn which numbers the page received:
// a table of 40 that grows to 65 gives firstId 40 and endId 65. Later calls leave the range alone,
// so numbers the script holds stay good when the user returns to the page.
std::string WebSession::Describe() {
    View& view = Current();
    const ShownPage shown{view.keys, groupDigits_};
    JsonWriter json;
    json.BeginObject();
    json.Field("page", view.name);
    json.Key("root");
    const int first = static_cast<int>(table_.Size());
    DescribeTree(json, table_, shown, view.keys.Page());
    // A page's elements are numbered once, together, the first time it is described.
    if (view.firstId < 0) {
        view.firstId = first;
        view.endId = static_cast<int>(table_.Size());
    }
    std::vector<std::shared_ptr<FrameworkElement>> parts;
    CollectAwayParts(view.keys.Page(), parts);
    json.Key("parts").BeginArray();
    for (const auto& part : parts) {
        json.BeginObject();
        json.Field("id", table_.IdOf(*part));
        json.Field("name", Translate(part->AutomationNameWords()));
        if (!part->HelpText().empty()) json.Field("help", Translate(part->HelpTextWords()));
        // A part the user has never decided on counts as wanted.
        json.Field("wanted", WebSettings().Lookup<bool>(PartKey(*part), true));
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return json.Take();
}

// Handing over also clears: the changed numbers, the page flag, the store's lists and the note are
// each told once. "hasHistory" is written each time, and "over" each time after the run has ended.
std::string WebSession::TakeChanges() {
    JsonWriter json;
    json.BeginObject();
    json.Key("states").BeginArray();
    for (const int id : table_.TakeChanged()) {
        // A changed element may belong to a page that isn't on screen, so it is described with its
        // own page's keys, not the current ones. A number in no view's range is dropped.
        const View* view = ViewOf(id);
        if (!view) continue;
        DescribeState(json, ShownPage{view->keys, groupDigits_}, id, *table_.Find(id));
    }
    json.EndArray();
    // The flag starts out true, so the first call names the page even though no page change has
    // happened.
    if (pageChanged_) {
        json.Field("page", Current().name);
        pageChanged_ = false;
    }
    json.Field("hasHistory", Current().keys.Page()->HasHistory());
    if (store_) {
        // Taken before the note is written below, because an unreadable state replaces whatever
        // note was waiting. If several texts were set aside, the note names the first, while
        // "setAside" carries them all.
        const std::vector<StoredText> setAside = store_->TakeSetAside();
        if (!setAside.empty()) {
            // TRANSLATORS: %1 is the name under which the browser keeps the unreadable copy.
            note_ = Format(FromUtf8(Tr("The saved state could not be read: it is kept as %1, and the calculator "
                                       "starts afresh")),
                           {FromUtf8(setAside.front().name)});
        }
        for (const auto& [key, texts] : {std::pair{"saved", store_->TakeChanged()}, std::pair{"setAside", setAside}}) {
            // An empty list gets no key at all, so the script has to treat "saved" and "setAside"
            // as optional.
            if (texts.empty()) continue;
            json.Key(key).BeginArray();
            for (const StoredText& stored : texts) {
                json.BeginObject().Key("name").Utf8(stored.name).Key("text").Utf8(stored.text).EndObject();
            }
            json.EndArray();
        }
    }
    if (!note_.empty()) json.Field("note", std::exchange(note_, {}));
    if (over_) json.Field("over", true);
    json.EndObject();
    return json.Take();
}

// Callers pass work that fills their local variables by reference and read those right afterwards,
// so they must look at the result first or be content with the variables' starting values. A false
// from the application ends the session's run for good.
bool WebSession::Dispatch(const std::function<void()>& work) {
    if (over_) return false;
    if (application_.Dispatch(work)) return true;
    over_ = true;
    return false;
}

// A refusal returns true although the page turned the input down: there is a note to show, so the
// input did not do nothing. The return after the switch serves only a value outside the
// enumeration.
bool WebSession::Outcome(PressOutcome outcome, InputKind kind, const Message& reason) {
    switch (outcome) {
    case PressOutcome::Pressed: return true;
    case PressOutcome::Disabled: return false;
    case PressOutcome::Refused: note_ = RefusalNote(kind, reason); return true;
    case PressOutcome::RunOver: over_ = true; return false;
    }
    return false;
}

// Walks the current view's numbers, so it must run before current_ changes. A page not yet
// described has an empty range and nothing is cleared.
void WebSession::ForgetRefusedTexts() {
    const View& view = Current();
    for (int id = view.firstId; id < view.endId; ++id) {
        const auto box = table_.FindAs<TextBox>(id);
        if (box && !box->ErrorText().empty()) Dispatch([&] { box->ClearError(); });
    }
}

// The number may be stale or name another kind of element: it has to be a button, on the page now
// on screen, and open to hits.
bool WebSession::Press(int id) {
    const auto key = table_.FindAs<Button>(id);
    if (!key || ViewOf(id) != &Current() || !key->IsHitTestVisible()) return false;
    return PressKey(*key);
}

bool WebSession::PressKey(Button& key) {
    if (over_) return false;
    ForgetRefusedTexts();
    Message reason;
    return Outcome(Current().keys.Press(application_, key, &reason), InputKind::Key, reason);
}

// Names are tried in the order given, and the first one a key answers to ends the search, even if
// that key is disabled. With "Ctrl+E" and then "E", the key for "E" is looked at only when none
// answers to "Ctrl+E". The number comes back whatever the press itself came to.
int WebSession::PressShortcut(const std::vector<String>& keyNames) {
    if (over_) return -1;
    for (const String& name : keyNames) {
        const auto key = Current().keys.FindByShortcut(name);
        if (!key) continue;
        // A key whose page key is disabled is still the page's: it does nothing.
        if (key->IsEnabled()) PressKey(*key);
        return table_.IdOf(*key);
    }
    return -1;
}

// The index is handed on as it came; only the list is checked here.
bool WebSession::ClickItem(int listId, std::size_t index) {
    const auto list = table_.FindAs<ListView>(listId);
    if (over_ || !list || ViewOf(listId) != &Current()) return false;
    ForgetRefusedTexts();
    Message reason;
    return Outcome(Current().keys.ClickItem(application_, *list, index, &reason), InputKind::Key, reason);
}

// Unlike the inputs that go through Outcome, a refused text gives false here and writes no note.
bool WebSession::Submit(int boxId, String text) {
    const auto box = table_.FindAs<TextBox>(boxId);
    if (over_ || !box || ViewOf(boxId) != &Current()) return false;
    // A refused text is told beneath its field, which keeps it and points at the fault.
    const PressOutcome outcome = Current().keys.Submit(application_, *box, std::move(text));
    if (outcome == PressOutcome::RunOver) over_ = true;
    return outcome == PressOutcome::Pressed;
}

// Both bounds are allowed values: for a box from 0 to 63, 63 is passed on, while 64 gets the note
// and never reaches the application.
bool WebSession::SetValue(int boxId, int64_t value) {
    const auto box = table_.FindAs<NumberBox>(boxId);
    if (over_ || !box || ViewOf(boxId) != &Current()) return false;
    if (value < box->Minimum() || value > box->Maximum()) {
        // TRANSLATORS: %1 and %2 are the smallest and largest value, %3 the text typed.
        note_ = Format(FromUtf8(Tr("Not a whole number from %1 to %2: %3")),
                       {FromUtf8(std::to_string(box->Minimum())), FromUtf8(std::to_string(box->Maximum())),
                        FromUtf8(std::to_string(value))});
        // The field shows the box's own value again.
        table_.MarkChanged(boxId);
        return false;
    }
    return Outcome(Current().keys.SetValue(application_, *box, value), InputKind::Text, {});
}

bool WebSession::Paste(std::u16string_view text) {
    if (over_) return false;
    ForgetRefusedTexts();
    Message reason;
    return Outcome(Current().keys.Paste(application_, text, &reason), InputKind::Paste, reason);
}

// Showing the page already on screen succeeds without touching the application or the refused
// texts. A page seen before gets its old view back, numbers included; a new one gets a view of its
// own.
bool WebSession::ShowPage(std::u16string_view name) {
    if (over_ || !HasPage(name)) return false;
    const std::optional<std::size_t> known = ViewNamed(name);
    if (known && *known == current_) return true;
    ForgetRefusedTexts();
    // The application shows the page too, so that shares and the saved page follow.
    std::optional<PageAutomation> keys;
    // The automation has to be made after the application has switched, inside the same work,
    // because it is taken from whatever page the window shows at that moment.
    if (!Dispatch([&] {
            application_.ShowPage(name);
            if (!known) keys.emplace(PageAutomation::ForCurrentWindow());
        })) {
        return false;
    }
    if (known) {
        current_ = *known;
        pageChanged_ = true;
    } else {
        AddView(std::move(*keys));
    }
    return true;
}

// No package at all is taken as the end of the run; a package without text only leaves a note. The
// script gets the JSON word null in both cases.
std::string WebSession::Share() {
    const std::shared_ptr<DataPackage> package = over_ ? nullptr : Current().keys.RequestShare(application_);
    if (!package) over_ = true;
    if (!package || !package->Text()) {
        if (package) note_ = FromUtf8(Tr("nothing to share"));
        return "null";
    }
    JsonWriter json;
    json.BeginObject()
        .Field("title", Translate(Message(package->Properties().Title)))
        .Field("description", Translate(Message(package->Properties().Description)))
        .Field("text", *package->Text())
        .EndObject();
    return json.Take();
}

// After the run has ended the answer is still valid JSON, an empty array.
std::string WebSession::CopyFormats() {
    std::vector<CopyFormat> formats;
    if (!Dispatch([&] { formats = Current().keys.Page()->CopyFormats(); })) return "[]";
    JsonWriter json;
    json.BeginArray();
    for (const CopyFormat& format : formats) {
        json.BeginObject()
            .Field("key", format.key)
            .Field("label", TranslateWord(format.label))
            .Field("text", format.text)
            .EndObject();
    }
    json.EndArray();
    return json.Take();
}

void WebSession::ClearHistory() {
    Dispatch([&] { Current().keys.Page()->ClearHistory(); });
}

// Decides without pressing anything, trying the same three readings in the same order as Enter; a
// change to one needs the same change in the other, or FollowLink would approve tokens that Enter
// reads differently.
bool WebSession::Takes(std::u16string_view token) const {
    const PageAutomation& keys = views_[current_].keys;
    if (keys.Find(token)) return true;
    if (const TextInput* input = keys.FindTextInput(token)) {
        // The check sees the text without its prefix: for "expr:1+2" the prefix is 5 characters
        // long and accepts gets "1+2". An input without a check takes any text.
        return !input->accepts || input->accepts(token.substr(input->prefix.size()));
    }
    // A run of digit keys that begins with a decimal digit, as a key script reads one.
    if (token.size() < 2 || token[0] < u'0' || token[0] > u'9') return false;
    return std::all_of(token.begin(), token.end(),
                       [&](char16_t c) { return keys.Find(std::u16string_view(&c, 1)) != nullptr; });
}

// EnterText receives the whole token, prefix included, unlike the accepts check in Takes. A run of
// digits stops at the first key that is absent or does nothing, and the keys before it stay
// pressed.
bool WebSession::Enter(std::u16string_view token) {
    const PageAutomation& keys = Current().keys;
    Message reason;
    if (const auto key = keys.Find(token)) return PressKey(*key);
    if (const TextInput* input = keys.FindTextInput(token)) {
        return Outcome(keys.EnterText(application_, *input, token, &reason), InputKind::Text, reason);
    }
    for (const char16_t c : token) {
        if (const auto key = keys.Find(std::u16string_view(&c, 1)); !key || !PressKey(*key)) return false;
    }
    return true;
}

bool WebSession::FollowLink(std::string_view fragment) {
    if (over_) return false;
    ReadLink read = ReadLinkFragment(fragment);
    if (!read.request) {
        note_ = LinkNote(read.problem);
        return false;
    }
    const LinkRequest& request = *read.request;
    // A copy, not a reference: ShowPage changes the current view and may move the views in memory,
    // and the name is needed afterwards to go back.
    const String previous = Current().name;
    if (!request.page.empty()) {
        if (!HasPage(request.page)) {
            String names;
            for (const auto& page : application_.Pages()) names += (names.empty() ? u"" : u", ") + page.name;
            // TRANSLATORS: %1 is the page a link named, %2 the pages there are.
            note_ = LinkNote(Format(FromUtf8(Tr("no page named '%1' (there are %2)")), {request.page, names}));
            return false;
        }
        if (!ShowPage(request.page)) return false;
    }
    // Tokens are checked only after the page is shown, since they are judged by that page's keys,
    // and all of them before one is entered: if the second of two tokens is not taken, the first
    // isn't pressed either.
    for (const String& token : request.tokens) {
        if (Takes(token)) continue;
        // TRANSLATORS: %1 is what a link asked of the page, a key script's token such as w16 or expr:1+2.
        note_ = LinkNote(Format(FromUtf8(Tr("this page takes no '%1'")), {token}));
        if (Current().name != previous) ShowPage(previous);
        return false;
    }
    for (const String& token : request.tokens) {
        Enter(token);
        if (over_) return false;
    }
    return true;
}

// Expects the page to have a display. A field the page doesn't describe, or describes with another
// type, leaves LinkState's own default in place.
std::string WebSession::Link() {
    const PageAutomation& keys = Current().keys;
    FieldCollector fields;
    if (!Dispatch([&] { keys.Describe(fields); })) return {};
    LinkState state;
    state.page = Current().name;
    if (const auto word = fields.numbers.find("word"); word != fields.numbers.end()) state.word = word->second;
    if (const auto isSigned = fields.flags.find("signed"); isSigned != fields.flags.end())
        state.isSigned = isSigned->second;
    if (const auto base = fields.texts.find("base"); base != fields.texts.end()) state.base = base->second;
    if (const auto format = fields.texts.find("format"); format != fields.texts.end()) state.format = format->second;
    if (const auto rounding = fields.texts.find("rounding"); rounding != fields.texts.end())
        state.rounding = rounding->second;

    // The value: none while the display tells something in words, or shows a fresh 0.
    const TextBlock& display = *keys.Display();
    if (display.TextWords() || display.Text().empty() || display.Text() == u"0") return WriteLinkFragment(state);
    const auto& inputs = keys.TextInputs();
    const bool takesExpressions = std::any_of(inputs.begin(), inputs.end(),
                                              [](const TextInput& input) { return input.prefix == expressionPrefix; });
    if (takesExpressions) {
        state.expression = display.Text();
        std::vector<CopyFormat> formats;
        // If this fails, or the page offers no exact format, the expression stays the display's
        // text.
        Dispatch([&] { formats = keys.Page()->CopyFormats(); });
        for (const CopyFormat& format : formats) {
            if (format.key == exactCopyKey) state.expression = format.text;
        }
        return WriteLinkFragment(state);
    }
    // Else the digits that type it, where the page's enabled digit keys can.
    const std::string enabled = keys.EnabledDigits();
    for (char16_t c : display.Text()) {
        // The letters a to f are tried as capitals: "f" is 102 and becomes 70, "F". c is a copy,
        // so the display's own text is not altered.
        if (c >= u'a' && c <= u'f') c = static_cast<char16_t>(c - 32);
        // The range test comes first because the cast to char would cut off the high bits: U+0141
        // would turn into 0x41 and pass for the digit "A".
        if (c > 0x7F || enabled.find(static_cast<char>(c)) == std::string::npos) {
            // TRANSLATORS: after Copy link, when the link cannot carry the value shown.
            note_ = FromUtf8(Tr("The link leaves out the value: this page's keys cannot type it"));
            return WriteLinkFragment(state);
        }
        state.keys.emplace_back(1, c);
    }
    return WriteLinkFragment(state);
}

// Marks the elements of pages off screen as well, since the script may still hold their drawn
// texts; pages never described have empty ranges and need no marking.
void WebSession::GroupDigits(bool group) {
    if (group == groupDigits_) return;
    groupDigits_ = group;
    DigitGroupingWanted(webSection, group);
    for (const View& view : views_) {
        for (int id = view.firstId; id < view.endId; ++id) table_.MarkChanged(id);
    }
}

// Builds on the current page's name, so the part must belong to the page on screen; WantPart
// checks this before it calls. A part without a name is filed under its automation name.
String WebSession::PartKey(const FrameworkElement& part) const {
    // "programmer.Shows.grdBits", as the window keeps its own.
    return views_[current_].name + u".Shows." + (part.Name().empty() ? part.AutomationName() : part.Name());
}

// Writes only the setting: the tree is not changed and nothing is marked, and the next Describe
// reports the new "wanted".
void WebSession::WantPart(int id, bool wanted) {
    const auto& part = table_.Find(id);
    if (!part || part->Fold() != Fold::Away || ViewOf(id) != &Current()) return;
    WebSettings().Insert(PartKey(*part), wanted);
}

void WebSession::Suspend() {
    if (!over_ && !application_.RaiseSuspending()) over_ = true;
}

// Runs even after the run is over, so changes still waiting can be saved. The steady clock keeps
// the delay right when the system's time is set anew.
void WebSession::Tick() { ApplicationData::Current()->SaveIfDue(std::chrono::steady_clock::now()); }

}  // namespace bexaro::hosts::web
