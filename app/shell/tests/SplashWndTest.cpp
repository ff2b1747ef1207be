/*
 * Tests the splash window through its static calls. While disabled, ShowSplashWindow creates
 * nothing. Once enabled, it creates a single 400 by 247 window that stays on top; a second call
 * returns that same window. After a main window is shown, the splash window removes itself once
 * its timer fires, which happens only while events are processed.
 */
#include "shell/SplashWnd.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <chrono>
#include <thread>

namespace MEL_FILE_LOCAL {

namespace
{
TEST(SplashWndTest, ShownOnceWhenEnabledAboveTheMainWindowUntilItsTimeIsUp)
{
    // Starts disabled, so the enable flag is shown to be the only thing that lets the window
    // appear.
    CSplashScreenWnd::EnableSplashWindow(false);
    CSplashScreenWnd::ShowSplashWindow(nullptr);
    EXPECT_EQ(CSplashScreenWnd::GetSplashWindow(), nullptr);

    CSplashScreenWnd::EnableSplashWindow(true);
    CSplashScreenWnd::ShowSplashWindow(nullptr);
    CSplashScreenWnd* splash = CSplashScreenWnd::GetSplashWindow();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->IsShown());
    EXPECT_EQ(splash->GetSize(), wxSize(400, 247));
    EXPECT_TRUE(splash->HasFlag(wxSTAY_ON_TOP));
    CSplashScreenWnd::ShowSplashWindow(nullptr);
    EXPECT_EQ(CSplashScreenWnd::GetSplashWindow(), splash);

    auto* main = new wxFrame(nullptr, wxID_ANY, "main");
    main->Show();
    // It goes by itself once its timer has fired.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // wxYield delivers the timer event. The 30-second limit ends the loop if the window never
    // goes.
    while (CSplashScreenWnd::GetSplashWindow() && std::chrono::steady_clock::now() < limit)
    {
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(CSplashScreenWnd::GetSplashWindow(), nullptr);
    // Disabled again, so later tests get no splash window.
    CSplashScreenWnd::EnableSplashWindow(false);
    main->Destroy();
}
} // namespace

}  // namespace MEL_FILE_LOCAL
