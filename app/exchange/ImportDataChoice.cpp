#include "exchange/ImportDataChoice.h"

#include "DataBase.h"

EImportType CImportDataChoice::TypeForPath(const wxString& path, EImportType current)
{
    const wxString lower = path.Lower();
    if (lower.EndsWith(".st"))
        return ImportPredecessor;
    if (lower.EndsWith(".ini") || lower.EndsWith(".mdb"))
        return ImportCdPlayer;
    if (lower.EndsWith(".tar"))
        return ImportXmcd;
    return current;
}

int CImportDataChoice::Convert(CDataBase& db, EImportType type, wxWindow* owner, const wxString& path,
                               const ImportAskDuplicate& ask)
{
    switch (type)
    {
    case ImportPredecessor:
        return db.convert_btree(owner, path, ask);
    case ImportCdPlayer:
        return db.convert_mscd(owner, path, ask);
    case ImportXmcd:
        return db.convert_xmcd(owner, path, ask);
    case ImportNone:
        break;
    }
    return 0;
}
