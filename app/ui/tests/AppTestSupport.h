#pragma once

// Helpers of the shell's tests: message boxes answered and recorded, the
// empty catalog beside the test program, a fake application with the real
// string table.

#include "FakeAppServices.h"
#include "res/StringTable.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/testing.h>

#include <vector>

// Answers a message box with a button and records its text.
class CExpectBox : public wxExpectModal<wxMessageDialog>
{
public:
    explicit CExpectBox(int answer, wxString* message = nullptr)
        : wxExpectModal<wxMessageDialog>(answer), m_message(message)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        if (m_message)
            *m_message = dialog->GetMessage();
        return wxExpectModal<wxMessageDialog>::OnInvoked(dialog);
    }

private:
    wxString* m_message;
};

// The empty catalog built with the program.
inline wxString TemplateCatalog()
{
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/template.org";
}

// A fake application whose texts come from the program's string table.
class CShellTestApp : public CFakeAppServices
{
public:
    explicit CShellTestApp(bool german = false)
    {
        strings = [german](unsigned id) { return CStringTable::Get(id, german); };
    }
};
