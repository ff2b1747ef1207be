/*
 * Shows a dialog for choosing how MP3 compression is done: three radio buttons (the LAME library,
 * the Blade library, or an external program), preselected from the stored
 * "ExternalCompressionType" value. Two more buttons open the library settings or the program
 * settings as modal dialogs. On OK, the id of the checked radio is written back to that value, and
 * the event is passed on so the default OK handling closes the dialog. The radio control ids are
 * themselves the stored values, so the ids and the stored numbers must stay the same.
 */
#include "ExternalCompression.h"

#include "BladeDLLOptions.h"
#include "Config.h"
#include "ExternalRecordOptions.h"
#include "TrackCompressor.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

namespace
{
constexpr int kLibraryOptionsId = 109;
constexpr int kProgramOptionsId = 1418;
const char* const kTypeValue = "ExternalCompressionType";
} // namespace

CExternalCompression::CExternalCompression(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Externes Programm")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    const struct
    {
        int id;
        const char* label;
    } kRadios[] = {{kCompressLameLibrary, "Lame DLL"},
                   {kCompressBladeLibrary, "Blade DLL"},
                   {kCompressExternalProgram, "Lame/Blade/Sonstige EXE"}};
    // When nothing is stored yet, the LAME library radio is the one checked.
    const int stored = CConfig::ReadGlobalRegistryKeyInt(kTypeValue, kCompressLameLibrary);
    for (const auto& radio : kRadios)
    {
        // Only the first radio gets wxRB_GROUP, so all three form one exclusive group.
        auto* button = new wxRadioButton(this, radio.id, radio.label, wxDefaultPosition, wxDefaultSize,
                                         radio.id == kCompressLameLibrary ? wxRB_GROUP : 0);
        button->SetValue(radio.id == stored);
        top->Add(button, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kLibraryOptionsId, "Einstellungen Lame/Blade..."), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, kProgramOptionsId, "Einstellungen..."));
    top->Add(buttons, 0, wxALL, 8);
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    CentreOnParent();

    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            CBladeDLLOptions options(this);
            options.ShowModal();
        },
        kLibraryOptionsId);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            CExternalRecordOptions options(this);
            options.ShowModal();
        },
        kProgramOptionsId);
    Bind(wxEVT_BUTTON, &CExternalCompression::OnOK, this, wxID_OK);
}

void CExternalCompression::OnOK(wxCommandEvent& event)
{
    // FindWindow looks the radios up by the same ids they were created with, so the checked one's
    // id is the value written.
    for (int id : {kCompressLameLibrary, kCompressBladeLibrary, kCompressExternalProgram})
    {
        auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(id));
        if (radio && radio->GetValue())
            CConfig::WriteGlobalRegistryKeyInt(kTypeValue, id);
    }
    // Skipping lets wxDialog's own OK handler run after the value is stored, which ends the
    // dialog.
    event.Skip();
}
