/*
 * Tests how XScreenSaverSetting reads, chooses, clears and numbers the active screensaver in a
 * user's XScreenSaver preferences file. The fixture writes a system defaults file into a temporary
 * directory and records every text that StatusNotices reports. It then builds a setting over the
 * user's file, the defaults, the "/hacks" program folder and a Wine prefix, with a fake catalogue
 * of four hack names. Each test writes a file, calls the setting, and compares the file's exact
 * bytes, the returned Status and the collected notices. Some tests inject a file writer or a
 * settings-window check to simulate another program acting at the same moment.
 */
#include "platform/xscreensaver/XScreenSaverSetting.h"

#include "support/StatusAssertions.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>

namespace kelvane::platform {
namespace {

using test::Succeeded;

// Catalogue with a fixed table: LabelOf answers only for deco, galaxy, swirl and superquadrics, so
// any other name (maze, for one) counts as a hack that is not installed. ProgramFolder matches the
// "/hacks" folder that MakeSetting passes.
class FakeHacks final : public ScreensaverCatalogue
{
public:
    std::optional<std::string> LabelOf(std::string_view fileName) const override
    {
        // std::less<> makes the map transparent, so find can take the string_view without building
        // a std::string; the static table is built once and shared by every call.
        static const std::map<std::string, std::string, std::less<>> labels = {
            {"deco", "Deco"}, {"galaxy", "Galaxy"}, {"swirl", "Swirl"}, {"superquadrics", "SuperQuadrics"}};
        const auto found = labels.find(fileName);
        // Unknown names give nullopt rather than an empty label.
        return found == labels.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    std::string ProgramFolder() const override { return "/hacks"; }
};

// The system's defaults, as the app-defaults file writes them.
const std::string SystemDefaults = "! system defaults\n"
                                   "#error Do not run app-defaults files through xrdb!\n"
                                   "*mode:\t\t\trandom\n"
                                   "*timeout:\t\t0:10:00\n"
                                   "*Dialog.foreground:\t#000000\n"
                                   "*programs:\t\t\t\t\t\t\t\t      \\\n"
                                   "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
                                   "- GL: \t\t\t\tgalaxy --root --speed 2\t\t\t    \\n\\\n"
                                   "\t\t\t\tdeco --root\t\t\t\t    \\n\n"
                                   "\n"
                                   "*hacks.deco.name:\tDeco\n";

// A user's file with comments, settings the program does not know, disabled and GL entries, a pretty
// name and an entry without the continuation after it.
const std::string UserFile = "# XScreenSaver Preferences File\n"
                             "timeout:\t0:05:00\n"
                             "mode:\t\trandom\n"
                             "selected:\t-1\n"
                             "! a comment the user wrote\n"
                             "programs:\t\t\t\t\t\t\t\t      \\\n"
                             "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
                             "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
                             "-\t\t\t\tdeco --root --delay 3\t\t\t\t    \\n\\\n"
                             "  \"Pretty\" swirl --root \\n\n"
                             "dpmsEnabled:\tFalse\n";

// Replaces only the first occurrence of from. When from is absent, it records a non-fatal failure
// that names the text and returns the input unchanged, so a mistyped expectation fails on its own
// instead of quietly matching. For example, Replaced(UserFile, "mode:\t\trandom\n",
// "mode:\t\tone\n") changes that one line and nothing else.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// gtest builds a new fixture for each test, so every test starts with an empty directory, no user
// file and no notices.
class XScreenSaverSettingTest : public ::testing::Test
{
protected:
    XScreenSaverSettingTest()
    {
        // The defaults file must exist before any setting is made, because a missing user file is
        // built from it.
        dir.write("defaults", SystemDefaults);
        // Each notice is appended, so tests can check both how many there were and what they said.
        // The `<< reported.front()` after EXPECT_TRUE(reported.empty()) runs only when the check
        // fails, which is when the vector holds at least one notice.
        notices.SetListener([this](const std::string& text) { reported.push_back(text); });
    }

    // winePrefix is copied into the setting at this call, so a test changes it before calling
    // MakeSetting. The lambda reads settingsOpen each time it is asked, so its value at the moment
    // of the write decides the outcome.
    XScreenSaverSetting MakeSetting()
    {
        return XScreenSaverSetting({dir.file(".xscreensaver"), dir.file("defaults"), "/hacks", winePrefix}, hacks,
                                   "/wine/windows", notices, [this] { return settingsOpen; });
    }

    test::TempDir dir;
    FakeHacks hacks;
    StatusNotices notices;
    std::vector<std::string> reported;
    // Only the settings-window test sets this to true; false lets writes go through.
    bool settingsOpen = false;
    // Default prefix, which the Windows-path cases expect to see in the written WINEPREFIX; some
    // tests change it before building a second setting.
    std::string winePrefix = "/home/u/.wine";
};

// "selected:" counts entries from 0 and includes disabled ones. In UserFile that makes maze 0,
// superquadrics 1, deco 2 and swirl 3, so choosing deco writes 2, and an appended entry becomes 4.
// Choosing blank changes only the mode and leaves selected at -1.
TEST_F(XScreenSaverSettingTest, SettingAScreensaverChangesOnlyTheModeTheSelectionAndTheList)
{
    // Every case that picks a listed or appended entry switches the mode from random to one.
    const std::string chosen = "mode:\t\tone\n";
    struct Case
    {
        const char* name;
        std::string path;
        std::string expected;
        std::string readBack;
    };
    // In each expected file, the only changes from UserFile are the mode line, the selected line
    // and at most one entry after swirl. The continuation backslash moves from swirl's line onto
    // the new entry's line, so the list still ends without one.
    const Case cases[] = {
        {"a disabled entry is chosen where it stands, counted with the others", "/hacks/deco",
         Replaced(Replaced(UserFile, "mode:\t\trandom\n", chosen), "selected:\t-1\n", "selected:\t2\n"), "/hacks/deco"},
        {"a program named like a hack elsewhere goes by its full path, never by the name of the daemon's own",
         "/home/u/it's mine/swirl",
         Replaced(Replaced(Replaced(UserFile, "mode:\t\trandom\n", chosen), "selected:\t-1\n", "selected:\t4\n"),
                  "  \"Pretty\" swirl --root \\n\n",
                  "  \"Pretty\" swirl --root \\n\\\n\t\t\t\t'/home/u/it'\"'\"'s mine/swirl' --root\t\t\t\t    \\n\n"),
         "/home/u/it's mine/swirl"},
        {"and with the arguments and visual the system gives the hack of its name", "/home/u/mine/galaxy",
         Replaced(
             Replaced(Replaced(UserFile, "mode:\t\trandom\n", chosen), "selected:\t-1\n", "selected:\t4\n"),
             "  \"Pretty\" swirl --root \\n\n",
             "  \"Pretty\" swirl --root \\n\\\n\t\t\t\tGL: '/home/u/mine/galaxy' --root --speed 2\t\t\t\t    \\n\n"),
         "/home/u/mine/galaxy"},
        {"a missing hack goes after the last entry, with the system's arguments and visual", "/hacks/galaxy",
         Replaced(Replaced(Replaced(UserFile, "mode:\t\trandom\n", chosen), "selected:\t-1\n", "selected:\t4\n"),
                  "  \"Pretty\" swirl --root \\n\n",
                  "  \"Pretty\" swirl --root \\n\\\n\t\t\t\tGL: galaxy --root --speed 2\t\t\t\t    \\n\n"),
         "/hacks/galaxy"},
        {"a Windows screensaver runs through Wine, its path quoted for the shell without a backslash",
         "/home/u/It's here.scr",
         Replaced(Replaced(Replaced(UserFile, "mode:\t\trandom\n", chosen), "selected:\t-1\n", "selected:\t4\n"),
                  "  \"Pretty\" swirl --root \\n\n",
                  "  \"Pretty\" swirl --root \\n\\\n\t\t\t\twine '/home/u/It'\"'\"'s here.scr' /s\t\t\t\t    \\n\n"),
         "/home/u/It's here.scr"},
        {"a Windows path stays one for Wine, with slashes, and names the prefix it was found in",
         "C:\\Program Files\\It's here\\Saver.scr",
         Replaced(Replaced(Replaced(UserFile, "mode:\t\trandom\n", chosen), "selected:\t-1\n", "selected:\t4\n"),
                  "  \"Pretty\" swirl --root \\n\n",
                  "  \"Pretty\" swirl --root \\n\\\n\t\t\t\tenv WINEPREFIX='/home/u/.wine' wine 'C:/Program "
                  "Files/It'\"'\"'s here/Saver.scr' /s\t\t\t\t    \\n\n"),
         "C:\\Program Files\\It's here\\Saver.scr"},
        {"blank is XScreenSaver's own blank screen, which no file stands for", "Blank",
         Replaced(UserFile, "mode:\t\trandom\n", "mode:\t\tblank\n"), "Blank"},
        {"and so is the blank screensaver of the Wine prefix's Windows folder", "/wine/windows/System32/scrnsave.scr",
         Replaced(UserFile, "mode:\t\trandom\n", "mode:\t\tblank\n"), "Blank"},
    };
    // UserFile is rewritten before each case, so no case sees another case's save.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write(".xscreensaver", UserFile);
        XScreenSaverSetting setting = MakeSetting();
        EXPECT_TRUE(Succeeded(setting.WriteActiveScreensaverPath(c.path)));
        EXPECT_EQ(dir.read(".xscreensaver"), c.expected);
        // Reads back through the same object after its own write, which checks that the setting
        // sees the file it has just saved.
        EXPECT_EQ(setting.ReadActiveScreensaverPath(), c.readBack);
        // Successful writes must stay silent; notices are kept for problems.
        EXPECT_TRUE(reported.empty()) << reported.front();
    }
}

// Each older entry is read on its own by rewriting only the selected index, and then a single
// write checks that the requoting touches just the two entries that use the '\'' form.
TEST_F(XScreenSaverSettingTest, WineEntriesOfEveryQuotingReadBackAndOlderOnesAreRequotedInPlace)
{
    // Older versions quoted a quote as '\'', which XScreenSaver's reader turns into ''' before the shell
    // sees it: the third entry ran "id" at the next activation.
    const std::string older = "mode:\t\tone\n"
                              "selected:\t0\n"
                              "programs:\t\\\n"
                              "\t\t\t\twine \"/s/by hand.scr\" /s\t\t\t\t    \\n\\\n"
                              "\t\t\t\twine '/s/It'\\''s here.scr' /s\t\t\t\t    \\n\\\n"
                              "- \"Mine\"\twine '/s/x'\\''$(cd;id>pwned)'\\''y.scr' /s \\n\\\n"
                              "\t\t\t\twine '/s/now'\"'\"'s.scr' /s\t\t\t\t    \\n\\\n"
                              "\t\t\t\twine /s/bare.scr /s\t\t\t\t    \\n\n";
    // Listed in the order of the entries in older, so paths[i] is the expected result when
    // selected is i.
    const char* const paths[] = {"/s/by hand.scr", "/s/It's here.scr", "/s/x'$(cd;id>pwned)'y.scr", "/s/now's.scr",
                                 "/s/bare.scr"};
    for (size_t i = 0; i < std::size(paths); ++i) {
        // Only the selected line changes between passes; the list stays as written.
        dir.write(".xscreensaver", Replaced(older, "selected:\t0\n", "selected:\t" + std::to_string(i) + "\n"));
        EXPECT_EQ(MakeSetting().ReadActiveScreensaverPath(), paths[i]);
    }

    // Choosing one of them again picks it where it stands; the save writes both older ones the way the
    // shell reads them as meant, and leaves the rest of their lines and the other entries as they were.
    dir.write(".xscreensaver", older);
    XScreenSaverSetting setting = MakeSetting();
    EXPECT_TRUE(Succeeded(setting.WriteActiveScreensaverPath("/s/It's here.scr")));
    // Starts from the same file with selected set to 1, the index of "/s/It's here.scr".
    std::string expected = Replaced(older, "selected:\t0\n", "selected:\t1\n");
    expected = Replaced(expected, "'/s/It'\\''s here.scr'", "'/s/It'\"'\"'s here.scr'");
    // The disabled marker "- " and the "Mine" label on this entry must survive; only the quoted
    // path is rewritten, into the '"'"' form that the last entry already uses.
    expected = Replaced(expected, "'/s/x'\\''$(cd;id>pwned)'\\''y.scr'", "'/s/x'\"'\"'$(cd;id>pwned)'\"'\"'y.scr'");
    EXPECT_EQ(dir.read(".xscreensaver"), expected);
    EXPECT_EQ(setting.ReadActiveScreensaverPath(), "/s/It's here.scr");
    EXPECT_TRUE(reported.empty()) << reported.front();
}

// A Windows path is the same file for Wine with either separator and in any letter case, but only in
// the same prefix.
TEST_F(XScreenSaverSettingTest, AWindowsPathIsChosenAgainWhereItStandsWhileItsPrefixIsTheSame)
{
    // An entry that names the default prefix, which MakeSetting passes at this point.
    const std::string entry = "env WINEPREFIX='/home/u/.wine' wine 'C:/Windows/System32/ribbons.scr' /s";
    // No selected line exists yet, and the mode is off.
    dir.write(".xscreensaver", "mode: off\nprograms: deco --root \\n\\\n  " + entry + " \\n\n");
    XScreenSaverSetting setting = MakeSetting();
    // Lowercase, forward slashes and an uppercase file name still match the existing entry at
    // index 1. The expected file shows selected inserted right after the mode line, with no second
    // entry appended.
    EXPECT_TRUE(Succeeded(setting.WriteActiveScreensaverPath("c:/windows/system32/RIBBONS.SCR")));
    EXPECT_EQ(dir.read(".xscreensaver"),
              "mode: one\nselected:\t\t1\nprograms: deco --root \\n\\\n  " + entry + " \\n\n");
    // Reading returns the path as the entry spells it, converted back to backslashes, rather than
    // the spelling that was passed to the write.
    EXPECT_EQ(setting.ReadActiveScreensaverPath(), "C:\\Windows\\System32\\ribbons.scr") << "as the entry has it";
    // DaemonListNumber counts from 1, while selected counts from 0: entry 1 here is number 2.
    EXPECT_EQ(setting.DaemonListNumber("C:\\WINDOWS\\System32\\Ribbons.scr"), 2u);

    // A second setting built with another prefix no longer treats the existing entry as the same
    // file.
    winePrefix = "/home/u/other prefix";
    XScreenSaverSetting elsewhere = MakeSetting();
    EXPECT_EQ(elsewhere.DaemonListNumber("C:\\Windows\\System32\\ribbons.scr"), std::nullopt);
    // The write therefore appends a new entry with its own WINEPREFIX and selects it as index 2.
    EXPECT_TRUE(Succeeded(elsewhere.WriteActiveScreensaverPath("C:\\Windows\\System32\\ribbons.scr")));
    EXPECT_EQ(dir.read(".xscreensaver"),
              "mode: one\nselected:\t\t2\nprograms: deco --root \\n\\\n  " + entry +
                  " \\n\\\n\t\t\t\tenv WINEPREFIX='/home/u/other prefix' wine 'C:/Windows/System32/ribbons.scr' "
                  "/s\t\t\t\t    \\n\n");
    EXPECT_TRUE(reported.empty()) << reported.front();

    // An entry written by hand, without a prefix, reads back as its Windows path too.
    dir.write(".xscreensaver", "mode: one\nselected: 0\nprograms: wine d:/Games/x.scr /s \\n\n");
    EXPECT_EQ(MakeSetting().ReadActiveScreensaverPath(), "d:\\Games\\x.scr");
    EXPECT_TRUE(reported.empty()) << reported.front();
}

TEST_F(XScreenSaverSettingTest, NoneTurnsTheDaemonOffAndAMissingFileIsMadeFromTheSystemDefaults)
{
    // No user file has been written in this test, so reading falls back to the defaults.
    XScreenSaverSetting setting = MakeSetting();
    EXPECT_EQ(setting.ReadActiveScreensaverPath(), ""); // the system's "random" shows no one screensaver
    EXPECT_TRUE(Succeeded(setting.WriteActiveScreensaverPath("/hacks/deco")));
    // The new file keeps only mode, timeout, selected and programs from the defaults. The "#error"
    // line, the comment, the Dialog resource and the hacks name resource are left out, and the
    // leading "*" of each resource is dropped. deco is entry 2 of the copied list.
    EXPECT_EQ(dir.read(".xscreensaver"), "# XScreenSaver Preferences File\n"
                                         "# Made by Kelvane from the system's defaults.\n"
                                         "\n"
                                         "mode:\t\t\tone\n"
                                         "timeout:\t\t0:10:00\n"
                                         "selected:\t\t2\n"
                                         "programs:\t\t\t\t\t\t\t\t      \\\n"
                                         "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
                                         "- GL: \t\t\t\tgalaxy --root --speed 2\t\t\t    \\n\\\n"
                                         "\t\t\t\tdeco --root\t\t\t\t    \\n\n");
    EXPECT_EQ(setting.ReadActiveScreensaverPath(), "/hacks/deco");
    // Number 3 is selected 2 plus one.
    EXPECT_EQ(setting.DaemonListNumber("/hacks/deco"), 3u);

    // Clearing switches the daemon off through the mode line, so reading afterwards shows no
    // screensaver.
    EXPECT_TRUE(Succeeded(setting.ClearActiveScreensaverPath()));
    EXPECT_NE(dir.read(".xscreensaver").find("mode:\t\t\toff\n"), std::string::npos);
    EXPECT_EQ(setting.ReadActiveScreensaverPath(), "");
}

// The user's list is numbered first (deco 1, swirl 2), then the system entries that list lacks:
// maze 3 and galaxy 4. The system's deco is already listed and is not counted twice; a hack on
// neither list has no number.
TEST_F(XScreenSaverSettingTest, TheDaemonCountsTheUsersEntriesFirstThenTheSystemsItLacks)
{
    dir.write(".xscreensaver", "programs: deco --root \\n\\\n  swirl --root \\n\n");
    XScreenSaverSetting setting = MakeSetting();
    EXPECT_EQ(setting.DaemonListNumber("/hacks/swirl"), 2u);
    EXPECT_EQ(setting.DaemonListNumber("/hacks/maze"), 3u);
    EXPECT_EQ(setting.DaemonListNumber("/hacks/galaxy"), 4u);
    EXPECT_EQ(setting.DaemonListNumber("/hacks/unknown"), std::nullopt);
}

TEST_F(XScreenSaverSettingTest, AFileThatCannotBeUnderstoodIsReportedAndNeverWrittenOver)
{
    struct Case
    {
        const char* name;
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {"a line that is no setting", "mode: one\nthis is not a setting\n", "line 2 is not a setting"},
        {"a NUL byte", std::string("mode: one\n\0\n", 12), "NUL byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, because the fixture's vector persists across loop passes.
        reported.clear();
        dir.write(".xscreensaver", c.file);
        XScreenSaverSetting setting = MakeSetting();
        const Status written = setting.WriteActiveScreensaverPath("/hacks/deco");
        const Status cleared = setting.ClearActiveScreensaverPath();
        // Neither the refused write nor the refused clear may touch the file.
        EXPECT_EQ(dir.read(".xscreensaver"), c.file);
        EXPECT_EQ(setting.ReadActiveScreensaverPath(), "");
        // Only the read posts a notice; each refused write returns its reason in its Status
        // instead.
        ASSERT_EQ(reported.size(), 1u) << "the read's; each write says it itself";
        // All three texts must name the cause and say the file is left alone.
        for (const std::string& text : {written.message(), cleared.message(), reported.front()}) {
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
            EXPECT_NE(text.find("leaves it as it is"), std::string::npos) << text;
        }
    }
}

TEST_F(XScreenSaverSettingTest, WhatCannotBeReadOrSetIsReportedWithoutAWrite)
{
    struct Case
    {
        const char* name;
        std::string file;
        // When path is empty, the case only reads and expects exactly one notice; otherwise it
        // only writes and expects no notice.
        std::string path; // empty: only read
        std::string message;
        std::string readBack;
        // Only the last case overrides this, with a prefix containing a backslash.
        std::string prefix = "/home/u/.wine";
    };
    // The not-installed case still reads back "/hacks/maze" while reporting it, so a read can
    // return a path and a notice together.
    const Case cases[] = {
        {"a selection past the end", "mode: one\nselected: 7\nprograms: deco --root \\n\n", "",
         "\"selected:\" setting (7) is past the end", ""},
        {"a selection that is no number", "mode: one\nselected: two\nprograms: deco --root \\n\n", "",
         "(\"two\") is not a number", ""},
        {"a chosen hack that is not installed", "mode: one\nselected: 0\nprograms: maze --root \\n\n", "",
         "\"maze\" is not installed", "/hacks/maze"},
        {"a file that is no screensaver", "mode: off\n", "/usr/bin/bash", "neither an XScreenSaver hack", ""},
        {"a relative Windows screensaver", "mode: off\n", "saver.scr", "not a full path", ""},
        {"a relative program named like a hack", "mode: off\n", "mine/deco", "not a full path", ""},
        {"a program named like a hack, in a folder with a backslash", "mode: off\n", "/home/u/a\\nb/deco", "backslash",
         ""},
        {"a line break in a name", "mode: off\n", "/home/u/a\nb.scr", "control character", ""},
        {"a backslash, which the file's reader would take out", "mode: off\n", "/home/u/a\\nb.scr", "backslash", ""},
        {"a line break in a Windows path", "mode: off\n", "C:\\a\nb.scr", "control character", ""},
        {"a Windows path on a prefix with a backslash", "mode: off\n", "C:\\a.scr", "Wine prefix", "", "/home/u/a\\nb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reported.clear();
        // Set before MakeSetting, which copies the prefix at construction.
        winePrefix = c.prefix;
        dir.write(".xscreensaver", c.file);
        XScreenSaverSetting setting = MakeSetting();
        std::string told;
        // Refused writes leave the file byte for byte as it was and report nothing; the reason is
        // only in the returned Status.
        if (!c.path.empty()) {
            const Status written = setting.WriteActiveScreensaverPath(c.path);
            EXPECT_FALSE(written.ok());
            told = written.message();
            EXPECT_EQ(dir.read(".xscreensaver"), c.file);
            EXPECT_TRUE(reported.empty()) << reported.front();
        } else {
            EXPECT_EQ(setting.ReadActiveScreensaverPath(), c.readBack);
            ASSERT_EQ(reported.size(), 1u);
            told = reported.front();
        }
        EXPECT_NE(told.find(c.message), std::string::npos) << told;
    }
}

TEST_F(XScreenSaverSettingTest, NothingIsWrittenWhileXScreenSaversOwnSettingsWindowIsOpen)
{
    dir.write(".xscreensaver", UserFile);
    // The window check is consulted during the write, so it is enough to set this before calling.
    settingsOpen = true;
    const Status written = MakeSetting().WriteActiveScreensaverPath("/hacks/deco");
    EXPECT_EQ(dir.read(".xscreensaver"), UserFile);
    EXPECT_NE(written.message().find("settings window is open"), std::string::npos) << written.message();
    EXPECT_TRUE(reported.empty()) << reported.front();
}

TEST_F(XScreenSaverSettingTest, AnotherProgramsSaveBetweenTheReadAndTheReplaceIsKept)
{
    // The other program's save: a setting of its own, and a note that tells its saves apart.
    const auto theirs = [](int save) {
        // Each simulated save changes the timeout and appends a numbered note, so the final file
        // shows which save it was built on.
        return Replaced(UserFile, "timeout:\t0:05:00\n", "timeout:\t0:20:00\n") + "! their save " +
               std::to_string(save) + "\n";
    };
    // The expected result of one interruption: the other program's save with Kelvane's mode and
    // selection applied on top of it, rather than either save on its own.
    const std::string both =
        Replaced(Replaced(theirs(1), "mode:\t\trandom\n", "mode:\t\tone\n"), "selected:\t-1\n", "selected:\t2\n");
    struct Case
    {
        const char* name;
        // nullopt removes the file first, so the write has to build it from the defaults.
        std::optional<std::string> before; // the file when Kelvane reads it; nothing: there is none
        int theirSaves;                    // how many of Kelvane's saves the other program's save meets
        std::string expected;
        const char* failure;
    };
    const Case cases[] = {
        {"a save while Kelvane's new content waits beside the file", UserFile, 1, both, nullptr},
        {"the file made while Kelvane makes it from the system's defaults", std::nullopt, 1, both, nullptr},
        {"a program that saves every time", UserFile, 100, theirs(5), "kept changing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reported.clear();
        std::filesystem::remove(dir.file(".xscreensaver"));
        if (c.before) {
            dir.write(".xscreensaver", *c.before);
        }
        int saves = 0;
        // Wraps WriteFileAtomically so that, just before the replace, the file is overwritten by
        // another save until theirSaves is reached; after that, the original hook runs.
        const FileWriter meetingAnotherSave = [&](const std::string& path, const std::string& bytes,
                                                  const BeforeReplace& beforeReplace) {
            return WriteFileAtomically(path, bytes, [&] {
                if (saves < c.theirSaves) {
                    dir.write(".xscreensaver", theirs(++saves));
                }
                return beforeReplace();
            });
        };
        // No settings-window check is passed, and the injected writer replaces the default one;
        // only three paths are given, with no Wine prefix.
        XScreenSaverSetting setting({dir.file(".xscreensaver"), dir.file("defaults"), "/hacks"}, hacks, "/wine/windows",
                                    notices, {}, meetingAnotherSave);
        const Status written = setting.WriteActiveScreensaverPath("/hacks/deco");
        // In the last case the file holds theirs(5): the hook met five saves before the write
        // stopped with "kept changing" and left the other program's content in place.
        EXPECT_EQ(dir.read(".xscreensaver"), c.expected);
        if (c.failure) {
            EXPECT_NE(written.message().find(c.failure), std::string::npos) << written.message();
        } else {
            EXPECT_TRUE(Succeeded(written));
        }
        EXPECT_TRUE(reported.empty()) << reported.front();
        // Only "defaults" and ".xscreensaver" may remain, whether the write succeeded or gave up.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << "no temporary file";
    }
}

// The daemon takes a CR for part of its line: around a value it is a blank, but a backslash before it
// continues nothing, so a list written with CR LF line ends stops at its first line and the lines after
// it stand alone. A file is read as the daemon reads it, and a line the change does not touch keeps its
// CR; one whose lines then stand alone is not understood, and never written.
TEST_F(XScreenSaverSettingTest, CarriageReturnsReadAsTheDaemonReadsThem)
{
    // Only the list's last line ends in CR LF, so its continuations are plain backslash-newlines.
    const std::string list = "programs:\t\\\n  deco --root \\n\\\n  swirl --root \\n\r\n";
    struct Case
    {
        const char* name;
        std::string file;
        std::string readBack;      // empty: not understood
        std::string afterChoosing; // deco; or the text the refusal says
    };
    // In the first case the mode and selected lines, which the change rewrites, lose their CR,
    // while "# mine\r\n" keeps it. In the second case the timeout line stands alone, so selected
    // on the next line is still read as its own setting.
    const Case cases[] = {
        {"values and the list end in a CR", "mode:\tone\r\nselected:\t1\r\n" + list + "# mine\r\n", "/hacks/swirl",
         "mode:\tone\nselected:\t0\n" + list + "# mine\r\n"},
        {"a backslash before a CR continues nothing", "timeout:\t0:30:00\\\r\nselected:\t1\nmode:\tone\n" + list,
         "/hacks/swirl", "timeout:\t0:30:00\\\r\nselected:\t0\nmode:\tone\n" + list},
        {"a list with CR LF line ends stops at its first line",
         "mode:\tone\r\nselected:\t1\r\nprograms:\t\\\r\n  deco --root \\n\\\r\n  swirl --root \\n\r\n", "",
         "line 4 is not a setting (\"name: value\") or a comment; XScreenSaver does not continue line 3 onto it, as "
         "that line ends in a carriage return"},
        {"a CR cuts a list short",
         "mode:\tone\nselected:\t1\nprograms:\t\\\n  deco --root \\n\\\r\n  swirl --root \\n\n", "",
         "line 5 is not a setting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reported.clear();
        dir.write(".xscreensaver", c.file);
        // Separate setting objects for the read and the write, so the write cannot depend on
        // anything the read kept.
        EXPECT_EQ(MakeSetting().ReadActiveScreensaverPath(), c.readBack);
        const Status written = MakeSetting().WriteActiveScreensaverPath("/hacks/deco");
        // An empty readBack marks a file that is not understood. It gets one notice from the read,
        // the same reason in the write's Status, and no change to the file.
        if (c.readBack.empty()) {
            ASSERT_EQ(reported.size(), 1u);
            EXPECT_NE(reported.front().find(c.afterChoosing), std::string::npos) << reported.front();
            EXPECT_NE(written.message().find(c.afterChoosing), std::string::npos) << written.message();
            EXPECT_EQ(dir.read(".xscreensaver"), c.file);
            continue;
        }
        EXPECT_TRUE(reported.empty()) << reported.front();
        EXPECT_TRUE(Succeeded(written));
        EXPECT_EQ(dir.read(".xscreensaver"), c.afterChoosing);
        // A fresh setting reads the saved file, proving the CR lines that were kept still parse.
        EXPECT_EQ(MakeSetting().ReadActiveScreensaverPath(), "/hacks/deco");
    }
}

// The bytes this process has read so far, from files and pipes alike.
uint64_t BytesReadByThisProcess()
{
    // A Linux proc file; its rchar line counts all bytes passed through read calls, including ones
    // served from the cache.
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t count = 0;
    // Each line is a "key: value" pair, so reading word then number walks the lines until rchar is
    // found.
    while (io >> key >> count) {
        if (key == "rchar:") {
            return count;
        }
    }
    // If rchar is never found, the test is marked failed instead of silently comparing with zero.
    ADD_FAILURE() << "/proc/self/io tells no count of bytes read";
    return 0;
}

// A file larger than the program reads is refused, as before, but without being read whole or held: a
// huge one (sparse here, so that the test writes next to nothing) would take its size in memory and time.
TEST_F(XScreenSaverSettingTest, AHugeFileIsRefusedWithoutReadingItWhole)
{
    // 256 << 20 is 268,435,456 bytes (256 MiB), far above the 4 MB that the refusal message names.
    constexpr uintmax_t Huge = uintmax_t(256) << 20;
    dir.write(".xscreensaver", "mode: one\n");
    // Extending the file with resize_file adds zero bytes that most file systems store sparsely,
    // so the test writes almost nothing to disk.
    std::filesystem::resize_file(dir.file(".xscreensaver"), Huge);
    // The baseline is taken just before the setting is made, so the difference covers only the
    // read and the write.
    const uint64_t before = BytesReadByThisProcess();
    XScreenSaverSetting setting = MakeSetting();
    EXPECT_EQ(setting.ReadActiveScreensaverPath(), "");
    const Status written = setting.WriteActiveScreensaverPath("/hacks/deco");
    // With the 4 MB the message names, the bound is about 16 MB, well below the 256 MiB a full
    // read would pass through rchar.
    EXPECT_LT(BytesReadByThisProcess() - before, 4 * (XScreenSaverPreferences::MaximumFileSize + 1))
        << "no more than the largest file understood, and a byte, at each of the two reads";
    ASSERT_EQ(reported.size(), 1u);
    for (const std::string& told : {reported.front(), written.message()}) {
        // The notice and the write's Status carry the same exact text.
        EXPECT_EQ(told, dir.file(".xscreensaver") + " is not understood (it is larger than 4 MB), so Kelvane leaves it "
                                                    "as it is");
    }
    // The refused file keeps its full size and is not truncated or replaced.
    EXPECT_EQ(std::filesystem::file_size(dir.file(".xscreensaver")), Huge);
}

TEST_F(XScreenSaverSettingTest, EachChangeGetsAModificationTimeInANewSecond)
{
    // The daemon compares whole seconds: two changes within one second must still look different.
    dir.write(".xscreensaver", UserFile);
    XScreenSaverSetting setting = MakeSetting();
    EXPECT_TRUE(Succeeded(setting.WriteActiveScreensaverPath("/hacks/deco")));
    const auto first = std::filesystem::last_write_time(dir.file(".xscreensaver"));
    EXPECT_TRUE(Succeeded(setting.WriteActiveScreensaverPath("/hacks/swirl")));
    const auto second = std::filesystem::last_write_time(dir.file(".xscreensaver"));
    // Flooring both times to whole seconds and requiring strict growth checks that the second
    // change landed in a later second than the first, even though the two writes run back to back.
    EXPECT_GT(std::chrono::floor<std::chrono::seconds>(second), std::chrono::floor<std::chrono::seconds>(first));
}

} // namespace
} // namespace kelvane::platform
