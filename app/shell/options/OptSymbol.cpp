/*
 * Builds the symbol page with one check box per entry of COptSymbolModel::Parts, each validated
 * against the m_Shown slot at the same index, plus the task bar box. StoreValues writes through
 * the model, which turns the boxes back into a bit mask.
 */
#include "shell/options/OptSymbol.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/valgen.h>

COptSymbol::COptSymbol(wxWindow* parent, const SOptionsHost& host) : COptionsPage(parent, 134, host)
{
    if (host.config)
        m_model.Load(*host.config);

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* parts = new wxStaticBoxSizer(wxVERTICAL, this, "Als Symbol zeige...");
    // The loop index ties each box to m_Shown[i] and so to Parts()[i].bit. Reordering the table
    // moves boxes on screen but keeps each label with its bit.
    for (std::size_t i = 0; i < COptSymbolModel::Parts().size(); ++i)
    {
        const COptSymbolModel::SPart& part = COptSymbolModel::Parts()[i];
        parts->Add(new wxCheckBox(parts->GetStaticBox(), part.controlId, wxString::FromUTF8(part.label),
                                  wxDefaultPosition, wxDefaultSize, 0, wxGenericValidator(&m_model.m_Shown[i])),
                   0, wxALL, 3);
    }
    top->Add(parts, 0, wxEXPAND | wxALL, 4);
    // This box lies outside the group and binds straight to m_SymbolInTaskbar.
    top->Add(new wxCheckBox(this, kInTaskbar, "Kleines Symbol immer in der Windows Task-Leiste einblenden",
                            wxDefaultPosition, wxDefaultSize, 0, wxGenericValidator(&m_model.m_SymbolInTaskbar)),
             0, wxALL, 4);
    SetSizer(top);
}

void COptSymbol::StoreValues(CConfig& config)
{
    m_model.Store(config);
}
