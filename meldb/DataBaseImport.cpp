// The converters of the import wizard: each reads one kind of file through
// its reader and writes the discs with CCatalogImport.

#include "CatalogImport.h"
#include "CdPlayerIniReader.h"
#include "DataBase.h"
#include "MelDbStrings.h"
#include "XmcdArchive.h"
#include "melmisc/MessageBoxes.h"

#include <wx/ffile.h>
#include <wx/filename.h>

namespace
{
// The largest ini file read: the player's file holds a few hundred bytes a disc.
constexpr wxFileOffset kMaxIniBytes = 16 * 1024 * 1024;

void ShowError(wxWindow* owner, const wxString& text)
{
    melmisc_detail::ShowBox(owner ? owner : melmisc_detail::MainWindow(), text, get_string(1), wxOK | wxICON_ERROR,
                            kMessageBoxTextLimit);
}

void ShowInfo(wxWindow* owner, const wxString& text)
{
    melmisc_detail::ShowBox(owner ? owner : melmisc_detail::MainWindow(), text, melmisc_detail::AppTitle(),
                            wxOK | wxICON_INFORMATION, kMessageBoxTextLimit);
}

bool IsReadableFile(const wxString& path)
{
    return !path.empty() && wxFileName::FileExists(path) && wxFileName::IsFileReadable(path);
}

// The import's outcome as the user sees it; 1 when it reached the catalog.
int Report(wxWindow* owner, const wxString& path, const CCatalogImport::SResult& result)
{
    const wxString name = wxFileName(path).GetFullName();
    if (result.cancelled)
    {
        ShowInfo(owner, wxString::Format(MelDbText(IDS_IMPORT_CANCELLED), name));
        return 0;
    }
    if (!result.ok)
    {
        ShowError(owner, wxString::Format(MelDbText(IDS_IMPORT_FAILED), path, result.error,
                                          result.record.empty() ? wxString("-") : result.record));
        return 0;
    }
    ShowInfo(owner, wxString::Format(MelDbText(IDS_IMPORT_DONE), name, result.added, result.replaced,
                                     result.duplicatesSkipped, result.badEntries));
    return 1;
}
} // namespace

int CDataBase::convert_btree(wxWindow* owner, const wxString& path, const ImportAskDuplicate&)
{
    // The predecessor's catalog format is described nowhere we could read it from.
    ShowError(owner, wxString::Format(MelDbText(IDS_IMPORT_ST_UNSUPPORTED), path));
    return 0;
}

int CDataBase::convert_mscd(wxWindow* owner, const wxString& path, const ImportAskDuplicate& ask)
{
    if (wxFileName(path).GetExt().Lower() == "mdb")
    {
        ShowError(owner, wxString::Format(MelDbText(IDS_IMPORT_MDB_UNSUPPORTED), path));
        return 0;
    }
    if (!IsReadableFile(path))
    {
        ShowError(owner, wxString::Format(MelDbText(IDS_IMPORT_NO_FILE), path));
        return 0;
    }
    std::string bytes;
    {
        wxFFile file(path, "rb");
        const wxFileOffset length = file.IsOpened() ? file.Length() : -1;
        if (length < 0)
        {
            ShowError(owner, wxString::Format(MelDbText(IDS_IMPORT_NO_FILE), path));
            return 0;
        }
        if (length > kMaxIniBytes)
        {
            CCatalogImport::SResult tooBig;
            tooBig.error = MelDbText(IDS_IMPORT_TOO_BIG);
            return Report(owner, path, tooBig);
        }
        bytes.resize(static_cast<size_t>(length));
        if (length > 0 && file.Read(bytes.data(), bytes.size()) != bytes.size())
        {
            ShowError(owner, wxString::Format(MelDbText(IDS_IMPORT_NO_FILE), path));
            return 0;
        }
    }
    CCatalogImport import(*this, ask);
    return Report(owner, path,
                  import.Run([&bytes](const ImportDiscSink& sink) { return CCdPlayerIniReader::Read(bytes, sink); }));
}

int CDataBase::convert_xmcd(wxWindow* owner, const wxString& path, const ImportAskDuplicate& ask)
{
    if (!IsReadableFile(path))
    {
        ShowError(owner, wxString::Format(MelDbText(IDS_IMPORT_NO_FILE), path));
        return 0;
    }
    CCatalogImport import(*this, ask);
    return Report(owner, path,
                  import.Run([&path](const ImportDiscSink& sink) { return CXmcdArchive::ReadFile(path, sink); }));
}
