/*
 * Shows six check boxes with OK and Cancel, each validated against the m_bFields slot at the same
 * index. wxDialog's standard transfer fills the boxes when shown and reads them back on OK.
 */
#include "shell/options/OptionsCDArchiveFieldsDlg.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

COptionsCDArchiveFieldsDlg::COptionsCDArchiveFieldsDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Felder")
{
    // The loop below indexes labels, kBoxes and m_bFields with the same i, so the three must stay
    // in the same order.
    static const char* const labels[] = {"&Kategorie", "&Medium", "&CD-Kommentar", "&BPM", "&Lied-Kommentar",
                                         "Lied&text"};
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY,
                              wxString::FromUTF8("Folgende Felder können zusätzlich zu den Standardfeldern aus dem "
                                                 "CD-Archiv übernommen werden:")),
             0, wxALL, 8);
    for (std::size_t i = 0; i < kBoxes.size(); ++i)
        top->Add(new wxCheckBox(this, kBoxes[i], wxString::FromUTF8(labels[i]), wxDefaultPosition, wxDefaultSize, 0,
                                wxGenericValidator(&m_bFields[i])),
                 0, wxLEFT | wxRIGHT | wxTOP, 8);
    // The standard OK id makes wxDialog validate and transfer the values before closing with
    // wxID_OK.
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}
