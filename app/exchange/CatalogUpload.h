#pragma once

// The CDs of a catalog as the catalog send hands them to the archive, one
// after another, each read on the GUI thread into what a worker sends; and
// the status text of a sent CD.

#include "ArchiveDisc.h"
#include "CD.h"
#include "DiscToc.h"

#include <wx/string.h>

class CDataBase;

struct SCatalogUploadItem
{
    wxString artist;
    wxString title;
    SArchiveDisc disc;
    SDiscToc toc;
};

class CCatalogUpload
{
public:
    explicit CCatalogUpload(CDataBase* catalog);

    // Starts reading all CDs; their number (0 when the catalog cannot be read).
    long Start();
    // The next CD; false when there is none left.
    bool Next(SCatalogUploadItem& item);
    void End();

    // The Status column's text for an upload status.
    static wxString StatusText(int status);

private:
    CCD m_CD;
    bool m_bFirst = true;
};
