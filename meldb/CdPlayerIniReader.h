#pragma once

// The CD data file of the classic Windows CD player (an ini file): one
// section per disc, named by the disc's identity in hex, with the keys
// artist, title, numtracks and the track titles 0 to numtracks - 1. Other
// sections (the player's own settings) are not discs and are passed over.
//
// The whole file is checked before any disc is handed on: a damaged line or
// an incomplete disc section (a file cut short) fails the read, so an import
// never takes half a file.

#include "ImportDisc.h"

#include <string>

class CCdPlayerIniReader
{
public:
    // Most tracks a disc of the player can have.
    static constexpr int kMaxTracks = 99;

    // Reads the file's bytes (UTF-8 when valid, else Windows-1252).
    static SImportReadResult Read(const std::string& bytes, const ImportDiscSink& sink);

    // The catalog identity of a section name: the hex number in decimal;
    // empty when the name is no hex number of at most 8 digits.
    static wxString IdentityFromSection(const wxString& section);
};
