#pragma once

// A text edit that completes an artist name from the catalog while the user
// types: after each typed character the rest of the first matching name is
// filled in and selected, so typing on replaces it.

#include <wx/textctrl.h>

class CDataBase;

class CEditArtist : public wxTextCtrl
{
public:
    CEditArtist(wxWindow* parent, wxWindowID id, const wxSize& size = wxDefaultSize);

    // The catalog whose artists complete the text; none: no completion.
    void SetDataBase(CDataBase* db) { m_pDataBase = db; }

private:
    void OnChar(wxKeyEvent& event);
    void Complete();

    CDataBase* m_pDataBase = nullptr;
};
