#pragma once

// One disc file of an xmcd database: comment lines with the table of
// contents ("# Track frame offsets:", one offset a line, then "# Disc
// length: N seconds"), then KEY=VALUE lines: DISCID, DTITLE ("artist /
// title"), DGENRE, TTITLEn, EXTD, EXTTn. A key given on several lines is one
// value, its parts joined; values escape newline, tab and backslash as \n, \t
// and \\.
//
// The catalog identity comes from the table of contents by the rule of the
// CD layer (platform/cdrom DiscIdentity): the offsets are the tracks' start
// frames on the disc's time line. The lead-out is known only to the second
// (the file keeps the disc length in whole seconds), so for discs of one or
// two tracks, whose identity adds the playing time, it may differ from the
// drive's.

#include "ImportDisc.h"

#include <optional>
#include <string>

class CXmcdReader
{
public:
    static constexpr int kMaxTracks = 99;

    // The disc of one file; nothing when the bytes are no xmcd disc file or
    // a damaged one. category is the folder the file lay in.
    static std::optional<SImportDisc> Read(const std::string& bytes, const wxString& category);

    // Undoes the value escapes \n, \t and \\ (other backslashes stay).
    static wxString Unescape(const wxString& value);
};
