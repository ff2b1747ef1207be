// The code expression of a stored search ("A and B or C", in either language).

#include "FuzzSupport.h"
#include "catalog/CodeExpression.h"

MEL_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<SCodeTerm> terms = ParseCodeExpression(fuzz::Text(data, size));
    (void)ParseCodeExpression(BuildCodeExpression(terms));
    return 0;
}
