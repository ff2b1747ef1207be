// Writes the default layouts shipped beside the program: default.cly with the
// three track columns of an ordinary CD (number, title, length) and
// sampler.cly with the five columns of a new layout, which name each track's
// artist.
#include "CoverLayout.h"

#include <wx/init.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s default.cly sampler.cly\n", argv[0]);
        return 2;
    }
    wxInitializer wx;
    CCoverLayout ordinary;
    ordinary.m_Columns = {CCoverColumn(CCoverColumn::kNumber, kAlignLeft, 1.0 / 14),
                          CCoverColumn(CCoverColumn::kTitle, kAlignLeft, 11.0 / 14),
                          CCoverColumn(CCoverColumn::kLength, kAlignRight, 2.0 / 14)};
    CCoverLayout sampler;
    if (!ordinary.Save(wxString::FromUTF8(argv[1])) || !sampler.Save(wxString::FromUTF8(argv[2])))
    {
        std::fprintf(stderr, "cannot write the default layouts\n");
        return 1;
    }
    return 0;
}
