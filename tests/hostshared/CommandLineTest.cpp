// The programs' option parser on getopt_long: how words sort into options
// and operands, and the GNU text of each refusal.

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "quelt/hostshared/CommandLine.h"

namespace {

using hostshared::OptionDefinition;
using hostshared::ParseCommandLine;
using Options = std::vector<std::pair<std::string, std::string>>;
using Words = std::vector<std::string>;

// Two that take a value (one of them with a short name), two that do not,
// and two whose names share a beginning.
constexpr std::array kOptions{OptionDefinition{"package", true}, OptionDefinition{"output", true, 'o'},
                              OptionDefinition{"echo"}, OptionDefinition{"help", false, 'h'},
                              OptionDefinition{"script", true}, OptionDefinition{"screenshot", true}};

struct Sorted {
    const char* what;
    Words words;
    bool stopAtOperand;
    Options options;
    Words operands;
};

class CommandLineSorts : public ::testing::TestWithParam<Sorted> {};

TEST_P(CommandLineSorts, IntoOptionsAndOperands) {
    const Sorted& row = GetParam();
    const hostshared::ParsedCommandLine parsed = ParseCommandLine(row.words, kOptions, row.stopAtOperand);
    EXPECT_EQ(parsed.options, row.options);
    EXPECT_EQ(parsed.operands, row.operands);
}

INSTANTIATE_TEST_SUITE_P(
    Words, CommandLineSorts,
    ::testing::Values(
        Sorted{"a value in its own word", {"--package", "a.so", "f"}, false, {{"package", "a.so"}}, {"f"}},
        Sorted{"a value after =", {"--package=a.so", "f"}, false, {{"package", "a.so"}}, {"f"}},
        Sorted{"a value that is empty", {"--package=", "f"}, false, {{"package", ""}}, {"f"}},
        Sorted{"a value that starts with a dash", {"--package", "-x"}, false, {{"package", "-x"}}, {}},
        Sorted{"options after operands", {"f", "--echo", "g", "-h"}, false, {{"echo", ""}, {"help", ""}}, {"f", "g"}},
        Sorted{"a short option's value attached", {"-oout.txt"}, false, {{"output", "out.txt"}}, {}},
        Sorted{"a short option's value apart", {"-o", "out.txt", "f"}, false, {{"output", "out.txt"}}, {"f"}},
        Sorted{"short options together", {"-ho", "x"}, false, {{"help", ""}, {"output", "x"}}, {}},
        Sorted{"repeated, in order", {"--package", "a", "--package=b"}, false, {{"package", "a"}, {"package", "b"}},
               {}},
        Sorted{"-- ends the options", {"--echo", "--", "-h", "--package"}, false, {{"echo", ""}}, {"-h", "--package"}},
        Sorted{"- is an operand", {"-", "--echo"}, false, {{"echo", ""}}, {"-"}},
        Sorted{"stopping at the first operand", {"--package", "a", "script", "--echo", "-h"}, true,
               {{"package", "a"}}, {"script", "--echo", "-h"}},
        Sorted{"nothing", {}, false, {}, {}}),
    [](const ::testing::TestParamInfo<Sorted>& row) {
        std::string name = row.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

struct Refused {
    Words words;
    std::string text;
};

class CommandLineRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(CommandLineRefuses, WithTheGnuText) {
    try {
        ParseCommandLine(GetParam().words, kOptions);
        FAIL() << "accepted";
    } catch (const hostshared::OptionError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Words, CommandLineRefuses,
    ::testing::Values(Refused{{"f", "--x"}, "unrecognized option '--x'"},
                      Refused{{"--x=1"}, "unrecognized option '--x=1'"},
                      // An abbreviation, of one option or of two.
                      Refused{{"--pack", "a.so"}, "unrecognized option '--pack'"},
                      Refused{{"--pack=a.so"}, "unrecognized option '--pack=a.so'"},
                      Refused{{"--sc", "f"}, "unrecognized option '--sc'"},
                      Refused{{"-x"}, "invalid option -- 'x'"},
                      Refused{{"--package"}, "option '--package' requires an argument"},
                      Refused{{"f", "-o"}, "option requires an argument -- 'o'"},
                      Refused{{"--echo=yes"}, "option '--echo' doesn't allow an argument"}));

// getopt_long keeps its place between calls: each parse starts afresh, so
// a refusal in the middle of a cluster of short options, or a parse that
// stopped early, leaves nothing for the next.
TEST(CommandLine, EachParseStartsAfresh) {
    EXPECT_THROW(ParseCommandLine({"-hzy"}, kOptions), hostshared::OptionError);
    ParseCommandLine({"--package", "a", "info", "--echo"}, kOptions, true);
    const hostshared::ParsedCommandLine parsed = ParseCommandLine({"-h", "f"}, kOptions);
    EXPECT_EQ(parsed.options, (Options{{"help", ""}}));
    EXPECT_EQ(parsed.operands, (Words{"f"}));
}

TEST(CommandLine, TheLastValueOverrides) {
    const hostshared::ParsedCommandLine parsed = ParseCommandLine({"--script=a", "--script", "b"}, kOptions);
    EXPECT_EQ(parsed.Value("script"), "b");
    EXPECT_EQ(parsed.Values("script"), (Words{"a", "b"}));
    EXPECT_FALSE(parsed.Value("screenshot"));
    EXPECT_FALSE(parsed.Has("echo"));
}

}  // namespace
