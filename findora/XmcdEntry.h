#pragma once

// An entry in the archive's text format (xmcd), as a submission sends it.

#include "ArchiveDisc.h"
#include "DiscToc.h"

#include <string>

// The format keeps each line within this many characters.
inline constexpr std::size_t kXmcdLineLimit = 256;

// The entry of a disc: the comment header with the track offsets and the disc
// length, then DISCID, DTITLE, DYEAR (when known), DGENRE, TTITLEn, EXTD,
// EXTTn and PLAYORDER; UTF-8, lines ending in '\n'. A value too long for one
// line goes on over further lines with the same keyword.
std::string XmcdEntryText(const SArchiveDisc& disc, const SDiscToc& toc);

// keyword=value, split into lines of at most kXmcdLineLimit characters;
// value is escaped already (ToCddbField). A split never parts an escape or a
// UTF-8 sequence.
std::string XmcdFieldLines(const std::string& keyword, const std::string& value);
