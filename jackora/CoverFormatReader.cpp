/*
 * Reads label-sheet templates from a text stream. The tokenizer hands out one token at a time and
 * reads a further line only when the current one is used up. Read looks for "format" keywords and
 * passes each to ReadBrand, which reads "vorlage" blocks through ReadTemplate. Both count
 * parentheses on the shared token stream: a block ends when its depth falls back to zero, and only
 * tokens at depth one are looked at, so nested blocks and unknown keywords are passed over.
 */
#include "CoverFormatReader.h"

#include "CoverArchive.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
bool IsBlank(wxUniChar ch)
{
    return ch == ' ' || ch == '\t';
}

// Text of a line: UTF-8 when it is, else the Windows code page.
wxString DecodeLine(const std::string& bytes)
{
    wxString text = wxString::FromUTF8(bytes);
    // FromUTF8 gives an empty string for bytes that are not valid UTF-8, and that is the test for
    // the fallback.
    if (text.empty() && !bytes.empty())
        text = FromWindows1252(bytes);
    return text;
}

// Where a quoted token (the text after its opening quote) closes: the first
// quote from its third character on that no backslash precedes.
size_t ClosingQuote(const wxString& text)
{
    // The search starts at index 2. For 'ab" x' the quote at 2 closes the token 'ab', and ' x'
    // remains.
    for (size_t i = 2; i < text.length(); ++i)
        if (text[i] == '"' && text[i - 1] != '\\')
            return i;
    return wxString::npos;
}

size_t FirstBlank(const wxString& text)
{
    for (size_t i = 0; i < text.length(); ++i)
        if (IsBlank(text[i]))
            return i;
    return text.length();
}
} // namespace

bool CCoverFormatTokenizer::ReadLine()
{
    std::string line;
    if (!std::getline(m_in, line))
        return false;
    // getline drops the line feed; the carriage return of a Windows line is removed here.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    m_strRest = DecodeLine(line);
    return true;
}

std::optional<wxString> CCoverFormatTokenizer::Next()
{
    // Leading whitespace is dropped, so the separators between tokens never form a token of their
    // own.
    m_strRest.Trim(false);
    if (m_strRest.empty())
    {
        if (!ReadLine())
            return std::nullopt;
        while (!m_strRest.empty() && IsBlank(m_strRest[0]))
            m_strRest.erase(0, 1);
        // A blank or empty line yields one empty token. As a keyword it matches nothing; after
        // firma, name or a position keyword it gives an empty name or leaves the value unchanged.
        if (m_strRest.empty())
            return wxString();
    }
    wxString token;
    if (m_strRest[0] == '"')
    {
        wxString quoted = m_strRest.Mid(1);
        size_t close = ClosingQuote(quoted);
        if (close != wxString::npos)
        {
            token = quoted.Left(close);
            m_strRest = quoted.Mid(close + 1);
        }
        else
        {
            // Without a closing quote, the token runs to the first blank and keeps its opening
            // quote.
            size_t end = FirstBlank(m_strRest);
            token = m_strRest.Left(end);
            m_strRest = m_strRest.Mid(end);
        }
    }
    else
    {
        size_t end = FirstBlank(m_strRest);
        token = m_strRest.Left(end);
        m_strRest = m_strRest.Mid(end);
    }
    // Only spaces are trimmed, such as those at the end of a quoted name.
    while (!token.empty() && token.Last() == ' ')
        token.RemoveLast();
    return token;
}

std::vector<CCoverLabelFormat> CCoverFormatReader::Read(std::istream& in)
{
    CCoverFormatReader reader(in);
    std::vector<CCoverLabelFormat> formats;
    while (std::optional<wxString> token = reader.m_tokens.Next())
    {
        // Everything before a "format" keyword is skipped.
        if (token->CmpNoCase("format") != 0)
            continue;
        if (std::optional<CCoverLabelFormat> brand = reader.ReadBrand())
            formats.push_back(std::move(*brand));
    }
    return formats;
}

namespace
{
void CountParenthesis(const wxString& token, int& depth)
{
    if (token == "(")
        ++depth;
    else if (token == ")")
        --depth;
}
} // namespace

std::optional<CCoverLabelFormat> CCoverFormatReader::ReadBrand()
{
    CCoverLabelFormat brand;
    int depth = 0;
    while (std::optional<wxString> token = m_tokens.Next())
    {
        CountParenthesis(*token, depth);
        // The first token after "format" must be "("; anything else leaves the depth at zero and
        // drops the brand at once.
        if (depth == 0)
        {
            if (brand.m_strBrand.empty() || brand.m_Templates.empty())
                return std::nullopt;
            return brand;
        }
        if (depth != 1)
            continue;
        // A later firma replaces an earlier name.
        if (token->CmpNoCase("firma") == 0)
        {
            std::optional<wxString> name = m_tokens.Next();
            if (!name)
                return std::nullopt;
            brand.m_strBrand = *name;
        }
        else if (token->CmpNoCase("vorlage") == 0)
        {
            // ReadTemplate consumes the template's parentheses itself, the closing one included,
            // so this depth stays at one. A dropped template is skipped and does not end the
            // brand.
            if (std::optional<CCoverLabelTemplate> sheet = ReadTemplate())
                brand.m_Templates.push_back(std::move(*sheet));
        }
    }
    return std::nullopt; // still open at the end of the file
}

std::optional<CCoverLabelTemplate> CCoverFormatReader::ReadTemplate()
{
    CCoverLabelTemplate sheet;
    int depth = 0;
    while (std::optional<wxString> token = m_tokens.Next())
    {
        CountParenthesis(*token, depth);
        if (depth == 0)
        {
            if (sheet.m_strName.empty())
                return std::nullopt;
            return sheet;
        }
        if (depth != 1)
            continue;
        // position points at the field that a coordinate keyword names; for other tokens it stays
        // null and they are passed over.
        int* position = nullptr;
        if (token->CmpNoCase("name") == 0)
        {
            std::optional<wxString> name = m_tokens.Next();
            if (!name)
                return std::nullopt;
            sheet.m_strName = *name;
            continue;
        }
        if (token->CmpNoCase("Fx") == 0)
            position = &sheet.m_nFrontX;
        else if (token->CmpNoCase("Fy") == 0)
            position = &sheet.m_nFrontY;
        else if (token->CmpNoCase("Bx") == 0)
            position = &sheet.m_nBackX;
        else if (token->CmpNoCase("By") == 0)
            position = &sheet.m_nBackY;
        else if (token->CmpNoCase("Lx") == 0)
            position = &sheet.m_nLabelX;
        else if (token->CmpNoCase("Ly") == 0)
            position = &sheet.m_nLabelY;
        if (!position)
            continue;
        std::optional<wxString> number = m_tokens.Next();
        if (!number)
            return std::nullopt;
        // A keyword followed by a non-number uses up that token and keeps the field's earlier
        // value, -1 unless set before.
        ReadPosition(*number, *position);
    }
    return std::nullopt;
}

// A decimal integer as "%d" reads it; a token that is none leaves the value.
void CCoverFormatReader::ReadPosition(const wxString& token, int& position)
{
    std::string text = token.utf8_string();
    const char* start = text.c_str();
    char* end = nullptr;
    // strtol reads a leading number and ignores the rest: "360" gives 360, "12mm" gives 12, and
    // "x" leaves the value. long may be wider than int, so the range is checked.
    long value = std::strtol(start, &end, 10);
    if (end != start && value >= INT32_MIN && value <= INT32_MAX)
        position = static_cast<int>(value);
}
