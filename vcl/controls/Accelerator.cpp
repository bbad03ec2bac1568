/*
 * Reads captions in which an ampersand marks the character after it as the accelerator key and a
 * doubled ampersand stands for a literal one.
 */
#include "vcl/controls/Accelerator.h"

namespace vcl {
namespace {
constexpr char kMark = '&';

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::optional<char> AcceleratorOf(std::string_view caption) {
    // Stops one short of the end, so the look at the next character stays in range: "A&&B&C" skips
    // the pair and yields C.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != kMark) continue;
        if (caption[i + 1] != kMark) return caption[i + 1];
        ++i;  // a literal mark
    }
    return std::nullopt;
}

bool IsAcceleratorOf(char key, std::string_view caption) {
    auto marked = AcceleratorOf(caption);
    return marked && UpperAscii(*marked) == UpperAscii(key);
}

std::string ShownCaption(std::string_view caption) {
    std::string shown;
    shown.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == kMark) {
            if (i + 1 == caption.size()) break;  // a mark with nothing to mark
            // Keeps whatever follows the mark, another mark included: "A&&B&C" shows as "A&BC".
            ++i;
        }
        shown.push_back(caption[i]);
    }
    return shown;
}

}  // namespace vcl
