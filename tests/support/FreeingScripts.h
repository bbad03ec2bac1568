#pragma once
// Random scripts whose event handlers free controls (the sender, the focus
// target, a neighbour) in the middle of focus moves, typing, range checks
// and style or type changes. One generator for every runner the scripts go
// through, so that a seed names the same script everywhere.

#include <array>
#include <string>
#include <vector>

#include "support/RandomPieces.h"

namespace quelt::testing {

namespace freeing_scripts {

inline constexpr int kControls = 4;
inline constexpr int kHandlers = 6;
inline constexpr int kActions = 25;

inline const std::array<std::string, 7> kEvents{"OnChange",          "OnEnter",        "OnExit",
                                                "OnExceedingBounds", "OnExceededBounds", "OnStyleChanged",
                                                "OnDataTypeChanged"};
inline const std::array<std::string, 4> kDataTypes{"dtInteger", "dtReal", "dtBoolean", "dtString"};
inline const std::array<std::string, 3> kStyles{"csSimple", "csDropDown", "csDropDownList"};
inline const std::array<std::string, 8> kTexts{"1", "42", "-", "9e", "1.5", "abc", "-7", "99999"};
inline const std::array<std::string, 5> kBounds{"-5", "0", "3", "10", "2.5"};

inline std::string Name(int index) { return "C" + std::to_string(index); }

// A command that a handler or the script itself runs for control `self`;
// `other` is another control, or the same one. Besides freeing, handlers
// take handlers away, their own among them.
inline std::string Command(RandomPieces& random, const std::string& self, const std::string& other) {
    switch (random.Between(0, 13)) {
        case 0:
        case 1: return "free " + other;
        case 2: return "free " + self;
        case 3: return "focus " + other;
        case 4: return "blur";
        case 5: return "type " + other + " \"" + random.Pick(kTexts) + "\"";
        case 6: return "set " + other + " Max " + random.Pick(kBounds);
        case 7: return "set " + other + " Min " + random.Pick(kBounds);
        case 8: return "set " + other + (random.Chance(0.5) ? " CheckMax " : " CheckMin ") +
                       (random.Chance(0.7) ? "True" : "False");
        case 9: return "set " + other + " DataType " + random.Pick(kDataTypes);
        case 10: return "set " + other + " Style " + random.Pick(kStyles);
        case 11: return "unhandle " + other + " " + random.Pick(kEvents);
        case 12: return "off " + other + " " + random.Pick(kEvents);
        default: return "key " + other + " BackSpace";
    }
}

}  // namespace freeing_scripts

// The names of the controls a random freeing script makes.
inline std::vector<std::string> FreeingScriptNames() {
    std::vector<std::string> names;
    for (int i = 0; i < freeing_scripts::kControls; ++i) names.push_back(freeing_scripts::Name(i));
    return names;
}

// A few controls of the numeric types (and now and then the others), bounds
// checked, handlers that free, move the focus and change what is checked,
// then the user's hand and the program's writes at random. One line a
// command.
inline std::vector<std::string> FreeingScript(unsigned seed) {
    using namespace freeing_scripts;
    RandomPieces random(seed);
    std::vector<std::string> lines{"decimal \".\""};
    for (int i = 0; i < kControls; ++i) {
        std::string name = Name(i);
        lines.push_back("new " + name);
        lines.push_back("set " + name + " DataType " + (random.Chance(0.8) ? kDataTypes[i % 2] : random.Pick(kDataTypes)));
        lines.push_back("set " + name + " Max 10");
        lines.push_back("set " + name + " Min -5");
        if (random.Chance(0.7)) lines.push_back("set " + name + " CheckMax True");
        if (random.Chance(0.5)) lines.push_back("set " + name + " CheckMin True");
    }
    for (int h = 0; h < kHandlers; ++h) {
        std::string self = Name(random.Between(0, kControls - 1));
        std::string other = Name(random.Between(0, kControls - 1));
        lines.push_back("on " + self + " " + random.Pick(kEvents) + " " + Command(random, self, other));
    }
    for (int a = 0; a < kActions; ++a) {
        std::string self = Name(random.Between(0, kControls - 1));
        std::string other = Name(random.Between(0, kControls - 1));
        if (random.Chance(0.3)) {
            lines.push_back("focus " + self);
            continue;
        }
        if (random.Chance(0.1)) {
            lines.push_back("pick " + self + " 1");
            continue;
        }
        // Freeing from the script itself is rarer than from handlers.
        std::string command = Command(random, self, other);
        if (command.starts_with("free") && random.Chance(0.7)) command = "type " + self + " \"" + random.Pick(kTexts) + "\"";
        lines.push_back(command);
    }
    return lines;
}

// The script with its line numbers, for a failure's message.
inline std::string Numbered(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t n = 0; n < lines.size(); ++n) text += std::to_string(n + 1) + ": " + lines[n] + "\n";
    return text;
}

}  // namespace quelt::testing
