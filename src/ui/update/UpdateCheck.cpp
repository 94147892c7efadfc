/*
 * Checks for a newer version on a timer. The timer first fires FirstCheckMs after the window
 * shows. If "Update Notifications" is checked, its handler starts a background download and stops
 * the timer. The answer arrives through a callback guarded by a weak token. Completion rearms the
 * timer for DailyCheckMs and then posts status text or opens a popup. Toggling the item drops any
 * waiting answer and restarts the short wait.
 */
#include "ui/update/UpdateCheck.h"

#include "common/AppIdentity.h"
#include "platform/qt/QtText.h"
#include "ui/QtTickSource.h"
#include "ui/ShownText.h"

#include <QAction>
#include <QLabel>

#include <algorithm>

namespace kelvane::ui {

UpdateCheck::UpdateCheck(const UpdateContext& context, WindowParts window)
    : m_context(context), m_window(std::move(window)),
      m_timer(context.MakeTimer ? context.MakeTimer() : std::make_unique<QtTickSource>())
{
    m_timer->SetInterval(FirstCheckMs);
    m_timer->SetHandler([this] { UpdateTimerTimer(); });
    connect(m_window.UpdateNotifications, &QAction::triggered, this, &UpdateCheck::UpdateNotifyClick);
}

UpdateCheck::~UpdateCheck()
{
    // The timer goes first, before the token and popups its handler path uses, which would
    // otherwise be destroyed earlier.
    m_timer.reset();
}

void UpdateCheck::FormShow()
{
    // While a check waits, CheckCompleted starts the timer, so starting it here would give two
    // runs.
    if (!m_timer->IsRunning() && !IsChecking()) {
        m_timer->Start();
    }
}

void UpdateCheck::UpdateTimerTimer()
{
    m_window.Debug("Update Timer executed at:" + m_window.NowText());
    m_timer->Stop();
    // With the item unchecked the timer stays stopped until UpdateNotifyClick turns it on again.
    if (!m_window.UpdateNotifications->isChecked()) {
        return;
    }
    // A fresh token for each check. The callback keeps only a weak pointer, so resetting m_pending
    // makes a late answer be dropped.
    m_pending = std::make_shared<int>(0);
    CheckForUpdate(m_context.Http, m_context.Address, ProgramVersion,
                   [this, token = std::weak_ptr<int>(m_pending)](const UpdateCheckResult& result) {
                       if (!token.expired()) {
                           CheckCompleted(result);
                       }
                   });
}

void UpdateCheck::CheckCompleted(const UpdateCheckResult& result)
{
    m_pending.reset();
    // First, so that the next day's check is due whatever showing the result does.
    m_timer->SetInterval(DailyCheckMs);
    m_timer->Start();
    if (!result.Available) {
        m_window.ShowMessage(platform::FromUtf8(UpdateStatusText(result)));
        return;
    }
    // Popups that have finished fading out are released; one still fading stays until a later
    // answer.
    std::erase_if(m_popups, [](const std::unique_ptr<TfrmNotification>& popup) {
        return popup->IsClosing() && !popup->isVisible();
    });
    m_popups.push_back(TfrmNotification::ShowNotification({m_context.Browser, m_context.MakeTimer},
                                                          QStringLiteral("UPDATE AVAILABLE"), ShownText(result.Message),
                                                          PopupTimeoutSeconds, result.DownloadAddress));
}

void UpdateCheck::UpdateNotifyClick()
{
    const bool on = m_window.UpdateNotifications->isChecked();
    m_window.SetUpdatesNotify(on);
    // A check still waiting for its answer was asked for under the old choice.
    m_pending.reset();
    // Either way, the next check after turning the item on waits FirstCheckMs, not a day.
    m_timer->SetInterval(FirstCheckMs);
    if (on) {
        m_timer->Start();
    } else {
        m_timer->Stop();
    }
}

} // namespace kelvane::ui
