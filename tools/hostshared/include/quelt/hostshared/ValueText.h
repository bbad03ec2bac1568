#pragma once
// Numbers as scripts write them; texts are quoted as traces write them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quelt/trace/TextEscapes.h"

namespace hostshared {

using quelt::trace::EscapeText;
using quelt::trace::EscapeUnprintable;
using quelt::trace::QuoteText;
using quelt::trace::QuoteTextList;

// An optional sign and decimal digits, within 64 bits; nothing otherwise.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

}  // namespace hostshared
