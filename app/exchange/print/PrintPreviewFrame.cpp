/*
 * Adds two things to the framework's print preview. CPrintPreview hands the result of each
 * print-button job to its callback. CPrintPreviewFrame overrides CreateControlBar so that the
 * framework builds a CPrintPreviewControlBar instead of the default bar, and passes the frame's
 * options callback on to it. That bar adds an options button after the standard buttons, and the
 * button calls that callback.
 */
#include "exchange/print/PrintPreviewFrame.h"

#include <wx/button.h>
#include <wx/sizer.h>

CPrintPreview::CPrintPreview(wxPrintout* shown, wxPrintout* forPrinter, wxPrintDialogData* data,
                             std::function<void(bool)> onPrinted)
    : wxPrintPreview(shown, forPrinter, data), m_onPrinted(std::move(onPrinted))
{
}

bool CPrintPreview::Print(bool interactive)
{
    // The base class runs the job; its result goes unchanged to both the callback and the caller.
    const bool printed = wxPrintPreview::Print(interactive);
    // An empty callback is allowed; then the result only goes back to the caller.
    if (m_onPrinted)
        m_onPrinted(printed);
    return printed;
}

// wxPREVIEW_PRINT adds the print button to the default navigation and zoom set, so the bar offers
// printing.
CPrintPreviewControlBar::CPrintPreviewControlBar(wxPrintPreviewBase* preview, wxWindow* parent,
                                                 std::function<void()> onOptions)
    : wxPreviewControlBar(preview, wxPREVIEW_DEFAULT | wxPREVIEW_PRINT, parent), m_onOptions(std::move(onOptions))
{
}

void CPrintPreviewControlBar::CreateButtons()
{
    // The standard buttons are created first, so the options button lands after them in the same
    // sizer.
    wxPreviewControlBar::CreateButtons();
    auto* options = new wxButton(this, kOptionsId, "&Optionen...");
    // Without a sizer the button is still created and bound, but it is not placed.
    if (wxSizer* sizer = GetSizer())
    {
        sizer->Add(options, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 5);
        // Lays the bar out again so the added button gets its place next to the others.
        sizer->Layout();
    }
    options->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (m_onOptions)
            m_onOptions();
    });
}

CPrintPreviewFrame::CPrintPreviewFrame(wxPrintPreview* preview, wxWindow* parent, std::function<void()> onOptions)
    : wxPreviewFrame(preview, parent, "Seitenansicht", wxDefaultPosition, wxSize(900, 1000)),
      m_onOptions(std::move(onOptions))
{
}

void CPrintPreviewFrame::CreateControlBar()
{
    // The bar gets a copy of the frame's options callback and the preview the frame was built
    // with.
    m_controlBar = new CPrintPreviewControlBar(m_printPreview, this, m_onOptions);
    m_controlBar->CreateButtons();
}
