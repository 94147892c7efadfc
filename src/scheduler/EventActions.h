#pragma once

#include "library/ActiveScreensaver.h"
#include "library/ScreensaverList.h"
#include "scheduler/EventLog.h"
#include "scheduler/ScheduledEvent.h"

#include <string>
#include <vector>

namespace kelvane {

// Carries out the action of a row the scheduler runs. The program's own does it on the desktop; a dry run
// of the scheduler only takes note of it.
class EventActionPerformer
{
public:
    virtual ~EventActionPerformer() = default;
    virtual void Perform(const ScheduledEvent& row) = 0;
};

// What an event's action needs: the log, the screensaver operations, and the screensaver list (for
// closing a running screensaver of the list; none: no list to close one of). It performs a row's action
// with RunEventProcedure.
struct EventActionContext final : EventActionPerformer
{
    EventActionContext(EventLog& log, ActiveScreensaverControl& active, const ScreensaverList* screensavers = nullptr)
        : Log(log), Active(active), Screensavers(screensavers)
    {}

    void Perform(const ScheduledEvent& row) override;

    EventLog& Log;
    ActiveScreensaverControl& Active;
    const ScreensaverList* Screensavers = nullptr;
};

// Logs the call and performs the row's action: "Activate" makes its screensaver the active one, "Run"
// starts it now, each after closing a running screensaver of the list when the close command is "True".
// A screensaver file that is missing is neither started nor set, and the log says so. Any other action
// only logs. The row itself is not changed.
void RunEventProcedure(const ScheduledEvent& row, EventActionContext& context);

} // namespace kelvane
