#include "EventPump.h"

#include <gtest/gtest.h>

#include <wx/app.h>

#include <string>

namespace MEL_FILE_LOCAL {

TEST(EventPumpTest, WhatWaitsForThePumpsRunsOnceTheLastHasEndedAndItsCallerReturned)
{
    std::string order;
    CEventPump::AfterPumps([&] { order += "idle;"; });
    EXPECT_EQ(order, "idle;") << "with no pump running, at once";

    {
        CEventPump outer([&] { order += "outer stops;"; });
        {
            CEventPump inner; // work that cannot stop early
            EXPECT_TRUE(CEventPump::IsRunning());
            CEventPump::AfterPumps([&] { order += "closed;"; });
            EXPECT_EQ(order, "idle;outer stops;");
        }
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(order, "idle;outer stops;") << "the outer pump still runs";
    }
    EXPECT_FALSE(CEventPump::IsRunning());
    EXPECT_EQ(order, "idle;outer stops;") << "not from inside the pump's caller";
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(order, "idle;outer stops;closed;");
}

// A plain close waits for work that only the session's end stops (an
// import, which the stop rolls back); the session's end stops every kind.
TEST(EventPumpTest, WorkThatStopsForTheSessionsEndAloneIsWaitedForByAPlainClose)
{
    std::string stopped;
    CEventPump anyClose([&] { stopped += "fill;"; });
    CEventPump sessionEnd([&] { stopped += "import;"; }, CEventPump::EStopFor::SessionEnd);
    CEventPump::StopRunningEarly();
    EXPECT_EQ(stopped, "fill;");
    stopped.clear();
    CEventPump::StopRunningEarly(CEventPump::EStopFor::SessionEnd);
    EXPECT_EQ(stopped, "fill;import;");
}

} // namespace MEL_FILE_LOCAL
