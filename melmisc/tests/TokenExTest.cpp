/*
 * Checks CTokenEx. GetString takes one token off the front of a string and leaves the rest in it,
 * Split appends the non-empty pieces to an array, and Join puts them back together with a
 * separator. SplitPath breaks drive-letter, UNC and slash paths into drive, folder, name and
 * extension.
 */
#include "TokenEx.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

namespace
{
std::vector<wxString> AllTokens(wxString source, const wxString& delimiter)
{
    CTokenEx tokens;
    std::vector<wxString> found;
    // The loop stops once source is empty. The cap of 100 ends it even if a GetString call leaves
    // source unchanged.
    while (!source.empty() && found.size() < 100)
        found.push_back(tokens.GetString(source, delimiter));
    return found;
}
} // namespace

TEST(TokenExTest, GetStringTakesTokensInTurn)
{
    using Tokens = std::vector<wxString>;
    EXPECT_EQ(AllTokens("3, 7, 12", ", "), (Tokens{"3", "7", "12"}));
    // Leading delimiters are skipped, so no empty tokens appear; a trailing delimiter adds no
    // empty token either.
    EXPECT_EQ(AllTokens(", , 5", ", "), (Tokens{"5"}));
    EXPECT_EQ(AllTokens("1,2,", ","), (Tokens{"1", "2"}));
    EXPECT_EQ(AllTokens("a b", ""), (Tokens{"a b"})); // an empty delimiter takes all at once

    CTokenEx tokens;
    wxString source = "3, 7";
    EXPECT_EQ(tokens.GetString(source, ", "), "3");
    EXPECT_EQ(source, "7");
    source = ", , ";
    // A string of nothing but delimiters gives an empty token and is consumed entirely.
    EXPECT_EQ(tokens.GetString(source, ", "), "");
    EXPECT_EQ(source, "");
}

TEST(TokenExTest, SplitAndJoin)
{
    CTokenEx tokens;
    wxArrayString parts;
    parts.Add("kept");
    // Split appends: "kept" stays at index 0, and the empty pieces between and after the commas
    // are dropped.
    tokens.Split("a,,b,", ",", parts);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[1], "a");
    EXPECT_EQ(parts[2], "b");

    wxArrayString two;
    two.Add("a");
    two.Add("b");
    EXPECT_EQ(tokens.Join(", ", two), "a, b");
    EXPECT_EQ(tokens.Join(", ", wxArrayString()), "");
}

TEST(TokenExTest, SplitPath)
{
    struct SCase
    {
        bool folderOnly;
        const char* path;
        const char* drive;
        const char* folder;
        const char* name;
        const char* extension;
    };
    // A UNC path's "\\server\share" counts as its drive. The folder has no leading or trailing
    // separator, and only the last dot splits off an extension, so "a.b" stays a folder name and
    // "track.tar.gz" gives "gz". With folderOnly, the last component belongs to the folder.
    const SCase cases[] = {
        {false, "C:\\music\\pop\\track.wav", "C:", "music\\pop", "track", "wav"},
        {false, "C:\\a.b\\file", "C:", "a.b", "file", ""},
        {false, "C:\\track.wav", "C:", "", "track", "wav"},
        {true, "C:\\music\\pop", "C:", "music\\pop", "", ""},
        {false, "\\\\server\\share\\music\\track.wav", "\\\\server\\share", "music", "track", "wav"},
        {false, "\\\\server", "\\\\server", "", "", ""},
        {false, "/home/anna/music/track.wav", "", "home/anna/music", "track", "wav"},
        {true, "/home/anna/music", "", "home/anna/music", "", ""},
        {false, "track.tar.gz", "", "", "track.tar", "gz"},
    };
    CTokenEx tokens;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.path);
        // Each output starts as "x", so the checks show it is overwritten even when the expected
        // result is empty.
        wxString drive = "x", folder = "x", name = "x", extension = "x";
        tokens.SplitPath(c.folderOnly, c.path, drive, folder, name, extension);
        EXPECT_EQ(drive, c.drive);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(extension, c.extension);
    }
}

}  // namespace MEL_FILE_LOCAL
