#pragma once

// One column of the back cover's track list: what it shows of each track,
// its style (whose horizontal alignment is the column's) and its share of the
// list width.

#include "CoverTextStyle.h"

class CCoverColumn
{
public:
    // Column types: what the column shows of the n-th track.
    enum EType : int
    {
        kNumber = 0,
        kArtist = 1,
        kTitle = 2,
        kLength = 3,
        kBpm = 5,
        kCodes = 6,
        kComment = 7,
        kUserField1 = 13,
        kUserField5 = 17,
        kDash = 18,
        kFreeText = 19,
    };
    // What an old file's column becomes when its type is unknown: a column
    // that shows nothing but keeps its place.
    static constexpr int kEmpty = 4;

    CCoverColumn() = default;
    CCoverColumn(int type, int hAlign, double width);

    bool Write(CCoverArchiveOut& ar) const;
    bool Read(CCoverArchiveIn& ar);
    bool ReadOld(CCoverArchiveIn& ar);

    bool operator==(const CCoverColumn&) const = default;

    int m_nType = kNumber;
    CCoverTextStyle m_Style;
    double m_dWidth = 0;

    static constexpr std::size_t kMinRecordBytes = 8 + 4 + CCoverTextStyle::kMinRecordBytes;
};

// The type of an old file's column type in today's numbering.
int TranslateOldColumnType(int oldType);
