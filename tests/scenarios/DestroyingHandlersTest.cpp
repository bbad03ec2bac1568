// Random scripts whose event handlers free controls (the sender, the focus
// target, a neighbour) in the middle of focus moves, typing, range checks
// and style or type changes, run by the host's own script runner against the
// package of this host's generation. The sanitizer build shows any use of a
// freed control; the checks here show that a freed control is gone for good
// once the command that freed it has returned.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptError.h"
#include "ScriptRunner.h"
#include "ScriptSession.h"
#include "quelt/hostshared/Tracer.h"
#include "support/FreeingScripts.h"
#include "support/RegisteredPackage.h"

namespace {

using quelt::testing::FreeingScript;
using quelt::testing::FreeingScriptNames;
using quelt::testing::Numbered;

constexpr unsigned kSeeds = 200;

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

using DestroyingHandlers = quelt::testing::WithRegisteredPackage<::testing::Test>;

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
        std::vector<std::string> script = FreeingScript(seed);
        Outcome first = RunLines(script, FreeingScriptNames());
        EXPECT_TRUE(first.faults.empty()) << "seed " << seed << ": " << first.faults.front() << "\n"
                                          << Numbered(script) << first.trace;
        // A read of freed memory shows as a trace that differs between runs.
        EXPECT_EQ(RunLines(script, FreeingScriptNames()).trace, first.trace) << "seed " << seed;
        if (first.trace.find("unknown control") != std::string::npos) ++freedSomething;
    }
    // The scripts must really free controls under running operations.
    EXPECT_GT(freedSomething, static_cast<int>(kSeeds) / 2);
}

}  // namespace
