#pragma once

// The rules of the program editor without its window: the rows of the
// program being edited (1-based track numbers of the CD record), the moves
// on them, the stored text form and which buttons are usable.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class CCD;
class CProgramList;

struct SProgramButtons
{
    bool up = false;
    bool down = false;
    bool remove = false;
    bool removeAll = false;
    bool save = false;
    bool shuffle = false;
    bool load = false;
    bool erase = false;
    bool add = false;
};

class CProgramEditor
{
public:
    // low..high, both included.
    using RandomSource = std::function<int(int low, int high)>;

    explicit CProgramEditor(const CCD& cd, RandomSource random = {});

    int GetTrackCount() const;
    // The title of a 1-based track; empty for a number the record lacks.
    wxString GetTitle(int track) const;
    // "%d." of the number, as the grids show it.
    static wxString NumberText(int track) { return wxString::Format("%d.", track); }

    void Add(const std::vector<int>& tracks);
    void AddAll();
    // Rows by index (any order); rows out of range are ignored.
    void Remove(std::vector<long> rows);
    void RemoveAll() { m_Rows.clear(); }
    // The selection moves with the rows; a selected row at the edge stays.
    void MoveUp(std::vector<bool>& selected);
    void MoveDown(std::vector<bool>& selected);
    void Shuffle();
    // The tracks of the CD that the program does not name, in CD order.
    void Invert();
    // Replaces the rows by a stored program text ("12, 3"); numbers the
    // record has no track for are dropped.
    void Load(const wxString& text);
    // The stored form: numbers joined by ", ".
    wxString GetProgramText() const;
    long GetLengthMS() const;

    SProgramButtons GetButtons(const std::vector<bool>& selected, bool trackSelected, int storedPrograms) const;

    // The entries of the small dialogs' lists: the default program marked.
    static wxArrayString ProgramListEntries(const CProgramList& programs);

    std::vector<int> m_Rows;

private:
    const CCD& m_CD;
    RandomSource m_Random;
};
