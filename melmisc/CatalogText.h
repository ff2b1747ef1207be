#pragma once

// Helpers of the dialogs that show and edit catalog records: name captions by
// the sampler rule, the sampler choice, user-field captions, toolbar button
// records and quoting for the catalog's SQL.

#include <wx/string.h>

class wxItemContainer;
class wxWindow;

// Captions of a CD's two name labels: "Artist:" and "Title:", or "Title 1:" and
// "Title 2:" for a sampler without the sampler text (setting SamplerUseText).
// The first label is disabled exactly for a sampler with the sampler text.
void SetCDTitleText(bool sampler, wxWindow* first, wxWindow* second);
// Adds "No" (a normal CD, index 0) and "Yes" (a sampler, index 1).
void FillCDSamplerComboBox(wxItemContainer* box);
// "name:" on the label of a named user field; "<undefined>" and disabled label
// (and edit, when given) for a field without a name. Nothing is enabled again.
void SetUserFieldControlText(wxWindow* label, wxWindow* edit, const wxString& name);

// One button of a toolbar's button table.
struct SToolBarButton
{
    enum EState : unsigned char
    {
        kEnabled = 0x04,
        kWrap = 0x20,
    };
    enum EStyle : unsigned char
    {
        kButton = 0x00,
        kSeparator = 0x01,
    };
    int bitmap = 0;
    int command = 0;
    unsigned char state = 0;
    unsigned char style = 0;
};
// Clears the record and sets bitmap and command; enabled button, or, with
// separator, an enabled separator that wraps the line.
void FillButtonStruct(SToolBarButton* button, int bitmap, int command, bool separator);

// Doubles every double quote, so that the text can stand inside a double-quoted
// SQL literal. The catalog library itself binds values rather than quoting.
void SqlPrepare(wxString& text);
