#pragma once

// The text export wizard: file name, separators and layout, CD fields, track
// fields, filter and sort. Every page keeps its choices under "ExportText"
// when it is left by Next or Back; Finish on the last page writes the file.
//
//     CMelExportTextSheet sheet(&doc.m_DataBase, parent);
//     sheet.Run();

#include "exchange/export/ExportTextFile.h"

#include <wx/wizard.h>

class CDataBase;
class CMelExportTextPage;
class CMelExportTextPage1;
class CMelExportTextPage2;
class CMelExportTextPage3;
class CMelExportTextPage4;
class CMelExportTextPage5;

class CMelExportTextSheet : public wxWizard
{
public:
    // db: the open catalog of the document the export is for.
    CMelExportTextSheet(CDataBase* db, wxWindow* parent);

    // Runs the wizard modally from its first page; true after Finish.
    bool Run();

    CDataBase* GetDataBase() const { return m_pDataBase; }
    CMelExportTextPage1* GetPage1() const { return m_pPage1; }
    CMelExportTextPage2* GetPage2() const { return m_pPage2; }
    CMelExportTextPage3* GetPage3() const { return m_pPage3; }
    CMelExportTextPage4* GetPage4() const { return m_pPage4; }
    CMelExportTextPage5* GetPage5() const { return m_pPage5; }

    // What Finish writes, read from the pages as they stand.
    SExportTextJob GetJob() const;

    // The Next (or Finish) button; pages enable it when they become active
    // and after their changes.
    void EnableNext(bool enable);
    bool IsNextEnabled() const;

private:
    // Writes the file; false when its target was refused, the wizard then
    // back on the first page.
    bool Finish();
    // Back on the first page with the file name selected for typing over.
    void ReturnToFileName();
    void OnPageChanging(wxWizardEvent& event);
    void OnPageChanged(wxWizardEvent& event);

    CDataBase* m_pDataBase;
    // The file name stored when the wizard opened.
    wxString m_strStartFileName;
    CMelExportTextPage1* m_pPage1 = nullptr;
    CMelExportTextPage2* m_pPage2 = nullptr;
    CMelExportTextPage3* m_pPage3 = nullptr;
    CMelExportTextPage4* m_pPage4 = nullptr;
    CMelExportTextPage5* m_pPage5 = nullptr;
};
