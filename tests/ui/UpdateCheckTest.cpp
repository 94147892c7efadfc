/*
 * Tests the main window's update check using a fake HTTP getter and a fake tick source, so nothing
 * waits for real time or the network. Each test builds a window bound to the version file address,
 * shows it, and moves the update timer by hand. It then answers the pending request and checks the
 * popup, the status bar's third panel, the timer's interval and the stored setting. The version
 * file is three CRLF-ended lines: the version, the download link and the message. Newer announces
 * a later version, and Same leaves the window reporting that no update is available.
 */
#include "settings/fileFunc.h"
#include "support/FakeHttpGet.h"
#include "ui/UpdateWindowFixture.h"

#include <QLabel>

namespace kelvane::ui {
namespace {

// Every request is expected at this address, which Create passes to the fixture along with the
// shared fake getter.
constexpr const char* VersionFile = "https://updates.example/updates/KelvaneUpdates.ver";
// Version, link and message each end in CRLF; one more CRLF after the message makes a fourth,
// empty line, which the status bar test expects the check to refuse.
constexpr const char* Newer = "1.02\r\nhttps://www.quillfen.example/download\r\nKelvane 1.02 is available\r\n";
constexpr const char* Same = "1.01\r\nhttps://www.quillfen.example/download\r\nKelvane 1.01\r\n";

class UpdateCheckTest : public test::UpdateWindowFixture
{
protected:
    // Every window a test makes is wired to the same fake, so its list of requests and its pending
    // answer are shared by them.
    std::unique_ptr<test::TestWindow> Create() { return UpdateWindowFixture::Create(http, VersionFile); }

    // Records each request and lets the test answer it later; the effects of Answer are checked on
    // the very next line, so the reply is delivered before Answer returns.
    test::FakeHttpGet http;
};

TEST_F(UpdateCheckTest, TheFirstCheckComesFiveSecondsAfterTheWindowIsShownThenDaily)
{
    auto window = Create();
    // The window's own update timer, reached through the fixture as a fake that only moves when
    // Advance is called.
    test::FakeTickSource& timer = UpdateTimer(*window);
    EXPECT_FALSE(timer.IsRunning()) << "nothing is checked before the window is shown";
    window->ShowAtStart();
    EXPECT_TRUE(timer.IsRunning());
    // The first delay is 5000 ms; once an answer has come it becomes 86400000 ms, one day (24 ×
    // 3600 × 1000).
    EXPECT_EQ(timer.Interval(), 5000);

    // 4999 ms is one short of the delay, so no request may have gone out yet; the next 1 ms makes
    // exactly 5000.
    timer.Advance(4999);
    EXPECT_TRUE(http.requests.empty());
    timer.Advance(1);
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(http.requests[0].Address, VersionFile);
    // rfind with position 0 can only match at the start, so this tests that the last trace line
    // begins with the prefix.
    EXPECT_EQ(debug.lines.back().rfind("Update Timer executed at:", 0), 0u) << debug.lines.back();
    EXPECT_NE(debug.lines.back().find("2024"), std::string::npos) << debug.lines.back();
    // The window goes on while the answer is on its way.
    EXPECT_TRUE(window->Updates()->IsChecking());
    // The timer stays stopped while the request is pending, so no second check can start before
    // the answer.
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_TRUE(Popups(*window).empty());

    // A 200 answer with a newer version ends the check, opens one popup and restarts the timer at
    // the daily interval.
    http.Answer(200, Newer);
    EXPECT_FALSE(window->Updates()->IsChecking());
    ASSERT_EQ(Popups(*window).size(), 1u);
    const TfrmNotification& popup = *Popups(*window)[0];
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.lblTitle()->text(), QStringLiteral("UPDATE AVAILABLE"));
    EXPECT_EQ(popup.lblMessage()->text(), QStringLiteral("Kelvane 1.02 is available"));
    EXPECT_EQ(popup.URL(), "https://www.quillfen.example/download");
    // The popup closes itself after 20000 ms and then fades for 500 ms, the two advances below.
    EXPECT_EQ(popup.tmrAutoClose().Interval(), 20000);
    EXPECT_NE(window->StatusPanelText(2), QStringLiteral("No update available"));
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.Interval(), 86400000);

    // The popup has long closed itself when the next day's notice comes.
    Fake(popup.tmrAutoClose()).Advance(20000);
    // Only after the fade does the popup stop being visible.
    Fake(popup.FadeTimer()).Advance(500);
    EXPECT_FALSE(popup.isVisible());
    // One ms short of a day: still only the first request.
    timer.Advance(86400000 - 1);
    EXPECT_EQ(http.requests.size(), 1u);
    timer.Advance(1);
    ASSERT_EQ(http.requests.size(), 2u);
    http.Answer(200, Newer);
    // The size stays 1 because the closed popup is dropped before the new one is added.
    ASSERT_EQ(Popups(*window).size(), 1u) << "the closed popup is released, the new one shown";
    EXPECT_TRUE(Popups(*window)[0]->isVisible());
    EXPECT_TRUE(messages.errors.isEmpty());
}

// The message comes from a file on the network: a direction control in it shows, rather than turning
// the text around ("\u202Eevil" would read "live").
TEST_F(UpdateCheckTest, DirectionControlsInTheMessageShowAsCodePoints)
{
    auto window = Create();
    window->ShowAtStart();
    UpdateTimer(*window).Advance(5000);
    // The message line starts with the right-to-left override control; the label must show it as
    // the text <U+202E> and keep the letters in their stored order.
    http.Answer(200, "1.02\r\nhttps://www.quillfen.example/download\r\n\u202Eevil\r\n");
    ASSERT_EQ(Popups(*window).size(), 1u);
    EXPECT_EQ(Popups(*window)[0]->lblMessage()->text(), QStringLiteral("<U+202E>evil"));
}

// Nothing announced: the status bar says whether the check found nothing or could not tell.
TEST_F(UpdateCheckTest, NoNewerVersionOnlyWritesTheStatusBar)
{
    using Outcome = platform::HttpResponse::Outcome;
    // Each pair is a response and the exact status panel text it must leave; a body with a fourth
    // line, a 404 with a valid body, no answer and a body over 64 KiB all count as failures.
    const std::pair<platform::HttpResponse, const char*> answers[] = {
        {{Outcome::Answered, 200, Same}, "No update available"},
        {{Outcome::Answered, 200, std::string(Newer) + "\r\n"},
         "Update check failed: the version file does not hold three lines"},
        {{Outcome::Answered, 404, Newer}, "Update check failed: the update server answered 404"},
        {{Outcome::Failed, 0, ""}, "Update check failed: no answer from the update server"},
        {{Outcome::BodyTooLarge, 200, ""}, "Update check failed: the version file is larger than 64 KiB"},
    };
    // Each case gets a fresh window, shown and ticked to its first check, so no case sees
    // another's window state.
    for (const auto& [answer, said] : answers) {
        auto window = Create();
        window->ShowAtStart();
        UpdateTimer(*window).Advance(5000);
        http.Answer(answer);
        EXPECT_EQ(window->StatusPanelText(2), QString::fromUtf8(said)) << answer.Body;
        EXPECT_TRUE(Popups(*window).empty());
        EXPECT_TRUE(messages.errors.isEmpty());
        // Whatever the outcome, the next check is set a day later rather than retried at 5000 ms.
        EXPECT_TRUE(UpdateTimer(*window).IsRunning());
        EXPECT_EQ(UpdateTimer(*window).Interval(), 86400000);
    }
}

TEST_F(UpdateCheckTest, UncheckingStopsTheChecksAndCheckingAgainChecksFiveSecondsLater)
{
    auto window = Create();
    window->ShowAtStart();
    test::FakeTickSource& timer = UpdateTimer(*window);
    // The menu item drives both the UpdatesNotify setting and the update timer.
    QAction* item = window->Menus().UpdateNotifications;
    ASSERT_TRUE(item->isChecked());

    // Unchecking writes the setting false and stops the timer at once.
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(window->Data().Settings().UpdatesNotify);
    EXPECT_FALSE(timer.IsRunning());
    // A whole day passes without a request, since a stopped fake timer does not fire.
    timer.Advance(86400000);
    EXPECT_TRUE(http.requests.empty());

    // Showing the window again runs the timer, but its tick finds the item unchecked and stops it.
    window->hide();
    window->show();
    EXPECT_TRUE(timer.IsRunning());
    timer.Advance(5000);
    EXPECT_TRUE(http.requests.empty());
    EXPECT_FALSE(timer.IsRunning());

    // Checking again restarts at the short 5000 ms delay, not a day.
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(window->Data().Settings().UpdatesNotify);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.Interval(), 5000);
    timer.Advance(5000);
    EXPECT_EQ(http.requests.size(), 1u);
}

TEST_F(UpdateCheckTest, TheItemStartsFromTheSettingAndIsWrittenBackAtExit)
{
    // Stored false before the window exists, so the item starts unchecked and the first tick sends
    // nothing.
    ASSERT_TRUE(WriteIniBool(dataFolder + "settings.ini", "Settings", "UpdatesNotify", false));
    auto window = Create();
    EXPECT_FALSE(window->Menus().UpdateNotifications->isChecked());
    window->ShowAtStart();
    UpdateTimer(*window).Advance(5000);
    EXPECT_TRUE(http.requests.empty());

    window->Menus().UpdateNotifications->trigger();
    // Toggling a different option must not flip this item back.
    window->Menus().MinimizetoSystemTray1->trigger(); // another option's toggle leaves the item alone
    EXPECT_TRUE(window->Menus().UpdateNotifications->isChecked());
    window->Exit1Click();
    // The default passed is false, so a missing key would fail the check; true can only come from
    // the exit's write.
    EXPECT_TRUE(ReadIniBool(dataFolder + "settings.ini", "Settings", "UpdatesNotify", false));
}

TEST_F(UpdateCheckTest, AChoiceMadeWhileTheAnswerIsOnItsWayWins)
{
    auto window = Create();
    window->ShowAtStart();
    test::FakeTickSource& timer = UpdateTimer(*window);
    timer.Advance(5000);
    // A request is now pending and the timer is stopped.
    ASSERT_TRUE(window->Updates()->IsChecking());

    // Showing the window again starts no second check beside the first.
    window->hide();
    // Showing the window again while the request is pending must not restart the timer.
    window->show();
    EXPECT_FALSE(timer.IsRunning());

    // Unchecked meanwhile: the late answer shows nothing and starts no timer.
    window->Menus().UpdateNotifications->trigger();
    http.Answer(200, Newer);
    EXPECT_TRUE(Popups(*window).empty());
    EXPECT_NE(window->StatusPanelText(2), QStringLiteral("No update available"));
    EXPECT_FALSE(timer.IsRunning());
}

TEST_F(UpdateCheckTest, AWindowClosedWhileTheAnswerIsOnItsWayIgnoresIt)
{
    auto window = Create();
    window->ShowAtStart();
    UpdateTimer(*window).Advance(5000);
    // Destroying the window leaves the fake holding a pending request whose answer must find no
    // receiver.
    window.reset();
    http.Answer(200, Newer); // must not reach the window that is gone
    // Passing only means that the late answer reached nothing and did not crash.
    SUCCEED();
}

} // namespace
} // namespace kelvane::ui
