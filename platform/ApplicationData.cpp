/*
 * Pairs two containers with a file each and decides when a change goes to disk. UseFiles loads
 * both and turns saving on; until then the backings are empty and nothing is written. SaveIfDue,
 * NextSaveDue and Flush all rest on Due, so the time a host sleeps until is the time from which
 * Save will write.
 */
#include "platform/ApplicationData.h"

#include "platform/Report.h"

#include <algorithm>

namespace bexaro::platform {
namespace {

std::shared_ptr<ApplicationData>& CurrentData() {
    static std::shared_ptr<ApplicationData> data = std::make_shared<ApplicationData>();
    return data;
}

}  // namespace

ApplicationData::ApplicationData(ApplicationDataContainerSettings::Clock clock)
    : localSettings_(std::make_shared<ApplicationDataContainer>(u"LocalSettings", clock)),
      localState_(std::make_shared<ApplicationDataContainer>(u"LocalState", clock)) {}

std::shared_ptr<ApplicationData> ApplicationData::Current() { return CurrentData(); }

void ApplicationData::Current(std::shared_ptr<ApplicationData> data) { CurrentData() = std::move(data); }

void ApplicationData::UseFiles(const std::filesystem::path& stateDirectory,
                               const std::filesystem::path& configDirectory) {
    // The files name the program, as their directories do: "bexaro-state".
    const std::string program(ProgramName());
    settings_.emplace(Backing{StoreFile(configDirectory / SettingsFileName, program + "-settings"), {}});
    state_.emplace(Backing{StoreFile(stateDirectory / StateFileName, program + "-state"), {}});
    // Must precede the MarkUnsaved calls below: Load clears the container's unsaved mark and would
    // undo them.
    localSettings_->Load(settings_->file.Load());
    localState_->Load(state_->file.Load());
    // A file of an earlier version is written again in this one, changed or not.
    if (settings_->file.WasOfEarlierVersion()) localSettings_->Values().MarkUnsaved();
    if (state_->file.WasOfEarlierVersion()) localState_->Values().MarkUnsaved();
}

bool ApplicationData::SaveIfDue(StoreClock::time_point now) {
    // Both are tried, whatever the first gives.
    const bool savedSettings = settings_ && Save(*localSettings_, *settings_, now);
    const bool savedState = state_ && Save(*localState_, *state_, now);
    return savedSettings || savedState;
}

std::optional<StoreClock::time_point> ApplicationData::NextSaveDue() const {
    const auto settings = settings_ ? Due(*localSettings_, *settings_) : std::nullopt;
    const auto state = state_ ? Due(*localState_, *state_) : std::nullopt;
    if (settings && state) return std::min(*settings, *state);
    return settings ? settings : state;
}

// A change at 1000 ms is due at 1500. If a save at 1600 fails, retryAfter becomes 2100, and the
// later of the two, 2100, wins. A file that cannot be written gives no due time, so a sleeping
// host is not woken for it.
std::optional<StoreClock::time_point> ApplicationData::Due(const ApplicationDataContainer& container,
                                                           const Backing& backing) {
    const std::optional<StoreClock::time_point> changed = container.FirstUnsavedChange();
    if (!changed || !backing.file.IsWritable()) return std::nullopt;
    const StoreClock::time_point due = *changed + SaveDelay;
    return backing.retryAfter ? std::max(due, *backing.retryAfter) : due;
}

void ApplicationData::Flush() {
    if (settings_) Save(*localSettings_, *settings_, std::nullopt);
    if (state_) Save(*localState_, *state_, std::nullopt);
}

// Without now, as Flush calls it, due times and retry waits are ignored, but a container with
// nothing unsaved or an unwritable file is still skipped. A failed write leaves the unsaved mark
// in place, so the change is tried again.
bool ApplicationData::Save(ApplicationDataContainer& container, Backing& backing,
                           std::optional<StoreClock::time_point> now) {
    const std::optional<StoreClock::time_point> due = Due(container, backing);
    if (!due || (now && *now < *due)) return false;
    if (!backing.file.Save(container.Content())) {
        if (now) backing.retryAfter = *now + SaveDelay;
        return false;
    }
    backing.retryAfter.reset();
    container.MarkSaved();
    return true;
}

}  // namespace bexaro::platform
