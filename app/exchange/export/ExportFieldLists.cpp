/*
 * Keeps the two code lists of one field kind and converts them to and from the stored text. Load
 * fills both lists from that text, then from the codes ExportFields offers. It admits each code
 * only through IsUsable, so every listed code is offered and appears once in one list. The moves
 * only transfer codes between the lists, which keeps that true. GetButtons reads the selections
 * and list sizes to enable the wizard's buttons.
 */
#include "exchange/export/ExportFieldLists.h"

#include "DataBase.h"

#include <wx/tokenzr.h>

#include <algorithm>

namespace
{
std::vector<int> ParseCodes(const wxString& text)
{
    std::vector<int> codes;
    // wxTOKEN_STRTOK skips empty tokens, and text that is not a number is dropped: " 3,,x, 05"
    // gives {3, 5}.
    wxStringTokenizer tokens(text, ",", wxTOKEN_STRTOK);
    while (tokens.HasMoreTokens())
    {
        long code = 0;
        if (tokens.GetNextToken().Trim().Trim(false).ToLong(&code))
            codes.push_back(static_cast<int>(code));
    }
    return codes;
}

wxString JoinCodes(const std::vector<int>& codes)
{
    wxString text;
    for (int code : codes)
    {
        if (!text.empty())
            text += ",";
        // At least two digits: {3, 4, 5} becomes "03,04,05".
        text += wxString::Format("%02d", code);
    }
    return text;
}

// Moves the entries at the indices (in list order) from one list to the end
// of the other.
void MoveEntries(std::vector<int>& from, std::vector<int>& to, std::vector<int> indices)
{
    std::sort(indices.begin(), indices.end());
    // Sorting and dropping repeats lets one pass walk from and indices together: from {3,4,5,6}
    // with indices {2,0,2} moves 3, then 5, to the end of to and leaves {4,6}.
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    std::vector<int> kept;
    size_t next = 0;
    for (size_t i = 0; i < from.size(); ++i)
    {
        if (next < indices.size() && indices[next] == static_cast<int>(i))
        {
            to.push_back(from[i]);
            ++next;
        }
        else
        {
            kept.push_back(from[i]);
        }
    }
    from = std::move(kept);
}
} // namespace

bool CExportFieldLists::IsUsable(int code, const CDataBase& db) const
{
    return IsExportFieldOffered(m_kind, code, db) && !Contains(code);
}

bool CExportFieldLists::Contains(int code) const
{
    return std::find(m_available.begin(), m_available.end(), code) != m_available.end() ||
           std::find(m_exported.begin(), m_exported.end(), code) != m_exported.end();
}

void CExportFieldLists::SetDefault(const CDataBase& db)
{
    Load(wxString(), db);
}

void CExportFieldLists::Load(const wxString& stored, const CDataBase& db)
{
    m_available.clear();
    m_exported.clear();
    wxString availablePart = stored.BeforeFirst(';');
    // Without a ";" the whole value is the available part and nothing is exported.
    wxString exportedPart = stored.Find(';') == wxNOT_FOUND ? wxString() : stored.AfterFirst(';');
    // The CD kind ignores the stored available part; the loop below rebuilds it in code order.
    if (m_kind == ExportTrackFields && !stored.empty())
    {
        for (int code : ParseCodes(availablePart))
            if (IsUsable(code, db))
                m_available.push_back(code);
    }
    // Read after the available part, so for track fields a code named in both parts stays
    // available.
    for (int code : ParseCodes(exportedPart))
        if (IsUsable(code, db))
            m_exported.push_back(code);
    // The CD list (and an absent track value) offers every other field; a
    // stored track value keeps its own order and gains only new user fields.
    const bool everyField = m_kind == ExportCDFields || stored.empty();
    // Track example: "02,01;03" gives available {2, 1} and exported {3}, then 7 and 8 are appended
    // when their captions are set; codes 4 to 6, named in neither part, are left out.
    for (int code = 1; code <= ExportFieldCount(m_kind); ++code)
    {
        bool userField = m_kind == ExportTrackFields && code >= 7;
        if ((everyField || userField) && IsUsable(code, db))
            m_available.push_back(code);
    }
}

wxString CExportFieldLists::Format() const
{
    wxString text = JoinCodes(m_available);
    // With nothing exported the text is just the available codes, which Load reads back as the
    // available part.
    if (!m_exported.empty())
        text += ";" + JoinCodes(m_exported);
    return text;
}

void CExportFieldLists::Add(const std::vector<int>& availableIndices)
{
    MoveEntries(m_available, m_exported, availableIndices);
}

void CExportFieldLists::Remove(const std::vector<int>& exportedIndices)
{
    MoveEntries(m_exported, m_available, exportedIndices);
}

void CExportFieldLists::AddAll()
{
    m_exported.insert(m_exported.end(), m_available.begin(), m_available.end());
    m_available.clear();
}

void CExportFieldLists::RemoveAll()
{
    m_available.insert(m_available.end(), m_exported.begin(), m_exported.end());
    m_exported.clear();
}

int CExportFieldLists::MoveUp(int index)
{
    if (index <= 0 || index >= static_cast<int>(m_exported.size()))
        return index;
    std::swap(m_exported[index], m_exported[index - 1]);
    return index - 1;
}

int CExportFieldLists::MoveDown(int index)
{
    if (index < 0 || index + 1 >= static_cast<int>(m_exported.size()))
        return index;
    std::swap(m_exported[index], m_exported[index + 1]);
    return index + 1;
}

SExportListButtons CExportFieldLists::GetButtons(const std::vector<int>& selectedAvailable,
                                                 const std::vector<int>& selectedExported) const
{
    SExportListButtons buttons;
    buttons.add = !selectedAvailable.empty();
    buttons.remove = !selectedExported.empty();
    buttons.addAll = !m_available.empty();
    buttons.removeAll = !m_exported.empty();
    const bool single = selectedExported.size() == 1;
    // Up and down need exactly one exported selection, so selecting several disables both.
    buttons.up = single && selectedExported[0] > 0;
    buttons.down = single && selectedExported[0] + 1 < static_cast<int>(m_exported.size());
    return buttons;
}
