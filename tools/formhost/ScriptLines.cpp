/*
 * Walks through the script's text by an offset and drops the part already passed when that pays.
 */
#include "ScriptLines.h"

namespace formhost {
namespace {
constexpr char kLineEnd = '\n';
}  // namespace

std::optional<std::string_view> ScriptLines::Next() {
    if (taken_ >= text_.size()) return std::nullopt;
    const std::string_view rest = std::string_view(text_).substr(taken_);
    const std::size_t end = rest.find(kLineEnd);
    taken_ += end == std::string_view::npos ? rest.size() : end + 1;
    // Without a line end, end is npos and substr yields the whole rest, the unterminated last
    // line.
    return rest.substr(0, end);
}

void ScriptLines::LetGoOfTaken() {
    const std::size_t rest = text_.size() - taken_;
    if (taken_ < worthLettingGo_ || taken_ < rest) return;
    // Swapped, not assigned: an assignment may keep the old buffer.
    std::string kept(std::string_view(text_).substr(taken_));
    text_.swap(kept);
    taken_ = 0;
}

}  // namespace formhost
