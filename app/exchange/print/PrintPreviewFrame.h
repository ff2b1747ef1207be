#pragma once

// The print preview window: the framework's preview with one more button,
// "Optionen...", which opens the print dialog on the preview's settings.

#include <wx/print.h>

#include <functional>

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
