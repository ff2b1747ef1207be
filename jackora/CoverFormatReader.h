#pragma once

// Reader of the label-sheet template file "coverfmt.def": brand blocks
//   format ( firma "name" vorlage ( name "no." Fx 360 Fy 1280 ... ) ... )
// Keywords match without regard to case; parentheses are tokens of their own;
// a brand without a name or a named template, and a template without a name,
// are dropped.

#include "CoverLabelFormat.h"

#include <istream>
#include <optional>

// Splits the lines of a stream into tokens: separated by blanks and tabs; a
// token that starts with a double quote runs to its closing quote. An empty
// line gives one empty token.
class CCoverFormatTokenizer
{
public:
    explicit CCoverFormatTokenizer(std::istream& in) : m_in(in) {}

    // The next token; none at the end of the file or on a read error.
    std::optional<wxString> Next();

private:
    bool ReadLine();

    std::istream& m_in;
    wxString m_strRest;
};

class CCoverFormatReader
{
public:
    // The brands of the stream, in file order.
    static std::vector<CCoverLabelFormat> Read(std::istream& in);

private:
    explicit CCoverFormatReader(std::istream& in) : m_tokens(in) {}

    std::optional<CCoverLabelFormat> ReadBrand();
    std::optional<CCoverLabelTemplate> ReadTemplate();
    static void ReadPosition(const wxString& token, int& position);

    CCoverFormatTokenizer m_tokens;
};
