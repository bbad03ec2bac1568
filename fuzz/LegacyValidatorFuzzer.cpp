// The legacy build's number validators: the linear trimming must give what a
// whole pass per dropped character gives.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "legacy/NumberValidators.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const char decimalChar = (data[0] & 1) ? ',' : '.';
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    if (quelt::legacy::LongestAcceptedInteger(text) != quelt::legacy::LongestAcceptedIntegerStepByStep(text))
        std::abort();
    if (quelt::legacy::LongestAcceptedReal(text, decimalChar) !=
        quelt::legacy::LongestAcceptedRealStepByStep(text, decimalChar))
        std::abort();
    return 0;
}
