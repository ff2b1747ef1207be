#pragma once

// The print preview window: the framework's preview with one more button,
// "Optionen...", which opens the print dialog on the preview's settings;
// whoever opens it hears when its print button has printed.

#include <wx/print.h>

#include <functional>

class CPrintPreview : public wxPrintPreview
{
public:
    // onPrinted is told whether the print button's job printed.
    CPrintPreview(wxPrintout* shown, wxPrintout* forPrinter, wxPrintDialogData* data,
                  std::function<void(bool)> onPrinted);
    bool Print(bool interactive) override;

private:
    std::function<void(bool)> m_onPrinted;
};

class CPrintPreviewControlBar : public wxPreviewControlBar
{
public:
    static constexpr int kOptionsId = 1194;

    CPrintPreviewControlBar(wxPrintPreviewBase* preview, wxWindow* parent, std::function<void()> onOptions);
    void CreateButtons() override;

private:
    std::function<void()> m_onOptions;
};

class CPrintPreviewFrame : public wxPreviewFrame
{
public:
    CPrintPreviewFrame(wxPrintPreview* preview, wxWindow* parent, std::function<void()> onOptions);

    wxPrintPreviewBase* GetPreview() const { return m_printPreview; }

protected:
    void CreateControlBar() override;

private:
    std::function<void()> m_onOptions;
};
