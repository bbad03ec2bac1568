// Random scripts whose event handlers free controls (the sender, the focus
// target, a neighbour) in the middle of focus moves, typing, range checks
// and style or type changes, run by the host's own script runner against the
// package of this host's generation. The sanitizer build shows any use of a
// freed control; the checks here show that a freed control is gone for good
// once the command that freed it has returned.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptError.h"
#include "ScriptRunner.h"
#include "ScriptSession.h"
#include "quelt/hostshared/Tracer.h"
#include "support/RandomPieces.h"
#include "vcl/packages/PackageLoader.h"

namespace {

using quelt::testing::RandomPieces;

constexpr unsigned kSeeds = 200;
constexpr int kControls = 4;
constexpr int kHandlers = 6;
constexpr int kActions = 25;

const std::array<std::string, 7> kEvents{"OnChange",         "OnEnter",          "OnExit",        "OnExceedingBounds",
                                         "OnExceededBounds", "OnStyleChanged", "OnDataTypeChanged"};
const std::array<std::string, 4> kDataTypes{"dtInteger", "dtReal", "dtBoolean", "dtString"};
const std::array<std::string, 3> kStyles{"csSimple", "csDropDown", "csDropDownList"};
const std::array<std::string, 8> kTexts{"1", "42", "-", "9e", "1.5", "abc", "-7", "99999"};
const std::array<std::string, 5> kBounds{"-5", "0", "3", "10", "2.5"};

std::string Name(int index) { return "C" + std::to_string(index); }

std::vector<std::string> RandomScriptNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kControls; ++i) names.push_back(Name(i));
    return names;
}

// A command that a handler or the script itself runs for control `self`;
// `other` is another control, or the same one. Besides freeing, handlers
// take handlers away, their own among them.
std::string Command(RandomPieces& random, const std::string& self, const std::string& other) {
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

// A few controls of the numeric types (and now and then the others), bounds
// checked, handlers that free, move the focus and change what is checked,
// then the user's hand and the program's writes at random.
std::vector<std::string> RandomScript(unsigned seed) {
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

struct Outcome {
    std::string trace;
    std::vector<std::string> faults;
};

// Runs the script line by line, as the host does, but goes on after a line
// the host would refuse (a command naming a control that is gone): the rest
// of the script is the interesting part.
Outcome RunLines(const std::vector<std::string>& lines, const std::vector<std::string>& names) {
    Outcome outcome;
    std::ostringstream out;
    {
        hostshared::Tracer tracer(out);
        formhost::ScriptSession session(tracer);
        std::vector<bool> existed(names.size(), false);
        std::vector<bool> gone(names.size(), false);
        std::vector<std::size_t> goneAt(names.size(), 0);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            try {
                formhost::RunScript(lines[n], session);
            } catch (const formhost::ScriptError& error) {
                out << "refused: " << error.what() << '\n';
            }
            for (std::size_t i = 0; i < names.size(); ++i) {
                bool isKnown = session.Form().FindComponent(names[i]) != nullptr;
                if (isKnown && gone[i]) outcome.faults.push_back(names[i] + " came back at line " + std::to_string(n + 1));
                if (isKnown) {
                    existed[i] = true;
                } else if (existed[i] && !gone[i]) {
                    gone[i] = true;
                    goneAt[i] = out.str().size();
                }
            }
            for (const vcl::TComponent* control : session.Form().Components())
                if (control->ReleasePending())
                    outcome.faults.push_back("a freed control stayed in the form after line " + std::to_string(n + 1));
            vcl::TWinControl* active = session.Form().ActiveControl();
            if (active && active->Owner() != &session.Form())
                outcome.faults.push_back("the focus is on a control outside the form after line " +
                                         std::to_string(n + 1));
        }
        // Nothing of a control appears in the trace once the command that
        // freed it has returned.
        const std::string trace = out.str();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!gone[i]) continue;
            std::istringstream after(trace.substr(goneAt[i]));
            for (std::string line; std::getline(after, line);)
                if (line.starts_with(names[i] + "."))
                    outcome.faults.push_back("trace line after " + names[i] + " was freed: " + line);
        }
    }
    outcome.trace = out.str();
    return outcome;
}

class DestroyingHandlers : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        package = vcl::LoadPackage(QUELT_PACKAGE_PATH).release();
        package->Register();
    }
    static void TearDownTestSuite() {
        delete package;
        package = nullptr;
    }
    static vcl::LoadedPackage* package;
};
vcl::LoadedPackage* DestroyingHandlers::package = nullptr;

std::string Numbered(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t n = 0; n < lines.size(); ++n) text += std::to_string(n + 1) + ": " + lines[n] + "\n";
    return text;
}

TEST_F(DestroyingHandlers, FocusMoveToAControlFreedByTheExitHandler) {
    Outcome outcome =
        RunLines({"new A", "new B", "focus A", "on A OnExit free B", "focus B", "get A Text", "get B Text"}, {"A", "B"});
    EXPECT_TRUE(outcome.faults.empty());
    EXPECT_EQ(outcome.trace, "A.OnEnter\nA.OnExit\nA.Text = \"\"\nrefused: unknown control B\n");
}

TEST_F(DestroyingHandlers, SenderFreedByItsOwnHandlerFinishesTheOperation) {
    // The range check goes on for the freed control exactly as it would
    // have, correction and all; then the control is gone, without an exit
    // notification, and the script no longer knows its name.
    const std::vector<std::string> before{"new A", "set A DataType dtInteger", "focus A", "edit A \"75\""};
    std::vector<std::string> kept = before;
    kept.insert(kept.end(), {"set A CheckMax True", "get A Text"});
    std::vector<std::string> freed = before;
    freed.insert(freed.end(), {"on A OnExceedingBounds free A", "set A CheckMax True", "get A Text"});

    std::string keptTrace = RunLines(kept, {"A"}).trace;
    Outcome outcome = RunLines(freed, {"A"});
    EXPECT_TRUE(outcome.faults.empty());
    ASSERT_TRUE(keptTrace.ends_with("A.OnExceededBounds\nA.Text = \"1\"\n")) << keptTrace;
    std::string untilChecked = keptTrace.substr(0, keptTrace.size() - std::string("A.Text = \"1\"\n").size());
    EXPECT_EQ(outcome.trace, untilChecked + "refused: unknown control A\n");
}

TEST_F(DestroyingHandlers, RandomScriptsNeverTouchAFreedControl) {
    int freedSomething = 0;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        std::vector<std::string> script = RandomScript(seed);
        Outcome first = RunLines(script, RandomScriptNames());
        EXPECT_TRUE(first.faults.empty()) << "seed " << seed << ": " << first.faults.front() << "\n"
                                          << Numbered(script) << first.trace;
        // A read of freed memory shows as a trace that differs between runs.
        EXPECT_EQ(RunLines(script, RandomScriptNames()).trace, first.trace) << "seed " << seed;
        if (first.trace.find("unknown control") != std::string::npos) ++freedSomething;
    }
    // The scripts must really free controls under running operations.
    EXPECT_GT(freedSomething, static_cast<int>(kSeeds) / 2);
}

}  // namespace
