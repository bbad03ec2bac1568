#pragma once
// Texts as scripts and traces write them: quoted, with escapes for the bytes
// that would not stay on one readable line.

#include <string>
#include <string_view>
#include <vector>

namespace quelt::trace {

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

}  // namespace quelt::trace
