#pragma once
// Random scripts of a user's hand on a few boxes of every data type and
// style: typing (several-byte characters among it), pastes and edits that
// may change nothing, editing keys, picks from the lists, focus moves, and
// the program's writes between them (enabled state, style, data type,
// items, text). Handlers move the focus, type and disable from inside the
// notifications. Made to run the same script without a window and in one,
// so a seed names the same script everywhere.

#include <array>
#include <string>
#include <vector>

#include "support/RandomPieces.h"

namespace quelt::testing {

namespace user_scripts {

inline constexpr int kControls = 4;
inline constexpr int kActions = 30;

inline const std::array<std::string, 5> kEvents{"OnChange", "OnEnter", "OnExit", "OnExceedingBounds",
                                                "OnExceededBounds"};
inline const std::array<std::string, 4> kDataTypes{"dtInteger", "dtReal", "dtBoolean", "dtString"};
inline const std::array<std::string, 3> kStyles{"csSimple", "csDropDown", "csDropDownList"};
inline const std::array<std::string, 15> kTexts{"",   "1",  "42", "-7", "1.5", "12,5", "abc", "t",
                                                "F",  " ",  "a b", "\xC3\xA9", "9e9", "\xE2\x82\xAC" "1", "99999"};
inline const std::array<std::string, 4> kItems{"( )", "( \"a\" \"b\" )", "( \"1\" \"22\" \"-3\" )",
                                               "( \"True\" \"x\" )"};
inline const std::array<std::string, 7> kKeys{"BackSpace", "Delete", "Home", "End", "Left", "Right", "SelectAll"};

inline std::string Name(int index) { return "C" + std::to_string(index); }
inline std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A program's write to `other`, as a handler or the script makes it.
inline std::string Write(RandomPieces& random, const std::string& other) {
    switch (random.Between(0, 6)) {
        case 0: return "set " + other + " Enabled " + (random.Chance(0.5) ? "False" : "True");
        case 1: return "set " + other + " Style " + random.Pick(kStyles);
        case 2: return "set " + other + " DataType " + random.Pick(kDataTypes);
        case 3: return "set " + other + " Items " + random.Pick(kItems);
        case 4: return "set " + other + " ItemIndex " + std::to_string(random.Between(-1, 1));
        case 5: return "set " + other + " Max " + std::to_string(random.Between(-2, 20));
        default: return "set " + other + " Text " + Quoted(random.Pick(kTexts));
    }
}

// A command that a handler of `self` runs: mostly focus moves, as a form
// that leads the user from field to field does.
inline std::string HandlerCommand(RandomPieces& random, const std::string& other) {
    switch (random.Between(0, 5)) {
        case 0:
        case 1: return "focus " + other;
        case 2: return "blur";
        case 3: return "type " + other + " " + Quoted(random.Pick(kTexts));
        default: return Write(random, other);
    }
}

// The user's hand, or now and then the program's.
inline std::string Action(RandomPieces& random, const std::string& self, const std::string& other) {
    switch (random.Between(0, 15)) {
        case 0:
        case 1:
        case 2: return "focus " + self;
        case 3: return "blur";
        case 4:
        case 5:
        case 6: return "type " + self + " " + Quoted(random.Pick(kTexts));
        case 7: return "paste " + self + " " + Quoted(random.Pick(kTexts));
        case 8: return "edit " + self + " " + Quoted(random.Pick(kTexts));
        case 9:
        case 10: return "key " + self + " " + random.Pick(kKeys);
        case 11:
        case 12: return "pick " + self + " " + std::to_string(random.Between(0, 1));
        default: return Write(random, other);
    }
}

}  // namespace user_scripts

// A handful of boxes, a few handlers, then the user's hand at random. One
// line a command.
inline std::vector<std::string> UserScript(unsigned seed) {
    using namespace user_scripts;
    RandomPieces random(seed);
    std::vector<std::string> lines{random.Chance(0.7) ? "decimal \".\"" : "decimal \",\""};
    for (int i = 0; i < kControls; ++i) {
        const std::string name = Name(i);
        lines.push_back("new " + name);
        lines.push_back("set " + name + " DataType " + random.Pick(kDataTypes));
        if (random.Chance(0.5)) lines.push_back("set " + name + " Style " + random.Pick(kStyles));
        if (random.Chance(0.4)) lines.push_back("set " + name + " Items " + random.Pick(kItems));
        if (random.Chance(0.3)) {
            lines.push_back("set " + name + " Max 10");
            lines.push_back("set " + name + " CheckMax True");
        }
    }
    for (int h = random.Between(0, 3); h > 0; --h) {
        const std::string self = Name(random.Between(0, kControls - 1));
        const std::string other = Name(random.Between(0, kControls - 1));
        lines.push_back("on " + self + " " + random.Pick(kEvents) + " " + HandlerCommand(random, other));
    }
    for (int a = 0; a < kActions; ++a) {
        const std::string self = Name(random.Between(0, kControls - 1));
        const std::string other = Name(random.Between(0, kControls - 1));
        lines.push_back(Action(random, self, other));
    }
    return lines;
}

}  // namespace quelt::testing
