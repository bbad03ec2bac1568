#pragma once
// The colours a program's windows take, chosen on its command line or from
// a menu: the desktop's own, or a light or a dark set of the window layer's.
// Parsing needs no Qt, so a program that starts without Qt can check the
// word and hand it on.

#include <optional>
#include <string>
#include <string_view>

#include "vcl/rtl/Export.h"

namespace vclqt {

enum class PaletteChoice { System, Light, Dark };

/// The choice a word names ("light", "dark" or "system", as typed), or
/// nothing for any other word.
inline std::optional<PaletteChoice> ParsePaletteChoice(std::string_view word) {
    if (word == "system") return PaletteChoice::System;
    if (word == "light") return PaletteChoice::Light;
    if (word == "dark") return PaletteChoice::Dark;
    return std::nullopt;
}

/// The word ParsePaletteChoice takes for the choice.
inline constexpr std::string_view PaletteChoiceWord(PaletteChoice choice) {
    switch (choice) {
        case PaletteChoice::Light: return "light";
        case PaletteChoice::Dark: return "dark";
        case PaletteChoice::System: break;
    }
    return "system";
}

/// The words ParsePaletteChoice takes, for a usage line.
inline constexpr std::string_view kPaletteChoiceWords = "light|dark|system";

/// The refusal of a word that names no choice, for the user.
inline std::string PaletteChoiceRefusal(std::string_view word) {
    return "--palette takes " + std::string(kPaletteChoiceWords) + ", not '" + std::string(word) + "'";
}

/// Makes the choice the application's palette, at once for the windows
/// already open. Every text keeps at least kLeastTextContrast against its
/// background in every state, the desktop's palette too: a text of it that
/// falls short is made readable. Needs the QApplication.
QUELT_API void ApplyPaletteChoice(PaletteChoice choice);

/// The choice last applied (System until one is).
QUELT_API PaletteChoice AppliedPaletteChoice();

}  // namespace vclqt
