#pragma once
// Texts and numbers as scripts and traces write them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formhost {

// The bytes with the script escapes applied, without quotes: \" \\ \t \n,
// and \xHH for any other byte that is not printable ASCII.
std::string EscapeText(std::string_view text);
// The bytes with only the unprintable ones written \xHH (tab and line feed
// as \t and \n), so that a free text such as a message stays on one line.
std::string EscapeUnprintable(std::string_view text);
// "text" with the escapes applied.
std::string QuoteText(std::string_view text);
// ("a" "b"), or () for no texts.
std::string QuoteTextList(const std::vector<std::string>& texts);

// An optional sign and decimal digits, within 64 bits; nothing otherwise.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

}  // namespace formhost
