// What a save does with a data file it cannot write: it says which file and why, and keeps what the
// file should hold in a copy elsewhere, named in the same text.
#include "common/FileIO.h"
#include "program/ProgramData.h"
#include "settings/fileFunc.h"
#include "support/FakePlatform.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;

// The moment every fake clock in the file reports; copy names are stamped with it, so a test can
// compute the name the program must have used.
const DateTime SaveMoment = EncodeDateTime({{2024, 7, 1}, {9, 5, 30, 0}});

// The program's data in a folder of its own, loaded as a start loads it, with something of the user's
// in every file it writes.
struct ProgramInFolder
{
    // The lambda captures the copy folders by value, so the list the data asks for stays the one
    // given here after the caller's vector is gone.
    ProgramInFolder(const std::string& folder, std::vector<std::string> copyFolders)
        : data(folder, {clock, zone, regional, icons}, [copyFolders] { return copyFolders; })
    {
        // Runs in the body, after every member, data included, has been constructed, and before
        // any load reads the folder.
        fs::create_directories(folder);
    }

    // Loads as a start does: the lists, then the event table, then the settings parsed from the
    // ini file the data itself names.
    void Start()
    {
        data.LoadListFiles("/windows");
        data.LoadEventTable();
        data.LoadSettings(ReadIniValues(data.SettingsFile()));
    }

    // Gives each data file something of this run: two screensaver rows with one out of rotation, a
    // folder line, an interval, and a log line kept with logging on.
    void UseIt()
    {
        data.Screensavers().AddScreensaverRow("/s/kept.scr");
        data.Screensavers().AddScreensaverRow("/s/resting.scr");
        data.InRotation().SetInRotation("/s/resting.scr", false);
        data.FolderLines() = {"/s"};
        // 1234 differs from the default of 3600, so finding it in a copy shows that the copy holds
        // this run's settings.
        data.Settings().Interval = 1234;
        data.Log().LogIsOn = true;
        data.Log().SaveLog = true;
        data.Log().AddLogLine("a line kept");
    }

    // Declared before data, so these fakes are built first and are alive when data's constructor
    // is given them.
    FakeClock clock{SaveMoment};
    FakeTimeZone zone;
    FakeRegionalSettings regional;
    FakePlatform icons;
    ProgramData data;
};

// The files a save writes, named relative to the data folder; the first test breaks each one in
// turn.
const char* const DataFiles[] = {"folderList.txt", "ssList.txt",   "ssNotInRotation.txt",
                                 "events.dat",     "settings.ini", "eventLog.txt"};

// What each file holds after a save that went well, from the same use of the program.
std::map<std::string, std::string> SavedAsUsual()
{
    TempDir dir;
    // No copy folders: a clean save needs none, and the EXPECT on the save makes any failure
    // visible.
    ProgramInFolder program(dir.path() + "/data/", {});
    program.Start();
    program.UseIt();
    EXPECT_TRUE(program.data.SaveAll({}).empty());
    std::map<std::string, std::string> bytes;
    for (const char* name : DataFiles) {
        bytes[name] = dir.read(std::string("data/") + name);
    }
    return bytes;
}

// Returns the file's bytes, or the read failure's message in angle brackets, so a missing copy
// shows up in a failed comparison.
std::string ReadAll(const std::string& path)
{
    const Result<std::string> read = ReadFileBytes(path);
    return read ? read.value() : "<" + read.message() + ">";
}

// Only an exact match of one whole failure text counts, not a text that merely contains it.
bool Told(const std::vector<std::string>& failures, const std::string& text)
{
    return std::find(failures.begin(), failures.end(), text) != failures.end();
}

TEST(ExitSave, AFileThatCannotBeWrittenIsNamedWithTheReasonAndItsContentIsKeptElsewhere)
{
    // Reference bytes from a separate clean run with the same clock and the same use, so a copy
    // must equal them byte for byte.
    const std::map<std::string, std::string> expected = SavedAsUsual();
    // Each way of making a file unwritable, with the reason its failure must quote;
    // bindsTheSuperuser is false where only permissions make the file unwritable.
    const struct
    {
        const char* name;
        // Makes the file at this path one that cannot be written, after the start.
        std::function<void(const std::string&)> arrange;
        const char* reason;
        bool bindsTheSuperuser = true;
    } kinds[] = {
        {"a folder in its place", [](const std::string& file) { fs::create_directory(file); }, "the path is a folder"},
        {"a read-only file",
         [](const std::string& file) {
             std::ofstream{file}; // empty, so that the settings' copy holds what a first save writes
             fs::permissions(file, fs::perms::owner_read, fs::perm_options::replace);
         },
         "the file is read-only"},
        {"its folder gone", [](const std::string& file) { fs::remove_all(fs::path(file).parent_path()); },
         "the file cannot be created: No such file or directory"},
        {"a folder the user may not write",
         [](const std::string& file) {
             // Leaves the data folder readable and searchable but not writable.
             fs::permissions(fs::path(file).parent_path(), fs::perms::owner_read | fs::perms::owner_exec,
                             fs::perm_options::replace);
         },
         "the file cannot be created: Permission denied", false},
    };
    for (const auto& kind : kinds) {
        if (!kind.bindsTheSuperuser && ::geteuid() == 0) {
            continue; // permissions do not bind the superuser
        }
        // A fresh folder and program for each file, so one broken file never affects the check of
        // another.
        for (const std::string name : DataFiles) {
            TempDir dir;
            const std::string copies = dir.path() + "/copies";
            fs::create_directories(copies);
            ProgramInFolder program(dir.path() + "/data/", {copies});
            program.Start();
            program.UseIt();
            const std::string file = program.data.DataFolder() + name;
            // Broken only after Start and UseIt, so the load saw a normal folder and only the save
            // meets the fault.
            kind.arrange(file);

            const std::vector<std::string> failures = program.data.SaveAll({});
            std::error_code ec; // the folder may be gone
            // Gives the folder back its permissions so TempDir can remove it; the error_code
            // overload keeps a folder that is gone from throwing.
            fs::permissions(dir.path() + "/data", fs::perms::owner_all, fs::perm_options::replace, ec);
            const std::string copy = copies + "/" + UnsavedCopyName(file, SaveMoment);
            EXPECT_TRUE(Told(failures, "Unable to write to " + file + " (" + kind.reason +
                                           "). Its new content was saved as " + copy + "."))
                << kind.name << ", " << name << ":\n"
                << (failures.empty() ? "nothing told" : failures.front());
            // Every file but the log must be kept exactly as a clean save would have written it.
            if (name != "eventLog.txt") {
                EXPECT_EQ(ReadAll(copy), expected.at(name)) << kind.name << ", " << name;
                continue;
            }
            // The kept log also records the failures of the files written before it.
            std::string lines = expected.at(name);
            for (const std::string& failure : failures) {
                // Failures told for other files are added with CRLF endings, and this file's own
                // failure is left out; when the data folder is gone, the other five failures end
                // the kept log.
                lines += failure.starts_with("Unable to write to " + file) ? "" : failure + "\r\n";
            }
            EXPECT_EQ(ReadAll(copy), lines) << kind.name;
        }
    }
}

TEST(ExitSave, TheCopyGoesToTheFirstFolderThatTakesItAndNeverOverAnEarlierOne)
{
    TempDir dir;
    // A plain file named blocker, so the first copy folder, which lies under it, cannot be used.
    dir.write("blocker", "a file where a folder of copies was meant to be");
    const std::string copies = dir.path() + "/copies";
    fs::create_directories(copies);
    // The copy folders are given in this order: the blocked one first, then copies.
    ProgramInFolder program(dir.path() + "/data/", {dir.path() + "/blocker/copies", copies});
    program.Start();
    program.UseIt();
    const std::string file = program.data.SettingsFile();
    // A folder at the settings path makes each save of it fail the same way.
    fs::create_directory(file);

    // Both saves share the same fake moment, so the second copy's name needs number 2 to differ
    // from the first.
    for (const int number : {1, 2}) {
        const std::string copy = copies + "/" + UnsavedCopyName(file, SaveMoment, number);
        EXPECT_TRUE(
            Told(program.data.SaveAll({}),
                 "Unable to write to " + file + " (the path is a folder). Its new content was saved as " + copy + "."))
            << "save " << number;
        EXPECT_NE(ReadAll(copy).find("Interval=1234\r\n"), std::string::npos) << ReadAll(copy);
    }
    // Two entries show that neither save wrote over the other's copy.
    EXPECT_EQ(std::distance(fs::directory_iterator(copies), {}), 2) << "each save kept its own copy";
}

TEST(ExitSave, ACopyThatNoFolderTakesIsToldToo)
{
    TempDir dir;
    dir.write("blocker", "");
    // Two ways of having nowhere for the copy: no folders at all, or a folder path that runs
    // through a file; the second reason quotes the copy path that was tried.
    for (const auto& [folders, why] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{}, "there is no folder for it"},
             {{dir.path() + "/blocker"},
              dir.path() + "/blocker/settings.unsaved-2024-07-01_09-05-30.ini: the file cannot be created: Not a "
                           "directory"},
         }) {
        ProgramInFolder program(dir.path() + "/data/", folders);
        program.Start();
        const std::string file = program.data.SettingsFile();
        fs::create_directory(file);
        EXPECT_TRUE(Told(program.data.SaveAll({}), "Unable to write to " + file +
                                                       " (the path is a folder). Its new content could not be saved "
                                                       "anywhere else either (" +
                                                       why + ")."))
            << why;
        // Frees the settings path again, since both cases share one temporary folder.
        fs::remove(file);
    }
}

TEST(UnsavedCopyNames, SayWhichFileAndWhen)
{
    // The 900 ms do not appear in the names: the stamp has whole seconds only.
    const DateTime moment = EncodeDateTime({{2025, 12, 31}, {23, 59, 8, 900}});
    const struct
    {
        const char* file;
        int number;
        const char* name;
    } cases[] = {
        {"/d/settings.ini", 1, "settings.unsaved-2025-12-31_23-59-08.ini"},
        {"/d/events.dat", 2, "events.unsaved-2025-12-31_23-59-08-2.dat"},
        {"/d/ssNotInRotation.txt", 1, "ssNotInRotation.unsaved-2025-12-31_23-59-08.txt"},
        {"/d/no extension", 1, "no extension.unsaved-2025-12-31_23-59-08"},
    };
    // Number 1 adds no suffix and 2 adds -2; the stamp goes before the extension, or at the end
    // when there is none.
    for (const auto& c : cases) {
        EXPECT_EQ(UnsavedCopyName(c.file, moment, c.number), c.name) << c.file;
    }
}

// A settings file that is there but cannot be read is told at the start, as the other data files are, and
// the defaults used meanwhile never replace it: not even when it has become readable by the exit.
TEST(UnreadableSettings, AreToldAtTheStartAndNotWrittenOverAtTheExit)
{
    const struct
    {
        const char* name;
        std::function<void(const std::string&)> arrange;
        const char* reason;
        bool bindsTheSuperuser = true;
    } kinds[] = {
        {"a named pipe", [](const std::string& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "the file cannot be opened: it is not a regular file"},
        {"a file the user may not read",
         [](const std::string& file) {
             // Real settings exist, but with no permission bits left they cannot be opened.
             std::ofstream(file) << "[Settings]\r\nInterval=999\r\n";
             fs::permissions(file, fs::perms::none, fs::perm_options::replace);
         },
         "the file cannot be opened: Permission denied", false},
    };
    for (const auto& kind : kinds) {
        if (!kind.bindsTheSuperuser && ::geteuid() == 0) {
            continue; // permissions do not bind the superuser
        }
        TempDir dir;
        const std::string copies = dir.path() + "/copies";
        fs::create_directories(copies);
        ProgramInFolder program(dir.path() + "/data/", {copies});
        const std::string file = program.data.SettingsFile();
        // Arranged before Start this time, so the load itself meets the fault.
        kind.arrange(file);
        program.Start();
        // Exactly one start problem, naming the file and the reason.
        ASSERT_EQ(program.data.StartProblems(),
                  std::vector<std::string>{file + " could not be read: " + kind.reason +
                                           ". Kelvane leaves it as it is and does not write it until the next start."})
            << kind.name;
        EXPECT_EQ(program.data.Settings().Interval, 3600) << "the defaults, meanwhile";
        program.UseIt();

        // The user mends the file while the program runs: still, only the next start reads it.
        fs::remove(file);
        std::ofstream(file) << "[Settings]\r\nInterval=999\r\n";
        const std::vector<std::string> failures = program.data.SaveAll({});
        // The file the user wrote is left as it is, byte for byte.
        EXPECT_EQ(ReadAll(file), "[Settings]\r\nInterval=999\r\n") << kind.name;
        const std::string copy = copies + "/" + UnsavedCopyName(file, SaveMoment);
        // The text differs from that for an unwritable file: it names the failed read at the start
        // as the reason nothing was written.
        EXPECT_TRUE(Told(failures, file + " was not written: it could not be read at the start (" + kind.reason +
                                       "). Its new content was saved as " + copy + "."))
            << kind.name << ": " << (failures.empty() ? "nothing told" : failures.front());
        EXPECT_NE(ReadAll(copy).find("Interval=1234\r\n"), std::string::npos) << ReadAll(copy);
    }
}

// No settings file at all is a first start: nothing is reported at the start, and the save creates
// the file.
TEST(UnreadableSettings, AMissingFileIsAFirstStartAndNoProblem)
{
    TempDir dir;
    ProgramInFolder program(dir.path() + "/data/", {});
    program.Start();
    EXPECT_TRUE(program.data.StartProblems().empty());
    EXPECT_TRUE(program.data.SaveAll({}).empty());
    EXPECT_TRUE(fs::exists(program.data.SettingsFile()));
}

} // namespace
} // namespace kelvane::test
