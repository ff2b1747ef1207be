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

} // namespace MEL_FILE_LOCAL
