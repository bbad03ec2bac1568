#pragma once
// A script's text, read whole, handed out line by line. The text of the
// lines taken is let go of once it is worth it: a long text in a script
// would otherwise be held twice (in the script and in the words of its
// line) for as long as the script runs.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace formhost {

class ScriptLines {
public:
    // Below this the text taken is not worth a move of the rest.
    static constexpr std::size_t kWorthLettingGo = std::size_t{1} << 20;

    explicit ScriptLines(std::string text, std::size_t worthLettingGo = kWorthLettingGo)
        : text_(std::move(text)), worthLettingGo_(worthLettingGo) {}

    // The next line without its line end (the last line needs none), or
    // nothing at the end. The view lasts until the next Next or LetGoOfTaken.
    std::optional<std::string_view> Next();

    // Frees the text of the lines taken when it is at least worthLettingGo
    // and at least as long as the rest, which then moves into a buffer of its
    // own; so each byte moves at most once for every halving of the text.
    void LetGoOfTaken();

    // The bytes the text holds in memory.
    std::size_t HeldBytes() const { return text_.capacity(); }

private:
    std::string text_;
    std::size_t taken_ = 0;
    std::size_t worthLettingGo_;
};

}  // namespace formhost
