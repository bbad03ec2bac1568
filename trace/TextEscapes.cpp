/*
 * Makes texts fit on one line of printable ASCII, either bare or as quoted words and lists.
 */
#include "quelt/trace/TextEscapes.h"

namespace quelt::trace {
namespace {
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kLastPrintable = 0x7E;
constexpr const char* kHexDigits = "0123456789ABCDEF";
constexpr unsigned kNibbleBits = 4;
constexpr unsigned kNibbleMask = 0x0F;

void AppendUnprintable(std::string& out, char c) {
    auto byte = static_cast<unsigned char>(c);
    switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        // Works byte by byte: 0x1B becomes \x1B, and a two-byte UTF-8 character becomes two
        // escapes.
        default:
            if (byte >= kFirstPrintable && byte <= kLastPrintable) {
                out += c;
            } else {
                out += "\\x";
                out += kHexDigits[byte >> kNibbleBits];
                out += kHexDigits[byte & kNibbleMask];
            }
    }
}
}  // namespace

std::string EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Adds only the backslash; the quote or backslash itself is printable and follows through
        // the call below.
        if (c == '"' || c == '\\') out += '\\';
        AppendUnprintable(out, c);
    }
    return out;
}

// Leaves quotes and backslashes as they are, so unlike EscapeText its result cannot always be
// turned back.
std::string EscapeUnprintable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) AppendUnprintable(out, c);
    return out;
}

std::string QuoteText(std::string_view text) { return '"' + EscapeText(text) + '"'; }

// An empty list gives "()", and two texts give ("a" "b").
std::string QuoteTextList(const std::vector<std::string>& texts) {
    std::string out = "(";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i != 0) out += ' ';
        out += QuoteText(texts[i]);
    }
    return out + ")";
}

}  // namespace quelt::trace
