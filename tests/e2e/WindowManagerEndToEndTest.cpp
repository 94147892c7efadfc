// The real program on an X server of the test's own, under a real window manager (openbox), which draws
// a frame around the window only once the window is mapped; some cases beside a notification area
// (trayer).
#include "TestPaths.h"
#include "e2e/ProgramProcess.h"
#include "e2e/X11Desktop.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace kelvane::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr const char* XServer = "/usr/bin/Xvfb";
constexpr const char* WindowManager = "/usr/bin/openbox";
constexpr const char* TrayProgram = "/usr/bin/trayer";

class ProgramUnderAWindowManager : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* needed : {XServer, WindowManager}) {
            if (!fs::exists(needed)) {
                GTEST_SKIP() << "needs " << needed;
            }
        }
        for (const std::string& folder : {home, dataHome, runtimeDir}) {
            fs::create_directories(folder);
        }
        fs::permissions(runtimeDir, fs::perms::owner_all, fs::perm_options::replace);
        // The server picks a free display itself and writes its number.
        server = Run(XServer, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
        ASSERT_TRUE(PollUntil([this] { return server->Stdout().find('\n') != std::string::npos; }, 30s))
            << "no X server could be started: " << server->Stderr();
        display = ":" + server->Stdout().substr(0, server->Stdout().find('\n'));
        desktop = std::make_unique<X11Desktop>(display);
        ASSERT_TRUE(desktop->Open()) << display;
        windowManager = Run(WindowManager, {"--sm-disable"});
        ASSERT_TRUE(PollUntil([this] { return desktop->HasWindowManager(); }, 30s)) << windowManager->Stderr();
    }

    void TearDown() override
    {
        // The program first, then what it runs on; the server asked to end, so that it takes its lock
        // file with it.
        program.reset();
        tray.reset();
        windowManager.reset();
        desktop.reset();
        if (server) {
            server->Signal(SIGTERM);
            server->WaitForExit(20s);
        }
    }

    std::unique_ptr<ProgramProcess> Run(const std::string& executable, std::vector<std::string> arguments)
    {
        ProgramProcess::Options options;
        options.executable = executable;
        options.arguments = std::move(arguments);
        options.outputFolder = dir.path();
        // Only this test's own server, home and data; the update check goes to a port where nothing
        // listens.
        options.setEnvironment = {{"HOME", home},
                                  {"XDG_CONFIG_HOME", home + "/.config"},
                                  {"XDG_CACHE_HOME", home + "/.cache"},
                                  {"XDG_DATA_HOME", dataHome},
                                  {"XDG_RUNTIME_DIR", runtimeDir},
                                  {"LC_ALL", "C"},
                                  {"TZ", "UTC"},
                                  {"KELVANE_UPDATE_URL", "https://127.0.0.1:1/updates/KelvaneUpdates.ver"}};
        if (!display.empty()) {
            options.setEnvironment["DISPLAY"] = display;
        }
        options.unsetEnvironment = {"QT_QPA_PLATFORM", "XAUTHORITY", "WAYLAND_DISPLAY"};
        return std::make_unique<ProgramProcess>(options);
    }

    void StartTray()
    {
        tray = Run(TrayProgram, {"--edge", "bottom", "--align", "right", "--widthtype", "pixel", "--width", "200",
                                 "--height", "32", "--SetDockType", "true"});
        ASSERT_TRUE(PollUntil([this] { return desktop->HasTray(); }, 30s)) << tray->Stderr();
    }

    // Starts the program and waits until its window shows; returns the window.
    std::optional<unsigned long> StartProgram()
    {
        program = Run(KELVANE_EXECUTABLE, {});
        std::optional<unsigned long> window;
        const bool shown = PollUntil(
            [&] {
                window = desktop->ClientWindow("Kelvane");
                return window && desktop->Shown(*window) && desktop->FrameOf(*window) != std::nullopt;
            },
            30s);
        EXPECT_TRUE(shown) << "the window shows: " << program->Stderr();
        return shown ? window : std::nullopt;
    }

    // A second start, which asks the running one to show its window, or with "/CLOSE" to end.
    void SecondStart(const std::vector<std::string>& arguments = {})
    {
        auto second = Run(KELVANE_EXECUTABLE, arguments);
        EXPECT_EQ(second->WaitForExit(20s), 0) << second->Stderr();
    }

    void Close()
    {
        SecondStart({"/CLOSE"});
        EXPECT_EQ(program->WaitForExit(30s), 0) << program->Stderr();
    }

    // Whether the window's frame comes to lie at the rectangle; where it lies is written to `frame`.
    bool FrameComesTo(unsigned long window, const ScreenRect& expected, ScreenRect& frame) const
    {
        return PollUntil(
            [&] {
                frame = desktop->FrameOf(window).value_or(ScreenRect{});
                return frame == expected;
            },
            20s);
    }

    std::string DataFolder() const { return dataHome + "/Quillfen/Kelvane/"; }

    void WriteSettings(const std::string& text) const
    {
        fs::create_directories(DataFolder());
        std::ofstream(DataFolder() + "settings.ini", std::ios::binary) << text;
    }

    // The placement stored in the settings file.
    ScreenRect StoredPlacement() const
    {
        std::ifstream in(DataFolder() + "settings.ini", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto value = [&](const std::string& key) {
            const size_t at = text.find("\n" + key + "=", text.find("[PosSave]"));
            return at == std::string::npos ? -99999 : std::stoi(text.substr(at + key.size() + 2));
        };
        return {value("Left"), value("Top"), value("Width"), value("Height")};
    }

    TempDir dir;
    std::string home = dir.path() + "/home";
    std::string dataHome = dir.path() + "/data";
    std::string runtimeDir = dir.path() + "/runtime";
    std::string display;
    std::unique_ptr<ProgramProcess> server;
    std::unique_ptr<X11Desktop> desktop;
    std::unique_ptr<ProgramProcess> windowManager;
    std::unique_ptr<ProgramProcess> tray;
    std::unique_ptr<ProgramProcess> program;
};

std::string Placement(const ScreenRect& frame, int state = 0)
{
    return "[PosSave]\r\nWindowState=" + std::to_string(state) + "\r\nLeft=" + std::to_string(frame.Left) +
           "\r\nTop=" + std::to_string(frame.Top) + "\r\nWidth=" + std::to_string(frame.Width) +
           "\r\nHeight=" + std::to_string(frame.Height) + "\r\n";
}

// The stored placement is the whole frame, title bar included, as the Windows build stores it: each start
// opens the frame there, and each exit stores it unchanged, however often the program is started.
TEST_F(ProgramUnderAWindowManager, TheFrameStaysWhereItWasThroughRestarts)
{
    const ScreenRect screen = desktop->Screen();
    ASSERT_EQ(screen, (ScreenRect{0, 0, 1280, 1024})) << "the screen this test means";
    const ScreenRect placed = {200, 150, 900, 700};
    const struct
    {
        const char* what;
        std::string settings;
        ScreenRect frame;
    } cases[] = {
        {"a first start: the default frame, centred", "", {(1280 - 1024) / 2, (1024 - 780) / 2, 1024, 780}},
        {"a stored placement", Placement(placed), placed},
    };
    for (const auto& c : cases) {
        fs::remove_all(DataFolder());
        WriteSettings(c.settings);
        for (int run = 1; run <= 3; ++run) {
            const auto window = StartProgram();
            ASSERT_TRUE(window) << c.what;
            ScreenRect frame;
            EXPECT_TRUE(FrameComesTo(*window, c.frame, frame))
                << c.what << ", start " << run << ": the frame lies at " << Text(frame) << ", not at " << Text(c.frame);
            Close();
            EXPECT_EQ(StoredPlacement(), c.frame) << c.what << ", start " << run;
        }
    }
}

// A start maximised leaves the stored placement as it was, and the restore button brings the frame to it.
TEST_F(ProgramUnderAWindowManager, AMaximisedStartKeepsThePlacementToComeBackTo)
{
    const ScreenRect placed = {200, 150, 900, 700};
    WriteSettings(Placement(placed, 2));
    for (int run = 1; run <= 2; ++run) {
        ASSERT_TRUE(StartProgram());
        Close();
        EXPECT_EQ(StoredPlacement(), placed) << "start " << run;
    }
    const auto window = StartProgram();
    ASSERT_TRUE(window);
    ScreenRect frame;
    ASSERT_TRUE(FrameComesTo(*window, desktop->Screen(), frame)) << "maximised: " << Text(frame);
    desktop->Unmaximize(*window);
    EXPECT_TRUE(FrameComesTo(*window, placed, frame)) << "restored to " << Text(frame);
    Close();
    EXPECT_EQ(StoredPlacement(), placed);
}

// A second start brings the window back however it went away: minimised to the taskbar, with or without
// a notification area, or hidden to the tray; and at the frame it had.
TEST_F(ProgramUnderAWindowManager, ASecondStartBringsTheWindowBackWhereverItWent)
{
    const bool canTray = fs::exists(TrayProgram);
    const ScreenRect placed = {200, 150, 900, 700};
    const struct
    {
        const char* what;
        bool tray;
        bool byClose; // the title bar's close: to the tray, or minimised where there is none
    } cases[] = {
        {"minimised, no tray", false, false},
        {"closed, no tray: minimised", false, true},
        {"minimised beside a tray", true, false},
        {"closed to the tray", true, true},
    };
    for (const auto& c : cases) {
        if (c.tray && !canTray) {
            std::cerr << "Skipped \"" << c.what << "\": needs " << TrayProgram << "\n";
            continue;
        }
        if (c.tray && !tray) {
            ASSERT_NO_FATAL_FAILURE(StartTray());
        }
        WriteSettings(Placement(placed));
        const auto window = StartProgram();
        ASSERT_TRUE(window) << c.what;
        ScreenRect frame;
        ASSERT_TRUE(FrameComesTo(*window, placed, frame)) << c.what << ": at " << Text(frame);
        if (c.byClose) {
            desktop->RequestClose(*window);
        } else {
            desktop->Iconify(*window);
        }
        ASSERT_TRUE(PollUntil([&] { return !desktop->Shown(*window); }, 20s)) << c.what << ": gone from the screen";
        EXPECT_TRUE(program->Running()) << c.what;

        SecondStart();
        EXPECT_TRUE(PollUntil([&] { return desktop->Shown(*window); }, 20s)) << c.what << ": back on the screen";
        EXPECT_TRUE(FrameComesTo(*window, placed, frame)) << c.what << ": back at " << Text(frame);
        Close();
    }
}

} // namespace
} // namespace kelvane::test
