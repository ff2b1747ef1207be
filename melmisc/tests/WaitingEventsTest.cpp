#include "WaitingEvents.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/utils.h>

namespace MEL_FILE_LOCAL
{

// Work started by a command that came in through another work's pumping
// (a list loaded while the catalog window fills) must still get its timers,
// paints and input: they are what shows it runs and what reaches its Cancel.
TEST(WaitingEventsTest, WorkStartedInsideAnotherWorksPumpingStillGetsItsTimers)
{
    wxGUIEventLoop loop;
    wxTimer timer;
    int ticks = 0;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
    bool nestedRan = false;
    bool outerYielding = false;
    wxTheApp->CallAfter(
        [&]
        {
            // The inner work, run by the outer work's pumping.
            wxTheApp->CallAfter(
                [&]
                {
                    nestedRan = true;
                    outerYielding = wxEventLoopBase::GetActive()->IsYielding();
                    timer.Start(20);
                    const wxStopWatch watch;
                    while (ticks < 3 && watch.Time() < 10000)
                    {
                        HandleWaitingEvents();
                        wxMilliSleep(1);
                    }
                    timer.Stop();
                });
            HandleWaitingEvents();
            loop.ScheduleExit();
        });
    loop.Run();
    ASSERT_TRUE(nestedRan);
    EXPECT_TRUE(outerYielding) << "the inner work ran inside the outer one's yield";
    EXPECT_GE(ticks, 3);
}

} // namespace MEL_FILE_LOCAL
