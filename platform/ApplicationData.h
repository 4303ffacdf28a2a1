#pragma once
// The application's data store: LocalSettings (what the user chose, kept in the
// settings file) and LocalState (what the program was showing, kept in the
// state file). Held in memory alone until UseFiles gives it its directories,
// which only a run in front of a person does: a scripted run reads and writes
// nothing. Then a change is written once it is SaveDelay old, at the host's
// next call of SaveIfDue, and whatever is left at exit by Flush. Neither ever
// throws or stops the program: the files' troubles are StoreFile's, told as
// warnings.

#include "platform/ApplicationDataContainer.h"
#include "platform/StoreFile.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace bexaro::platform {

class ApplicationData : public Object {
public:
    static std::u16string_view StaticTypeName() { return u"ApplicationData"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    // A change is written once it is this old: so a killed program loses at
    // most the last half second, or a little more between a host's calls.
    static constexpr std::chrono::milliseconds SaveDelay{500};
    static constexpr std::string_view SettingsFileName = "settings.json";
    static constexpr std::string_view StateFileName = "state.json";

    // The clock stamps each change; tests give their own.
    explicit ApplicationData(ApplicationDataContainerSettings::Clock clock = StoreClock::now);

    static std::shared_ptr<ApplicationData> Current();
    // Replaces the current store: the platform does so at each start, tests too.
    static void Current(std::shared_ptr<ApplicationData> data);

    const std::shared_ptr<ApplicationDataContainer>& LocalSettings() const { return localSettings_; }
    const std::shared_ptr<ApplicationDataContainer>& LocalState() const { return localState_; }

    // Loads the state and the settings from their files in these directories,
    // in place of whatever the containers held, and saves to them from now on.
    void UseFiles(const std::filesystem::path& stateDirectory, const std::filesystem::path& configDirectory);
    bool UsesFiles() const { return state_.has_value(); }

    // Saves each container whose oldest unsaved change is SaveDelay old by now.
    // Hosts call it from their loops; it does nothing between changes. True
    // when it wrote a file.
    bool SaveIfDue(StoreClock::time_point now);
    // When SaveIfDue will next have something to write, for a host that sleeps
    // until then rather than asking often; nothing when all is saved.
    std::optional<StoreClock::time_point> NextSaveDue() const;
    // Saves every unsaved change, at exit. Not safe in a signal handler: a host
    // turns the signal into an event of its loop and flushes from there.
    void Flush();

private:
    struct Backing {
        StoreFile file;
        // After a failed save, the next try waits as long as a change does.
        std::optional<StoreClock::time_point> retryAfter;
    };

    static std::optional<StoreClock::time_point> Due(const ApplicationDataContainer& container, const Backing& backing);
    bool Save(ApplicationDataContainer& container, Backing& backing, std::optional<StoreClock::time_point> now);

    std::shared_ptr<ApplicationDataContainer> localSettings_;
    std::shared_ptr<ApplicationDataContainer> localState_;
    std::optional<Backing> settings_;
    std::optional<Backing> state_;
};

}  // namespace bexaro::platform
