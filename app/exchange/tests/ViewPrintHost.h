#pragma once

// A view as the print commands see it, for the print tests.

#include "CD.h"
#include "Selection.h"
#include "exchange/print/CatalogPrinter.h"
#include "exchange/print/PrintCommands.h"
#include "exchange/print/PrintHost.h"

class CDataBase;
class wxWindow;

// A main view as the print commands see it: its window lies inside the main
// window (as a view's frame lies inside the main frame).
class CViewPrintHost : public IPrintHost
{
public:
    CViewPrintHost(CDataBase& db, wxWindow* view) : m_db(db), m_view(view), m_printer(&db, "Druck"), m_commands(*this) {}

    CDataBase* GetPrintCatalog() override { return &m_db; }
    wxString GetPrintTitle() const override { return "Druck"; }
    wxWindow* GetPrintParent() override { return m_view; }
    CCatalogPrinter& GetViewPrinter() override { return m_printer; }
    CSelection& GetPrintSelection() override { return m_selection; }
    int GetPrintType() const override { return m_type; }
    void SetPrintType(int type) override { m_type = type; }
    bool IsPrintCurrentCD() const override { return false; }
    void SetPrintCurrentCD(bool) override {}
    CCD& GetPrintCD() override { return m_cd; }
    void StoreCDData() override {}
    bool SaveCurrentCD() override { return true; }
    CPrintCommands& GetPrintCommands() override { return m_commands; }

private:
    CDataBase& m_db;
    wxWindow* m_view;
    CCatalogPrinter m_printer;
    CSelection m_selection;
    int m_type = PrintShortCDList;
    CCD m_cd;
    CPrintCommands m_commands;
};
