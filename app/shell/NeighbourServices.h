#pragma once

// The catalog dialogs and windows that the shell calls, as their own folders
// will offer them. Until those are part of the program, each one tells the
// user plainly that it is not available, and running it changes nothing.

#include <wx/string.h>

class CDataBase;
class CMelvoraDoc;
class wxWindow;

// The lending manager; with overdue set it lists the CDs past their return date.
class CVerleihManagerDlg
{
public:
    CVerleihManagerDlg(CDataBase* db, int overdue, wxWindow* parent);
    int ShowModal();

private:
    int m_bOverdue;
};

// The storage media of the document's catalog.
class CMediaDlg
{
public:
    CMediaDlg(CMelvoraDoc* doc, wxWindow* parent);
    int ShowModal();
};

// The texts of the codes A to Z.
class CEditCodes
{
public:
    CEditCodes(CDataBase* db, wxWindow* parent);
    int ShowModal();
};

// The category list.
class CEditCatDlg
{
public:
    CEditCatDlg(CDataBase* db, wxWindow* parent);
    int ShowModal();
};

// Chooses an old code and a new one; after OK both texts begin with their
// code letter, the new one empty for "no code".
class CChangeCodesDlg
{
public:
    CChangeCodesDlg(CDataBase* db, wxWindow* parent);
    int ShowModal();

    wxString m_strNewCode;
    wxString m_strOldCode;
};

// Imports a catalog of the predecessor product (*.st) into the open catalog;
// nonzero on success.
int ImportPredecessorCatalog(CDataBase& db, const wxString& oldPath);
