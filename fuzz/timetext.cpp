// Play times and dates as texts from files and entry fields.

#include "FuzzSupport.h"
#include "TimeText.h"

MEL_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const wxString text = fuzz::Text(data, size);
    (void)time2long(text);
    const long ms = mstime2long(text);
    (void)long2mstime(ms);
    (void)DateShort2Long(text);
    return 0;
}
