// A script's lines as the runner takes them, and the text it lets go of.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptLines.h"

namespace {
using formhost::ScriptLines;

// Takes every line as the runner does, letting go after each.
std::vector<std::string> TakeAll(ScriptLines& lines) {
    std::vector<std::string> taken;
    while (auto line = lines.Next()) {
        // Each line is copied into a string of its own before LetGoOfTaken runs, so the result
        // does not depend on text the reader has dropped.
        taken.emplace_back(*line);
        lines.LetGoOfTaken();
    }
    return taken;
}

struct SplitCase {
    std::string script;
    std::vector<std::string> lines;
};

TEST(ScriptLines, SplitAtLineEndsWhereverTheTextIsLetGoOf) {
    // A line feed ends a line and does not open another: "a" and "a\n" both give one line, "\n"
    // gives one empty line, and an empty script gives none. A carriage return stays in the line.
    const std::vector<SplitCase> cases = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"\n", {""}},
        {"a\n\nb", {"a", "", "b"}},
        {"set a Text \"x\"\r\nget a Text\n", {"set a Text \"x\"\r", "get a Text"}},
        {"one\ntwo\nthree\nfour\nfive", {"one", "two", "three", "four", "five"}},
    };
    // The expected lines are the same for every threshold, so letting go early must neither lose
    // nor shift a line.
    for (std::size_t worth : {std::size_t{0}, std::size_t{1}, std::size_t{4}, ScriptLines::kWorthLettingGo}) {
        for (const SplitCase& c : cases) {
            ScriptLines lines(c.script, worth);
            EXPECT_EQ(TakeAll(lines), c.lines) << "script \"" << c.script << "\", letting go from " << worth;
            // TakeAll has already met the end once; asking again must still give nothing.
            EXPECT_FALSE(lines.Next()) << "after the end";
        }
    }
}

struct LettingGoCase {
    const char* what;
    std::string script;
    std::size_t worth;
    bool letsGo;  // whether the first line's text goes once it is taken
};

TEST(ScriptLines, LetsGoOfALongLineTakenWhenTheRestIsShorter) {
    const std::string longLine(1000, 'x');
    // Both conditions count. In the last case the 2 bytes taken pass the threshold of 1, but 1000
    // bytes remain, so the text is kept.
    const std::vector<LettingGoCase> cases = {
        {"a long line, then a short one", longLine + "\nrest\n", 100, true},
        {"the long line last", longLine, 100, true},
        {"below what is worth letting go of", longLine + "\nrest\n", 2000, false},
        {"the rest is longer than what was taken", "x\n" + longLine, 1, false},
    };
    for (const LettingGoCase& c : cases) {
        ScriptLines lines(c.script, c.worth);
        const std::size_t before = lines.HeldBytes();
        ASSERT_TRUE(lines.Next()) << c.what;
        lines.LetGoOfTaken();
        // Fewer than 1000 bytes held proves the long line went, without fixing how much remains.
        if (c.letsGo)
            EXPECT_LT(lines.HeldBytes(), longLine.size()) << c.what;
        else
            EXPECT_EQ(lines.HeldBytes(), before) << c.what;
    }
}

}  // namespace
