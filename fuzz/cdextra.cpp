// The CD-Extra texts of a disc: the item file cdplus/sub_info.<language>,
// read below a disc's root folder, and the lists the CD-Extra dialog makes
// of them.

#include "CDExtra.h"
#include "FuzzSupport.h"
#include "player/CDExtraInfo.h"

namespace
{
// A disc whose info.cdp names the language "EN" (at offset 48).
wxString MakeDisc()
{
    const wxString root = fuzz::TempPath("disc");
    const wxString folder = root + "/CDPLUS";
    if (!wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
        std::abort();
    std::uint8_t info[64] = {};
    info[48] = 'E';
    info[49] = 'N';
    fuzz::WriteFile(folder + "/INFO.CDP", info, sizeof info);
    return root;
}
} // namespace

MEL_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const wxString root = MakeDisc();
    fuzz::WriteFile(root + "/CDPLUS/SUB_INFO.EN", data, size);
    CCDExtra extra;
    if (!extra.Read(root))
        std::abort(); // both files are there: reading must not fail
    // A disc has at most 99 tracks; the lists may name more or fewer.
    (void)BuildCDExtraItems(extra, 99);
    return 0;
}
