#pragma once

// Linking the disc in the drive to a CD of a catalog: the selection that
// finds the candidates, and the link itself. The linked record takes the
// disc's identity, total length, track count and track lengths, so that
// the player recognises the disc as that CD from then on.

#include <wx/string.h>

class CCD;
class CDataBase;
class CSelection;

// The candidates: with sameTrackCount only CDs with the disc's number of
// tracks, with notLinked only CDs without a known total length (typed in by
// hand, never linked), narrowed by artist and title.
CSelection BuildLinkSelection(int discTracks, bool sameTrackCount, bool notLinked, const wxString& artist,
                              const wxString& title);

enum class ELinkResult
{
    Linked,
    SameCD, // the record is the one the disc is linked to already
    Failed  // the record could not be read or stored
};

// Links the disc to the record with that id in the catalog. The disc's
// identity leaves any other record of the catalog, and the record is
// updated in place, all in one transaction.
ELinkResult LinkDiscToRecord(CDataBase& catalog, long recordId, const CCD& disc);
