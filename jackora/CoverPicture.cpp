#include "CoverPicture.h"

#include "JackoraStrings.h"

#include <wx/app.h>
#include <wx/file.h>
#include <wx/msgdlg.h>

bool CCoverPicture::Load(const wxString& file)
{
    if (m_bLoaded)
        return true;
    if (!m_strFailedFile.empty() && file == m_strFailedFile)
        return false;
    m_pPicture = std::make_unique<CPicture>();
    // Quiet: a paint may be asking, and a message box there would come back
    // with every repaint.
    m_pPicture->m_bQuiet = 1;
    if (m_pPicture->Load(file))
    {
        m_bLoaded = true;
        m_strFailedFile.clear();
        return true;
    }
    m_pPicture.reset();
    m_strFailedFile = file;
    // Unknown extensions and missing files fail without a message, as the
    // picture library has them; a file it cannot decode is told once.
    if (CPicture::GetPictureFormat(file) != CPicture::kNone && wxFileExists(file) && wxFile::Access(file, wxFile::read))
        ReportUndecodable(file);
    return false;
}

void CCoverPicture::ReportUndecodable(const wxString& file)
{
    ++m_nReported;
    if (!wxTheApp)
        return;
    wxString text = wxString::Format(JackoraText(IDS_JK_PICTURE_NOT_DECODED), file);
    wxTheApp->CallAfter(
        [text]
        {
            wxMessageDialog box(wxTheApp->GetTopWindow(), text, JackoraText(IDS_JK_ERROR_CAPTION), wxOK | wxICON_ERROR);
            box.ShowModal();
        });
}

void CCoverPicture::Draw(wxDC& dc, const wxRect& rect)
{
    if (m_pPicture)
        m_pPicture->Draw(dc, rect, 0);
}

void CCoverPicture::MarkNotLoaded()
{
    m_bLoaded = false;
    m_strFailedFile.clear();
}
