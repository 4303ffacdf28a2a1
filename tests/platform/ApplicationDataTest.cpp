// The store as a run in front of a person uses it: values survive a restart,
// changes are written half a second after the first, nothing about the files
// ever stops the program (a damaged file is moved aside, an unwritable place
// warns once), and two instances never leave a corrupt file.

#include "platform/ApplicationData.h"

#include "platform/StateFileFormat.h"
#include "support/TemporaryDirectory.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace bexaro::platform {
namespace {

using namespace std::chrono_literals;
using testing::Names;
using testing::ReadFile;
using testing::TemporaryDirectory;
using testing::WriteFile;

// The two directories of a store, in a temporary directory of their own, and a
// clock the test moves.
class Place {
public:
    // Nothing here creates the directories, so a test that needs one beforehand makes it itself.
    // State and settings have separate parents, which lets a test block one and leave the other
    // usable.
    std::filesystem::path StateDirectory() const { return root_.Path() / "state" / "bexaro"; }
    std::filesystem::path ConfigDirectory() const { return root_.Path() / "config" / "bexaro"; }
    std::filesystem::path StateFile() const { return StateDirectory() / "state.json"; }
    std::filesystem::path SettingsFile() const { return ConfigDirectory() / "settings.json"; }
    const std::filesystem::path& Root() const { return root_.Path(); }

    std::shared_ptr<ApplicationData> Open() {
        // The store reads the time through this object, so a Place must outlive the stores it
        // opens. Each call makes a new store that reads the files afresh, which is how the tests
        // stand in for a restart.
        auto data = std::make_shared<ApplicationData>([this] { return now; });
        data->UseFiles(StateDirectory(), ConfigDirectory());
        return data;
    }

    StoreClock::time_point now{};

private:
    TemporaryDirectory root_;
};

// Gives only the top-level values, not those in named sections. The format has to match the file,
// so settings.json needs "bexaro-settings" passed. Damage fails the test but does not stop it.
PropertyMap FileValues(const std::filesystem::path& path, std::string_view format = "bexaro-state") {
    const StoreFileContent content = ReadStoreFile(ReadFile(path), format);
    EXPECT_EQ(content.damage, "") << path;
    return content.values;
}

mode_t Mode(const std::filesystem::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky,
    // so a stray special bit would also fail a comparison with 0600.
    return status.st_mode & 07777;
}

// A thousand lines that all carry the tag: "F" gives "F 0" to "F 999". The length makes a save
// sizeable, and the tag tells which save a line came from.
StringList History(std::u16string_view tag) {
    StringList history;
    for (int i = 0; i < 1000; ++i) history.push_back(String(tag) + u" " + FromUtf8(std::to_string(i)));
    return history;
}

TEST(ApplicationData, HoldsValuesInMemoryAloneUntilGivenFiles) {
    EXPECT_FALSE(ApplicationData::Current()->UsesFiles());
    ApplicationData data;
    data.LocalState()->Values().Insert(u"WordSize", 16);
    // There is an unsaved change, but with no files there is no save to fall due, even when asked
    // an hour ahead.
    EXPECT_EQ(data.NextSaveDue(), std::nullopt);
    EXPECT_FALSE(data.SaveIfDue(StoreClock::now() + 1h));
    EXPECT_EQ(data.LocalState()->Values().Lookup<int>(u"WordSize", 64), 16);
}

TEST(ApplicationData, ValuesSurviveARestartInPrivateFiles) {
    Place place;
    const PropertyMap settings = {{u"GroupDigits", true}, {u"KeepOnTop", false}};
    // The expected numbers are written as the store holds them, signed where they fit, so whole
    // maps can be compared. The largest unsigned 64-bit value checks that the file keeps numbers
    // beyond the signed range exactly.
    const PropertyMap state = {{u"Page", String(u"programmer")},
                               {u"WordSize", std::int64_t{64}},
                               {u"Value", std::numeric_limits<std::uint64_t>::max()},
                               {u"HistoryTexts", History(u"12 + 3 =")},
                               {u"HistoryResults", History(u"F")}};
    {
        // This store is gone before the next one opens, so what the second holds can only have
        // come from the files.
        const auto data = place.Open();
        for (const auto& [key, value] : settings) data->LocalSettings()->Values().Insert(key, value);
        for (const auto& [key, value] : state) data->LocalState()->Values().Insert(key, value);
        data->Flush();
    }
    const auto restarted = place.Open();
    EXPECT_EQ(restarted->LocalSettings()->Values().Items(), settings);
    EXPECT_EQ(restarted->LocalState()->Values().Items(), state);
    EXPECT_EQ(FileValues(place.SettingsFile(), "bexaro-settings"), settings);
    // Only the owner may read or write the file, or enter its directory.
    EXPECT_EQ(Mode(place.StateFile()), 0600u);
    EXPECT_EQ(Mode(place.StateDirectory()), 0700u);
    // Nothing else may stay beside the saved file, such as a temporary file used in writing it.
    EXPECT_EQ(Names(place.StateDirectory()), std::set<std::string>{"state.json"});
    EXPECT_EQ(Names(place.ConfigDirectory()), std::set<std::string>{"settings.json"});
}

TEST(ApplicationData, MissingFilesMeanTheDefaultsQuietlyAndCreateNothing) {
    Place place;
    ::testing::internal::CaptureStderr();
    const auto data = place.Open();
    data->Flush();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(data->LocalState()->Values().Size(), 0u);
    EXPECT_EQ(data->LocalSettings()->Values().Size(), 0u);
    // Even the directories are absent: opening, and flushing with no changes, must not create
    // them.
    EXPECT_TRUE(Names(place.Root()).empty());
}

TEST(ApplicationData, ChangesAreWrittenOnceTheFirstIsHalfASecondOld) {
    Place place;
    const auto data = place.Open();
    ApplicationDataContainerSettings& state = data->LocalState()->Values();
    const StoreClock::time_point start = place.now;
    EXPECT_EQ(data->NextSaveDue(), std::nullopt);
    state.Insert(u"A", 1);
    place.now = start + 400ms;
    state.Insert(u"B", 2);
    // The delay counts from A, the first change. Were it to restart with B at 400 ms, the save
    // would be due at 900 ms, and steady changes could put it off for ever.
    EXPECT_EQ(data->NextSaveDue(), start + 500ms);

    // The limit itself counts as due: 499 ms is too early, 500 ms writes both values in one save.
    EXPECT_FALSE(data->SaveIfDue(start + 499ms));
    EXPECT_FALSE(std::filesystem::exists(place.StateFile()));
    EXPECT_TRUE(data->SaveIfDue(start + 500ms));
    EXPECT_EQ(FileValues(place.StateFile()), (PropertyMap{{u"A", std::int64_t{1}}, {u"B", std::int64_t{2}}}));

    // Nothing new, or the same value again, is nothing to write; and only the
    // container that changed is written.
    EXPECT_EQ(data->NextSaveDue(), std::nullopt);
    EXPECT_FALSE(data->SaveIfDue(start + 10s));
    // B already holds 2, so this insert sets no new due time and the call ten seconds later has
    // nothing to write.
    state.Insert(u"B", 2);
    EXPECT_FALSE(data->SaveIfDue(start + 20s));
    EXPECT_FALSE(std::filesystem::exists(place.SettingsFile()));
}

TEST(ApplicationData, FlushWritesWhatIsLeftAtOnce) {
    Place place;
    const auto data = place.Open();
    // The clock does not move between the change and the flush, so the write cannot have waited
    // for the delay.
    data->LocalSettings()->Values().Insert(u"GroupDigits", true);
    data->Flush();
    EXPECT_EQ(FileValues(place.SettingsFile(), "bexaro-settings"), (PropertyMap{{u"GroupDigits", true}}));
    EXPECT_FALSE(std::filesystem::exists(place.StateFile()));
}

TEST(ApplicationData, ADamagedFileIsMovedAsideWithOneWarningAndTheDefaultsAreUsed) {
    // The content is written as state.json, and the reason is the text expected in brackets in the
    // warning.
    struct Case {
        std::string name;
        std::string content;
        std::string reason;
    };
    // The garbage case gives its length, 10, because its NUL bytes would otherwise end the string
    // early. Byte positions count from 1: in the UTF-8 case the byte ED is the 59th and A0 the
    // 60th, and A0 may not follow ED, so the fault is reported at 60. The oversized case is one
    // byte over the limit.
    const Case cases[] = {
        {"empty", "", "empty file"},
        {"garbage bytes",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         "not valid JSON at byte 1"},
        {"truncated", R"({"format": "bexaro-state", "version": 1, "values": {"History": ["1 + 1 = 2", "2 +)",
         "JSON cut short"},
        {"not an object", R"(["bexaro-state", 1])", "not a JSON object"},
        {"another format", R"({"format": "bexaro-settings", "version": 1, "values": {}})", "not a bexaro-state file"},
        {"version 0", R"({"format": "bexaro-state", "version": 0, "values": {}})", "unknown version 0"},
        {"version -1", R"({"format": "bexaro-state", "version": -1, "values": {}})", "unknown version -1"},
        {"version of the wrong type", R"({"format": "bexaro-state", "version": true})", "no version number"},
        {"values of the wrong type", R"({"format": "bexaro-state", "version": 1, "values": "all"})",
         "\"values\" is not an object"},
        {"invalid UTF-8 in a text",
         "{\"format\": \"bexaro-state\", \"version\": 1, \"values\": {\"A\": \"\xed\xa0\x80\"}}",
         "not valid JSON at byte 60"},
        {"oversized", std::string(kMaxStoreFileSize + 1, ' '), "larger than 4 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Place place;
        std::filesystem::create_directories(place.StateDirectory());
        WriteFile(place.StateFile(), c.content);
        std::filesystem::create_directories(place.ConfigDirectory());
        // A sound settings file lies beside the damaged state, to show that each file is judged by
        // itself.
        WriteFile(place.SettingsFile(), R"({"format": "bexaro-settings", "version": 1, "values": {"Kept": true}})");

        ::testing::internal::CaptureStderr();
        const auto data = place.Open();
        const std::string warning = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(data->LocalState()->Values().Size(), 0u);
        EXPECT_TRUE(data->LocalSettings()->Values().Lookup<bool>(u"Kept", false));
        const std::set<std::string> names = Names(place.StateDirectory());
        // One name means the file was moved, not copied. The end of the new name is not known
        // beforehand, so it is taken from the directory.
        ASSERT_EQ(names.size(), 1u);
        const std::filesystem::path aside = place.StateDirectory() / *names.begin();
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix.
        EXPECT_EQ(aside.filename().string().rfind("state.json.damaged-", 0), 0u);
        EXPECT_EQ(ReadFile(aside), c.content);
        // All that was printed is compared, so a second warning would fail here too.
        EXPECT_EQ(warning, "bexaro: warning: " + place.StateFile().string() + " is damaged (" + c.reason +
                               "): moved to " + aside.string() + "; starting from the defaults\n");

        // The program goes on as with no file, and the damaged copy stays.
        data->LocalState()->Values().Insert(u"A", 1);
        data->Flush();
        EXPECT_EQ(FileValues(place.StateFile()), (PropertyMap{{u"A", std::int64_t{1}}}));
        EXPECT_EQ(ReadFile(aside), c.content);
    }
}

// A later version of the program may have written a file this one cannot
// read: it is no damage, and is left as it is, never written over in this run.
TEST(ApplicationData, AFileOfALaterVersionIsLeftUntouchedWithOneWarning) {
    // The versions are text, so that the largest unsigned 64-bit number goes into the file and
    // comes back in the warning digit for digit.
    for (const std::string version : {"3", "99", "18446744073709551615"}) {
        SCOPED_TRACE(version);
        Place place;
        std::filesystem::create_directories(place.StateDirectory());
        const std::string content =
            R"({"format": "bexaro-state", "version": )" + version + R"(, "sections": {"Programmer": {"WordSize": 8}}})";
        WriteFile(place.StateFile(), content);

        ::testing::internal::CaptureStderr();
        const auto data = place.Open();
        // This leaves an unsaved change, then both ways of saving are tried: a flush at once and a
        // timed save an hour later. Neither may touch the file or warn again.
        data->LocalState()->CreateContainer(u"Programmer")->Values().Insert(u"WordSize", 16);
        data->Flush();
        place.now += 1h;
        data->SaveIfDue(place.now);
        const std::string warning = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(warning, "bexaro: warning: " + place.StateFile().string() + " is of version " + version +
                               ", written by a later version of the program: left as it is and not written to; "
                               "starting from the defaults\n");
        // The run works with its own 16 in memory, not with the 8 in the file.
        EXPECT_EQ(data->LocalState()->CreateContainer(u"Programmer")->Values().Lookup<int>(u"WordSize", 0), 16);
        EXPECT_EQ(Names(place.StateDirectory()), std::set<std::string>{"state.json"});
        EXPECT_EQ(ReadFile(place.StateFile()), content);
    }
}

TEST(ApplicationData, AValueOfTheWrongTypeCostsThatValueAlone) {
    Place place;
    std::filesystem::create_directories(place.StateDirectory());
    // One number among the texts makes HistoryTexts no list of texts, so the whole list falls back
    // to empty and its good first entry is not kept. Base and Value, in the same file, are still
    // read.
    const std::string content = R"({"format": "bexaro-state", "version": 1, "values": {
        "WordSize": "sixty-four", "Signed": 1, "Base": "hex", "HistoryTexts": ["1 + 1 = 2", 2], "Value": 255}})";
    WriteFile(place.StateFile(), content);
    ::testing::internal::CaptureStderr();
    const auto data = place.Open();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    const ApplicationDataContainerSettings& state = data->LocalState()->Values();
    EXPECT_EQ(state.Lookup<int>(u"WordSize", 64), 64);
    EXPECT_TRUE(state.Lookup<bool>(u"Signed", true));
    EXPECT_EQ(state.Lookup<String>(u"Base", u"dec"), u"hex");
    EXPECT_EQ(state.Lookup<StringList>(u"HistoryTexts", {}), StringList{});
    EXPECT_EQ(state.Lookup<std::uint64_t>(u"Value", 0), 255u);
    // No save is asked for, so opening alone must not rewrite the file.
    EXPECT_EQ(ReadFile(place.StateFile()), content);
}

TEST(ApplicationData, AnUnwritablePlaceWarnsOnceAndTheValuesLiveOnInMemory) {
    // Root may write where the mode bits say no, so the tests take what stops
    // root too: a file where the directory should be, and an immutable directory.
    struct Case {
        const char* name;
        bool immutable;
    };
    for (const Case c : {Case{"a file where the directory should be", false}, Case{"an immutable directory", true}}) {
        SCOPED_TRACE(c.name);
        Place place;
        // Stays empty in the first case, and its being set later tells which obstacle to clear. It
        // is declared after the place, so it is destroyed first.
        std::optional<testing::ImmutableDirectory> obstacle;
        std::string failure;
        if (c.immutable) {
            std::filesystem::create_directories(place.StateDirectory());
            // The saved -1 differs from every count inserted below and from the fallback -2, so
            // the later check can tell a value in memory from an old or a missing one.
            WriteFile(place.StateFile(), R"({"format": "bexaro-state", "version": 1, "values": {"Count": -1}})");
            obstacle.emplace(place.StateDirectory());
            // The continue skips only this case, before any output is captured.
            if (!obstacle->Holds()) continue;  // This file system or user cannot; the other case still counts.
            failure = "creating a temporary file: Operation not permitted";
        } else {
            // This makes "state" a plain file, so "state/bexaro" cannot be created below it.
            WriteFile(place.StateDirectory().parent_path(), "in the way");
            failure = "creating " + place.StateDirectory().string() + ": Not a directory";
        }

        ::testing::internal::CaptureStderr();
        const auto data = place.Open();
        ApplicationDataContainerSettings& state = data->LocalState()->Values();
        // Each round moves the clock a full second, past the half-second delay, so every call
        // tries to save and fails. With the flush that makes eleven failures and still one
        // warning.
        for (int count = 0; count < 10; ++count) {
            state.Insert(u"Count", count);
            place.now += 1s;
            EXPECT_FALSE(data->SaveIfDue(place.now));
        }
        // A failed save is tried again no sooner than a change would be.
        EXPECT_EQ(data->NextSaveDue(), place.now + ApplicationData::SaveDelay);
        data->Flush();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "bexaro: warning: cannot save " +
                                                                place.StateFile().string() + " (" + failure +
                                                                "); the changes are kept in memory only\n");
        EXPECT_EQ(state.Lookup<int>(u"Count", -2), 9);

        // Once the place can be written again, the next save catches up.
        if (obstacle) {
            obstacle->Release();
        } else {
            // Removes the plain file, so that the directories can be made in its place.
            std::filesystem::remove(place.StateDirectory().parent_path());
        }
        // One second is past the retry time set by the last failure. Nothing is inserted again:
        // the changes that failed to save must still be pending, and the file gets the last count,
        // 9.
        place.now += 1s;
        EXPECT_TRUE(data->SaveIfDue(place.now));
        EXPECT_EQ(FileValues(place.StateFile()), (PropertyMap{{u"Count", std::int64_t{9}}}));
    }
}

TEST(ApplicationData, TwoInstancesSavingAtOnceNeverLeaveACorruptFile) {
    Place place;
    constexpr int saves = 60;
    pid_t writers[2] = {};
    for (int instance = 0; instance < 2; ++instance) {
        writers[instance] = ::fork();
        ASSERT_GE(writers[instance], 0);
        // The child does all its work in this block and leaves through _exit, so it runs neither
        // the parent's checks nor the destructor of its copy of the place, which still belongs to
        // the parent.
        if (writers[instance] == 0) {
            ApplicationData data;
            data.UseFiles(place.StateDirectory(), place.ConfigDirectory());
            for (int save = 0; save < saves; ++save) {
                ApplicationDataContainerSettings& state = data.LocalState()->Values();
                state.Insert(u"Instance", instance);
                state.Insert(u"Save", save);
                // The tag joins instance and save: instance 1 at save 7 gives 1007. The ranges 0
                // to 59 and 1000 to 1059 do not overlap, so a tag names one save. All three values
                // are set before the flush, so each file written should agree with itself.
                state.Insert(u"History", History(FromUtf8(std::to_string(instance * 1000 + save))));
                data.Flush();
            }
            ::_exit(0);
        }
    }

    // Whenever the file is there, it is one whole save of one instance.
    const auto checkWhole = [&](const std::string& text) {
        const StoreFileContent content = ReadStoreFile(text, "bexaro-state");
        ASSERT_EQ(content.damage, "");
        const PropertyMap& values = content.values;
        // The tag is worked out again from the two numbers and must match all thousand lines, so a
        // file mixing two saves is caught even if it is valid JSON. A missing key or a wrong kind
        // throws, which fails the test as well.
        const auto tag =
            std::get<std::int64_t>(values.at(u"Instance")) * 1000 + std::get<std::int64_t>(values.at(u"Save"));
        EXPECT_EQ(std::get<StringList>(values.at(u"History")), History(FromUtf8(std::to_string(tag))));
    };
    int running = 2;
    int reads = 0;
    while (running > 0) {
        for (pid_t& writer : writers) {
            int status = 0;
            // WNOHANG returns at once, so the parent goes on reading while the writers save. A
            // finished writer is set to 0 and skipped from then on, since waitpid with 0 would
            // wait for any child of the process group.
            if (writer != 0 && ::waitpid(writer, &status, WNOHANG) == writer) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                writer = 0;
                --running;
            }
        }
        // Until the first save there is no file to read. The check comes after the writers are
        // polled, so the pass that sees the last one finish still reads once.
        if (std::filesystem::exists(place.StateFile())) {
            checkWhole(ReadFile(place.StateFile()));
            ++reads;
        }
    }
    EXPECT_GT(reads, 0);
    checkWhole(ReadFile(place.StateFile()));
    // Both writers have ended, and neither may leave a temporary or set-aside file behind.
    EXPECT_EQ(Names(place.StateDirectory()), std::set<std::string>{"state.json"});
}

}  // namespace
}  // namespace bexaro::platform
