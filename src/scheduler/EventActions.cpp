/*
 * Turns a scheduled row into a screensaver action. Perform hands the row to RunEventProcedure,
 * which logs the call, may first close a running screensaver and then activates or runs the row's
 * screensaver.
 */
#include "scheduler/EventActions.h"

namespace kelvane {

void EventActionContext::Perform(const ScheduledEvent& row)
{
    RunEventProcedure(row, *this);
}

void RunEventProcedure(const ScheduledEvent& row, EventActionContext& context)
{
    context.Log.AddLogLine("Event Procedure Called for " + row.Name());
    const bool activate = row.Action() == "Activate";
    if (!activate && row.Action() != "Run") {
        return;
    }
    if (row.CloseCommand() == "True") {
        // With no list attached, the close is still asked for, with an empty list of paths.
        context.Active.CloseRunningScreensaver(context.Screensavers ? context.Screensavers->Paths()
                                                                    : std::vector<std::string>{});
    }
    const bool done = activate ? context.Active.ActivateScreensaver(row.Screensaver())
                               : context.Active.RunScreensaverFile(row.Screensaver());
    if (!done) {
        context.Log.AddLogLine(MissingScreensaverText(row.Screensaver()));
    }
}

} // namespace kelvane
