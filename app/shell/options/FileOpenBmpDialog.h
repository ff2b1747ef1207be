#pragma once

// The file dialog for pictures: the desktop's file dialog with a preview of
// the selected picture beside it. A check box switches the preview on and off;
// its state is kept in the global value "BMPPreview".

#include "Picture.h"

#include <wx/filedlg.h>
#include <wx/panel.h>

class wxCheckBox;

// The preview beside the file list: label, picture area and check box.
class CPicturePreviewPanel : public wxPanel
{
public:
    enum
    {
        kPreviewArea = 1171,
        kPreviewCheck = 1267,
    };

    CPicturePreviewPanel(wxWindow* parent, bool preview);

    // Shows the picture of path (nothing for a folder, a missing file or one
    // that is no picture); with the preview off nothing is loaded.
    void ShowFile(const wxString& path);
    bool IsPreviewOn() const { return m_bPreview; }
    // Whether a picture is shown now.
    bool HasPicture() const { return m_bLoaded; }
    // The area the picture is drawn into: the frame's inside less 2 pixels on
    // each side, less one more on the right and at the bottom.
    static wxRect PictureRect(const wxSize& areaSize);

private:
    void OnCheck(wxCommandEvent& event);
    void OnPaintArea(wxPaintEvent& event);

    bool m_bPreview;
    bool m_bLoaded = false;
    wxString m_strPath;
    CPicture m_picture;
    wxWindow* m_pArea = nullptr;
    wxCheckBox* m_pCheck = nullptr;
};

class CFileOpenBmpDialog : public wxFileDialog
{
public:
    static const char* const kPreviewValue;

    // Filter in the string table's form ("text|pattern|...||"); the default
    // extension is added to a chosen name that has none.
    CFileOpenBmpDialog(bool open, const wxString& defaultExtension, const wxString& fileName, long style,
                       const wxString& filter, wxWindow* parent);

    wxString GetPathName() const;

    bool m_bPreview;

    // The filter in wx's form: the table's trailing "||" dropped.
    static wxString WxFilter(const wxString& filter);

private:
    static wxWindow* CreatePreview(wxWindow* parent);
    void OnUpdatePreview(wxUpdateUIEvent& event);

    wxString m_strDefaultExtension;
    wxString m_strShown;
};
