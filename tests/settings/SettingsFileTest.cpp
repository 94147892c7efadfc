/*
 * Tests how settings.ini is read into window and program settings, how values that are out of
 * range or badly formed are clamped or defaulted, and how writes keep unknown keys and lines. Each
 * case writes the file through the fixture's temporary directory and parses it with ReadIniValues.
 * The parsed values then go to ReadWindowSettings, which needs the screen size, or to
 * ReadProgramSettings, which needs a fallback rotation action. Writes go either key by key through
 * the Write functions or in one batch through IniFileEdit, and one test checks that the two give
 * the same bytes.
 */
#include "settings/SettingsFile.h"

#include "settings/fileFunc.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// Each test gets a fresh temporary directory. file is settings.ini inside it, obtained through
// SettingsFileName, and the tests fill it with dir.write under that name. kScreen is the screen
// the window is centred on.
class SettingsFileTest : public testing::Test
{
protected:
    test::TempDir dir;
    std::string file = SettingsFileName(dir.path() + "/");
    static constexpr ScreenSize kScreen{1920, 1080};
};

TEST_F(SettingsFileTest, FirstStartWithoutAFile)
{
    // With no file, the default 1024 by 780 window is centred on the screen: left is (1920-1024)/2
    // = 448 and top is (1080-780)/2 = 150.
    const WindowSettings window = ReadWindowSettings(ReadIniValues(file), kScreen);
    EXPECT_EQ(window.Flags, StartupFlags{});
    EXPECT_EQ(window.Rect, (WindowRect{448, 150, 1024, 780})) << "centred on the primary screen";
    EXPECT_EQ(window.State, WindowState::Normal);

    // A missing file gives a default-constructed ProgramSettings, and the checks after it pin the
    // individual defaults.
    const ProgramSettings settings = ReadProgramSettings(ReadIniValues(file), RotationAction::ActivateOnly);
    EXPECT_EQ(settings, ProgramSettings{});
    EXPECT_TRUE(settings.SwitchEnabled);
    EXPECT_EQ(settings.Interval, 3600);
    EXPECT_FALSE(settings.LogIsOn);
    EXPECT_TRUE(settings.UpdatesNotify);
    EXPECT_EQ(settings.Skin, "Windows");
    // The default tolerance of 20 seconds gives a 5000 ms period, which is a quarter of it.
    EXPECT_EQ(EventTimerPeriodMs(settings.ToleranceSeconds), 5000);
}

TEST_F(SettingsFileTest, CentringUsesTheStoredSizeAndTruncatesTowardZero)
{
    // Only the size is stored, so the position comes from centring that size.
    dir.write("settings.ini", "[PosSave]\r\nWidth=1001\r\nHeight=2001\r\n");
    const WindowSettings window = ReadWindowSettings(ReadIniValues(file), kScreen);
    // Left is (1920-1001)/2 = 459.5, which becomes 459, and top is (1080-2001)/2 = -460.5, which
    // becomes -460. Both truncate toward zero, and a window taller than the screen gets a negative
    // top.
    EXPECT_EQ(window.Rect, (WindowRect{459, -460, 1001, 2001}));
}

TEST_F(SettingsFileTest, StartFlagsDecideTheWindowState)
{
    // The start flags win over a stored WindowState of 0, and StartMax wins when both flags are
    // set.
    const struct
    {
        const char* settings;
        WindowState state;
    } cases[] = {
        {"StartMax=1\r\nStartMin=1", WindowState::Maximized},
        {"StartMin=1", WindowState::Minimized},
        {"StartMin=0", WindowState::Normal},
    };
    for (const auto& c : cases) {
        dir.write("settings.ini", std::string("[Settings]\r\n") + c.settings + "\r\n[PosSave]\r\nWindowState=0\r\n");
        EXPECT_EQ(ReadWindowSettings(ReadIniValues(file), kScreen).State, c.state) << c.settings;
    }
    // Without start flags, the stored WindowState decides: 1 is minimised, 2 is maximised and any
    // other value is normal.
    const struct
    {
        const char* stored;
        WindowState state;
    } storedStates[] = {{"1", WindowState::Minimized}, {"2", WindowState::Maximized}, {"7", WindowState::Normal}};
    for (const auto& c : storedStates) {
        dir.write("settings.ini", std::string("[PosSave]\r\nWindowState=") + c.stored + "\r\n");
        EXPECT_EQ(ReadWindowSettings(ReadIniValues(file), kScreen).State, c.state) << c.stored;
    }
}

TEST_F(SettingsFileTest, StoredValuesAreBroughtIntoTheirControlsRanges)
{
    // Tolerance is kept within 1 to 300. Interval is kept between 10 and 2147483, which is
    // INT32_MAX divided by 1000 and truncated, and a hex Interval is read too. Action 0 means Run,
    // and an unknown value falls back to ActivateOnly. An absent key reads as 20 for tolerance and
    // 3600 for interval.
    const struct
    {
        const char* line;
        int32_t tolerance;
        int32_t interval;
        RotationAction action;
    } cases[] = {
        {"EventTimerTolerance=2", 2, 3600, RotationAction::ActivateOnly},
        {"EventTimerTolerance=0", 1, 3600, RotationAction::ActivateOnly},
        {"EventTimerTolerance=100000", 300, 3600, RotationAction::ActivateOnly},
        {"Interval=0x10", 20, 16, RotationAction::ActivateOnly},
        {"Interval=5", 20, 10, RotationAction::ActivateOnly},
        {"Interval=2147483647", 20, 2147483, RotationAction::ActivateOnly},
        {"Action=0", 20, 3600, RotationAction::Run},
        {"Action=9", 20, 3600, RotationAction::ActivateOnly},
    };
    for (const auto& c : cases) {
        dir.write("settings.ini", std::string("[Settings]\r\n") + c.line + "\r\n");
        const ProgramSettings s = ReadProgramSettings(ReadIniValues(file), RotationAction::ActivateOnly);
        EXPECT_EQ(s.ToleranceSeconds, c.tolerance) << c.line;
        EXPECT_EQ(s.Interval, c.interval) << c.line;
        EXPECT_EQ(s.Action, c.action) << c.line;
    }
}

TEST_F(SettingsFileTest, OnlyTheShuffledOrdersValueShufflesTheRotation)
{
    // Only the exact integer 1 shuffles. Other numbers, words, an empty value and a missing key
    // all keep list order.
    const struct
    {
        const char* lines;
        RotationOrder order;
    } cases[] = {
        {"RotationOrder=1", RotationOrder::Shuffled},
        {"RotationOrder=0", RotationOrder::InListOrder},
        {"RotationOrder=2", RotationOrder::InListOrder},
        {"RotationOrder=-1", RotationOrder::InListOrder},
        {"RotationOrder=Shuffled", RotationOrder::InListOrder},
        {"RotationOrder=", RotationOrder::InListOrder},
        {"Action=0", RotationOrder::InListOrder}, // a file of a version before the key
    };
    for (const auto& c : cases) {
        dir.write("settings.ini", std::string("[Settings]\r\n") + c.lines + "\r\n");
        EXPECT_EQ(ReadProgramSettings(ReadIniValues(file), RotationAction::ActivateOnly).Order, c.order) << c.lines;
    }
}

TEST(EventTimerPeriod, FourTicksPerToleranceButAtMostOneASecond)
{
    // The period is a quarter of the tolerance in milliseconds but never under 1000. So 5 s gives
    // 1250 ms, while 1, 2 and 4 s all give 1000.
    const std::pair<int32_t, int32_t> cases[] = {{1, 1000}, {2, 1000}, {4, 1000}, {5, 1250}, {20, 5000}, {300, 75000}};
    for (const auto& [tolerance, period] : cases) {
        EXPECT_EQ(EventTimerPeriodMs(tolerance), period) << tolerance;
    }
}

TEST_F(SettingsFileTest, EverythingWrittenReadsBackAndUnknownKeysStay)
{
    // Unknown keys, both in the program's own section and in another section, must survive the
    // writes below.
    dir.write("settings.ini", "[Settings]\r\nFutureOption=yes\r\n[Elsewhere]\r\nA=1\r\n");
    const StartupFlags flags{true, false, true, true};
    ProgramSettings settings;
    settings.MaxLogLines = 50;
    settings.EventTimerEnabled = false;
    settings.EventTimerInterval = 1;
    settings.ToleranceSeconds = 300;
    // Every field is set away from its default, and to the edge of its range where it has one, so
    // a lost or clamped field fails the comparison.
    settings.Interval = 2147483;
    settings.Action = RotationAction::Run;
    settings.SwitchEnabled = false;
    settings.LogIsOn = true;
    settings.SaveLog = true;
    settings.UpdatesNotify = false;
    settings.Skin = "Windows10 Dark";
    settings.Order = RotationOrder::Shuffled;
    ASSERT_TRUE(WriteProgramSettings(file, flags, settings).ok());
    const WindowRect rect{-5, 7, 800, 600};
    ASSERT_TRUE(WriteWindowPlacement(file, WindowState::Maximized, rect).ok());

    EXPECT_EQ(ReadProgramSettings(ReadIniValues(file), RotationAction::ActivateOnly), settings);
    const WindowSettings window = ReadWindowSettings(ReadIniValues(file), kScreen);
    EXPECT_EQ(window.Flags, flags);
    EXPECT_EQ(window.Rect, rect);
    // ReadWindowRect returns the stored rectangle as it is, so the empty default is never used.
    EXPECT_EQ(ReadWindowRect(ReadIniValues(file), {}), rect);
    EXPECT_EQ(ReadIniString(file, "Settings", "FutureOption", ""), "yes");
    EXPECT_EQ(ReadIniString(file, "Elsewhere", "A", ""), "1");
    EXPECT_EQ(ReadIniString(file, "Settings", "Startup", ""), "1") << "booleans are stored as 1 and 0";
}

// One edit gives the very bytes that one write per key gives: the same lines kept, replaced and added.
TEST_F(SettingsFileTest, OneEditWritesWhatSingleWritesWouldHave)
{
    // The lower-case section name and the upper-case key must still match. The second Interval
    // line is a duplicate that must stay untouched, and the comment, [PosSave] and [Other] lines
    // check that unrelated lines keep their place.
    const std::string before = "; a comment\r\n[settings]\r\nINTERVAL=5\r\nInterval=6\r\nFuture=yes\r\n"
                               "[PosSave]\r\nLeft=1\r\n[Other]\r\nA=1\r\n";
    ProgramSettings settings;
    settings.Interval = 120;
    settings.Skin = "Luna";
    const StartupFlags flags{false, true, false, true};
    const WindowRect rect{10, 20, 640, 480};
    const std::vector<int32_t> widths{48, 80, 159};

    dir.write("settings.ini", before);
    // The Put functions only stage changes on the edit, and nothing reaches the file until Commit.
    IniFileEdit edit(file);
    PutProgramSettings(edit, flags, settings);
    PutColumnWidths(edit, false, widths);
    PutWindowPlacement(edit, WindowState::Normal, rect);
    ASSERT_TRUE(edit.Commit().ok());
    const std::string together = dir.read("settings.ini");

    dir.write("settings.ini", before);
    // The same changes are made one write at a time, in the order the edit lays them out. First
    // come the startup flags, then every Settings key with ProgramSettings defaults except
    // Interval and Skin, then the normal-state column widths, then the placement.
    ASSERT_TRUE(WriteStartupFlags(file, flags).ok());
    for (const auto& [key, value] :
         std::initializer_list<std::pair<const char*, std::string>>{{"Interval", "120"},
                                                                    {"SwitchEnabled", "1"},
                                                                    {"Action", "1"},
                                                                    {"LogIsOn", "0"},
                                                                    {"SaveLog", "0"},
                                                                    {"UpdatesNotify", "1"},
                                                                    {"MaxLogLines", "1000"},
                                                                    {"EventTimerEnabled", "1"},
                                                                    {"EventTimerInterval", "20000"},
                                                                    {"EventTimerTolerance", "20"},
                                                                    {"Skin", "Luna"},
                                                                    {"RotationOrder", "0"}}) {
        ASSERT_TRUE(WriteIniString(file, "Settings", key, value).ok());
    }
    for (size_t i = 0; i < widths.size(); ++i) {
        ASSERT_TRUE(WriteIniInteger(file, "NormalColumnWidths", "Column" + std::to_string(i), widths[i]).ok());
    }
    ASSERT_TRUE(WriteWindowPlacement(file, WindowState::Normal, rect).ok());
    EXPECT_EQ(together, dir.read("settings.ini"));
    // The first matching key keeps its own spelling and takes the new value.
    EXPECT_NE(together.find("INTERVAL=120\r\nInterval=6\r\n"), std::string::npos) << "the first match wins";
    EXPECT_NE(together.find("Future=yes"), std::string::npos) << "unknown keys stay";
}

TEST_F(SettingsFileTest, ColumnWidthsKeepOneSetPerWindowState)
{
    // With no file, the current widths come back unchanged.
    const std::vector<int32_t> current{100, 100, 100};
    EXPECT_EQ(ReadColumnWidths(ReadIniValues(file), false, current), current);
    ASSERT_TRUE(WriteColumnWidths(file, false, {150, 80, 60}).ok());
    ASSERT_TRUE(WriteColumnWidths(file, true, {300, 160}).ok());
    EXPECT_EQ(ReadColumnWidths(ReadIniValues(file), false, current), (std::vector<int32_t>{150, 80, 60}));
    // The maximised set stores only two columns, so the third falls back to the current width of
    // 100. The false and true arguments select the normal and maximised sets.
    EXPECT_EQ(ReadColumnWidths(ReadIniValues(file), true, current), (std::vector<int32_t>{300, 160, 100}));
    EXPECT_EQ(ReadIniInteger(file, "MaximizedColumnWidths", "Column1", 0), 160);
}

TEST_F(SettingsFileTest, ARefusedWriteSaysWhichFileAndWhy)
{
    // The missing directory is never created, so the write must fail and name both the path and
    // the system's reason.
    const std::string unreachable = dir.path() + "/missing/settings.ini";
    const Status status = WriteProgramSettings(unreachable, {}, {});
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.message(),
              "Unable to write to " + unreachable + " (the file cannot be created: No such file or directory)");
}

TEST(StartOptions, MinimisedAndMaximisedExcludeEachOther)
{
    // Toggling minimised or maximised flips its own flag, and turning maximised on also clears
    // minimised.
    StartupFlags flags;
    ToggleStartMinimized(flags);
    EXPECT_TRUE(flags.StartMin);
    ToggleStartMaximized(flags);
    EXPECT_TRUE(flags.StartMax);
    EXPECT_FALSE(flags.StartMin) << "choosing maximised unchecks minimised";
    ToggleStartMaximized(flags);
    EXPECT_FALSE(flags.StartMax);
    EXPECT_FALSE(flags.StartMin);
    flags.StartMin = flags.StartMax = true; // both stored: each toggle only flips its own
    ToggleStartMinimized(flags);
    EXPECT_EQ(flags, (StartupFlags{false, false, true, false}));
}

TEST(WindowStateTraceText, NamesStateAndGeometry)
{
    // The trace writes the state as a number, and 2 is maximised, the same value the file stores
    // as WindowState.
    EXPECT_EQ(WindowStateTrace("Loading settings", WindowState::Maximized, {1, -2, 3, 4}),
              "Loading settings: WindowState=2, Left=1, Top=-2, Width=3, Height=4");
}

} // namespace
} // namespace kelvane
