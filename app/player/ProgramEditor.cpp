/*
 * Keeps the program as a vector of 1-based track numbers and applies the dialog's moves to it.
 * Track numbers are checked against GetTrackCount wherever they index the CD's track list (title,
 * length, load, invert), while Add and AddAll append without checks. The random source used by
 * Shuffle can be injected, and otherwise falls back to GetRandom.
 */
#include "ProgramEditor.h"

#include "CD.h"
#include "ProgramList.h"
#include "NumberText.h"
#include "TokenEx.h"

#include <algorithm>

CProgramEditor::CProgramEditor(const CCD& cd, RandomSource random) : m_CD(cd), m_Random(std::move(random))
{
    if (!m_Random)
        m_Random = GetRandom;
}

int CProgramEditor::GetTrackCount() const
{
    // Taking the smaller of the two counts keeps GetTracks()[track - 1] in range even if the count
    // and the list disagree.
    return std::min(m_CD.GetTrackCount(), static_cast<int>(m_CD.GetTracks().size()));
}

wxString CProgramEditor::GetTitle(int track) const
{
    return track >= 1 && track <= GetTrackCount() ? m_CD.GetTracks()[static_cast<size_t>(track - 1)].m_szTitel
                                                  : wxString();
}

void CProgramEditor::Add(const std::vector<int>& tracks)
{
    m_Rows.insert(m_Rows.end(), tracks.begin(), tracks.end());
}

void CProgramEditor::AddAll()
{
    for (int track = 1; track <= GetTrackCount(); ++track)
        m_Rows.push_back(track);
}

void CProgramEditor::Remove(std::vector<long> rows)
{
    // Sorting descending and dropping duplicates makes each erase happen behind the rows still to
    // be removed, so their indexes stay valid: {1, 3, 1} becomes {3, 1}.
    std::sort(rows.rbegin(), rows.rend());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (long row : rows)
        if (row >= 0 && row < static_cast<long>(m_Rows.size()))
            m_Rows.erase(m_Rows.begin() + row);
}

void CProgramEditor::MoveUp(std::vector<bool>& selected)
{
    // Resizing pads a short selection with false, so indexing by row stays in range.
    selected.resize(m_Rows.size());
    // A selected row moves up only when the row above is unselected, so a selected block moves as
    // a whole. Rows [a, b, c] with b and c selected become [b, c, a], with rows 0 and 1 selected.
    for (size_t row = 1; row < m_Rows.size(); ++row)
        if (selected[row] && !selected[row - 1])
        {
            std::swap(m_Rows[row], m_Rows[row - 1]);
            selected[row - 1] = true;
            selected[row] = false;
        }
}

void CProgramEditor::MoveDown(std::vector<bool>& selected)
{
    selected.resize(m_Rows.size());
    // The mirror of MoveUp: rows are scanned from the bottom, so a block moves down together.
    for (size_t row = m_Rows.size(); row-- > 1;)
        if (selected[row - 1] && !selected[row])
        {
            std::swap(m_Rows[row], m_Rows[row - 1]);
            selected[row] = true;
            selected[row - 1] = false;
        }
}

void CProgramEditor::Shuffle()
{
    if (m_Rows.empty())
        return;
    const int last = static_cast<int>(m_Rows.size()) - 1;
    // 101 swaps of two random positions in 0..last; a and b may be equal.
    for (int i = 0; i < 101; ++i)
    {
        const int a = m_Random(0, last);
        const int b = m_Random(0, last);
        std::swap(m_Rows[static_cast<size_t>(a)], m_Rows[static_cast<size_t>(b)]);
    }
}

void CProgramEditor::Invert()
{
    // A copy is needed because m_Rows is cleared before the lookups.
    const std::vector<int> named = m_Rows;
    m_Rows.clear();
    for (int track = 1; track <= GetTrackCount(); ++track)
        if (std::find(named.begin(), named.end(), track) == named.end())
            m_Rows.push_back(track);
}

void CProgramEditor::Load(const wxString& text)
{
    m_Rows.clear();
    wxString rest = text;
    CTokenEx tokens;
    // Trim(false) strips leading blanks from rest in place. Tokens that are not numbers or are
    // outside 1..GetTrackCount add no row.
    while (!rest.Trim(false).empty())
    {
        long track = 0;
        if (tokens.GetString(rest, ",").Trim().ToLong(&track) && track >= 1 && track <= GetTrackCount())
            m_Rows.push_back(static_cast<int>(track));
    }
}

wxString CProgramEditor::GetProgramText() const
{
    wxString text;
    for (int track : m_Rows)
        text += (text.empty() ? "" : ", ") + wxString::Format("%d", track);
    return text;
}

long CProgramEditor::GetLengthMS() const
{
    long length = 0;
    // Rows naming no track of the record add nothing to the length.
    for (int track : m_Rows)
        if (track >= 1 && track <= GetTrackCount())
            length += m_CD.GetTracks()[static_cast<size_t>(track - 1)].m_dwLaenge;
    return length;
}

SProgramButtons CProgramEditor::GetButtons(const std::vector<bool>& selected, bool trackSelected,
                                           int storedPrograms) const
{
    SProgramButtons buttons;
    const bool anySelected = std::find(selected.begin(), selected.end(), true) != selected.end();
    // Up, down and remove need a selected row. The edge checks below disable up when the first row
    // is selected, and down when the last row is selected.
    buttons.up = buttons.down = buttons.remove = anySelected;
    buttons.removeAll = buttons.save = buttons.shuffle = !m_Rows.empty();
    buttons.load = buttons.erase = storedPrograms > 0;
    buttons.add = trackSelected;
    if (!selected.empty() && selected.front())
        buttons.up = false;
    // Down is turned off only when the flags cover every row, so a shorter vector never counts as
    // reaching the last row.
    if (selected.size() == m_Rows.size() && !selected.empty() && selected.back())
        buttons.down = false;
    return buttons;
}

wxArrayString CProgramEditor::ProgramListEntries(const CProgramList& programs)
{
    // GTK list boxes have no tab stops: a blank stands in for the tab.
    wxArrayString entries;
    // The entries follow the list order, so a list index is the index the dialogs pass to
    // GetProgram.
    for (int i = 0; i < programs.GetCount(); ++i)
        entries.Add((programs.GetAt(i)->m_bDefault ? wxString::FromUTF8("» ") : wxString("   ")) +
                    programs.GetAt(i)->m_strName);
    return entries;
}
