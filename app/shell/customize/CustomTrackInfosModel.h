#pragma once

// Which track fields the main window's grid shows, for a CD and for a
// virtual CD: the fields on offer and the shown ones in order, as the
// track-field page edits them. Knows no window.

#include <wx/string.h>

#include <vector>

class CConfig;
class CDataBase;
class CFieldList;

class CCustomTrackInfosModel
{
public:
    enum EKind
    {
        kCD = 0,
        kVirtualCD = 1,
    };

    struct SField
    {
        unsigned id = 0;
        wxString caption;
        bool operator==(const SField&) const = default;
    };

    // The catalog gives the user fields' captions; it may be null.
    CCustomTrackInfosModel(CConfig& config, const CDataBase* catalog, int kind);

    // The fields a kind offers, in the order of the available list.
    static std::vector<SField> OfferedFields(int kind, const CDataBase* catalog);

    int GetKind() const { return m_kind; }
    // Changes the kind and fills both lists again (unconfirmed changes go).
    void SetKind(int kind);
    // Both lists from the stored list of the current kind.
    void Fill();

    const std::vector<SField>& GetAvailable() const { return m_available; }
    const std::vector<SField>& GetShown() const { return m_shown; }

    // Moves an available field to the end of the shown list; false when the
    // index names none.
    bool Add(int availableIndex);
    // Moves a shown field back to the available list, before the first
    // entry whose id is not smaller; its index there, or -1.
    int Remove(int shownIndex);
    // Swaps a shown field with its neighbour; its new index (the old one
    // when it cannot move).
    int MoveUp(int shownIndex);
    int MoveDown(int shownIndex);
    // Replaces the stored list of the current kind by the standard columns
    // at once, then fills both lists again.
    void Standard();
    // Rebuilds the stored list of the current kind from the shown list,
    // carrying each field's width to its new place.
    void Store();

    struct SStates
    {
        bool add = false;
        bool remove = false;
        bool up = false;
        bool down = false;
    };
    SStates States(int availableSelection, int shownSelection) const;

private:
    CFieldList& StoredList();

    CConfig& m_config;
    const CDataBase* m_pCatalog;
    int m_kind;
    std::vector<SField> m_available;
    std::vector<SField> m_shown;
};
