// The current build's number sanitisers: the one-scan trimming must give
// what trimming one character at a time gives, for integers and for reals
// under several ceilings and decimal characters.

#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "current/IntegerPrefixScan.h"
#include "current/RealPrefixScan.h"
#include "vcl/rtl/Locale.h"

namespace {

// The ceiling the unit computes, the largest double, a small one and zero.
constexpr vcl::Extended kCeilings[] = {0x1.FFFFFFFFp+1023, DBL_MAX, 100.5L, 0};
constexpr const char* kSeparators[] = {".", ","};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t choice = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    vcl::SetUserDecimalSeparator(kSeparators[choice & 1]);
    const vcl::Extended ceiling = kCeilings[(choice >> 1) % std::size(kCeilings)];

    if (quelt::LongestAcceptedIntegerPrefix(text) != quelt::LongestAcceptedIntegerPrefixStepByStep(text))
        std::abort();
    if (quelt::LongestAcceptedRealPrefix(text, ceiling) != quelt::LongestAcceptedRealPrefixStepByStep(text, ceiling))
        std::abort();
    return 0;
}
