/*
 * Builds a frame of rows, each with a stretching spin control or spin button beside a button,
 * after calling KeepSpinButtonsAtTheirMinimumSize. It then narrows the frame step by step. After
 * each resize it pumps events and checks that every visible spin widget is allocated at least
 * GTK's preferred minimum width. GTK messages are collected for the whole run and each one is
 * reported as a failure.
 */
#include "SpinButtonSize.h"
#include "GtkComplaints.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/utils.h>

#include <cstring>
#include <string>
#include <vector>

namespace MEL_FILE_LOCAL {

namespace
{
int MinimumWidth(wxWindow* control)
{
    int minimum = 0;
    // Only the minimum width is requested; the natural width is not needed.
    gtk_widget_get_preferred_width(control->GetHandle(), &minimum, nullptr);
    return minimum;
}
} // namespace

// Spin controls that stretch beside a button, in a window far narrower than
// its content (as a window's first layout or a narrow pane): each keeps its
// minimum width on the screen, and GTK has nothing to complain about.
TEST(SpinButtonSize, AWindowNarrowerThanItsContentLeavesEverySpinButtonItsMinimumWidth)
{
    KeepSpinButtonsAtTheirMinimumSize();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "spin");
    auto* panel = new wxPanel(frame);
    auto* rows = new wxBoxSizer(wxVERTICAL);
    std::vector<wxWindow*> spins;
    for (int max : {199, 65535})
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        auto* spin = new wxSpinCtrl(panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, max);
        // Proportion 1 makes the spin widget take the row's leftover space, so it is the one
        // squeezed as the frame narrows.
        row->Add(spin, 1);
        row->Add(new wxButton(panel, wxID_ANY, "..."));
        rows->Add(row, 0, wxEXPAND);
        spins.push_back(spin);
    }
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* spinButton = new wxSpinButton(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_HORIZONTAL);
    row->Add(spinButton, 1);
    row->Add(new wxButton(panel, wxID_ANY, "..."));
    rows->Add(row, 0, wxEXPAND);
    spins.push_back(spinButton);
    panel->SetSizer(rows);
    // Collects GTK messages from here on; Take at the end hands them back.
    CGtkComplaints complaints(true);
    frame->Show();
    for (int width : {300, 100, 60})
    {
        frame->SetSize(width, 150);
        panel->Layout();
        // Several rounds of yielding and sleeping let GTK handle the resize and allocate sizes
        // before they are measured.
        for (int i = 0; i < 5; ++i)
        {
            wxYield();
            wxMilliSleep(10);
        }
        for (wxWindow* spin : spins)
        {
            // Widgets that GTK has made child-invisible are skipped; only the visible ones must
            // keep their minimum width.
            if (!gtk_widget_get_child_visible(spin->GetHandle()))
                continue;
            EXPECT_GE(gtk_widget_get_allocated_width(spin->GetHandle()), MinimumWidth(spin)) << "window width " << width;
        }
    }
    for (const std::string& message : complaints.Take())
        ADD_FAILURE() << message;
    frame->Destroy();
}

}  // namespace MEL_FILE_LOCAL
