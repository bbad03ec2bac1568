#include "quelt/hostshared/CommandLine.h"

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace hostshared {
namespace {
// getopt_long returns this plus the option's index for a long option, so
// that its errors tell which long option they are about.
constexpr int kLongOptionBase = 256;

// getopt_long's view of the options: the long ones by index, the short
// ones in its option string. "+" stops at the first operand, ":" makes a
// missing value an error of its own.
struct GetoptTables {
    std::vector<std::string> names;  // kept alive for `longOptions`
    std::vector<option> longOptions;
    std::string shortOptions;

    GetoptTables(std::span<const OptionDefinition> options, bool stopAtOperand) {
        shortOptions = stopAtOperand ? "+:" : ":";
        names.reserve(options.size());
        for (std::size_t i = 0; i < options.size(); ++i) {
            names.emplace_back(options[i].name);
            if (options[i].shortName) {
                shortOptions += options[i].shortName;
                if (options[i].takesValue) shortOptions += ':';
            }
        }
        for (std::size_t i = 0; i < options.size(); ++i)
            longOptions.push_back({names[i].c_str(), options[i].takesValue ? required_argument : no_argument, nullptr,
                                   kLongOptionBase + static_cast<int>(i)});
        longOptions.push_back({nullptr, 0, nullptr, 0});
    }
};

const OptionDefinition* ByShortName(std::span<const OptionDefinition> options, int shortName) {
    for (const OptionDefinition& definition : options)
        if (definition.shortName && definition.shortName == shortName) return &definition;
    return nullptr;
}

std::string LongName(std::string_view name) { return "'--" + std::string(name) + "'"; }
std::string ShortName(int shortName) { return "-- '" + std::string(1, static_cast<char>(shortName)) + "'"; }

// The GNU text of what getopt_long refused (`got` is its '?' or ':').
std::string Refusal(int got, std::span<const OptionDefinition> options, const char* word) {
    const bool longOption = optopt >= kLongOptionBase;
    const std::string_view name =
        longOption ? options[static_cast<std::size_t>(optopt - kLongOptionBase)].name : std::string_view();
    if (got == ':')
        return longOption ? "option " + LongName(name) + " requires an argument"
                          : "option requires an argument " + ShortName(optopt);
    if (longOption) return "option " + LongName(name) + " doesn't allow an argument";
    if (optopt != 0) return "invalid option " + ShortName(optopt);
    return "unrecognized option '" + std::string(word) + "'";
}

// The option's name as the word gave it, which getopt_long may have
// completed from an abbreviation.
std::string_view GivenName(std::string_view word) {
    word.remove_prefix(2);
    return word.substr(0, word.find('='));
}
}  // namespace

bool ParsedCommandLine::Has(std::string_view name) const {
    return std::any_of(options.begin(), options.end(), [&](const auto& option) { return option.first == name; });
}

std::vector<std::string> ParsedCommandLine::Values(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& [given, value] : options)
        if (given == name) values.push_back(value);
    return values;
}

std::optional<std::string> ParsedCommandLine::Value(std::string_view name) const {
    std::vector<std::string> values = Values(name);
    if (values.empty()) return std::nullopt;
    return values.back();
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& words, std::span<const OptionDefinition> options,
                                   bool stopAtOperand) {
    // getopt_long reorders the words it is given: a copy of them, behind a
    // name for its messages, which are not used.
    std::vector<std::string> copies{"program"};
    copies.insert(copies.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& copy : copies) argv.push_back(copy.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(copies.size());
    const GetoptTables tables(options, stopAtOperand);

    ParsedCommandLine parsed;
    optind = 0;  // starts glibc's parser afresh
    opterr = 0;
    for (;;) {
        int longIndex = -1;
        optarg = nullptr;
        const int got = getopt_long(argc, argv.data(), tables.shortOptions.c_str(), tables.longOptions.data(), &longIndex);
        if (got == -1) break;
        if (got == '?' || got == ':') throw OptionError(Refusal(got, options, argv[static_cast<std::size_t>(optind - 1)]));
        const OptionDefinition* definition = got >= kLongOptionBase ? &options[static_cast<std::size_t>(got - kLongOptionBase)]
                                                        : ByShortName(options, got);
        if (longIndex >= 0) {
            // A value in a word of its own stands after the option's word.
            const bool separateValue = optarg && optarg == argv[static_cast<std::size_t>(optind - 1)];
            const char* word = argv[static_cast<std::size_t>(optind - (separateValue ? 2 : 1))];
            if (GivenName(word) != definition->name) throw OptionError("unrecognized option '" + std::string(word) + "'");
        }
        parsed.options.emplace_back(definition->name, optarg ? optarg : "");
    }
    for (int i = optind; i < argc; ++i) parsed.operands.emplace_back(argv[static_cast<std::size_t>(i)]);
    return parsed;
}

std::string ProgramName(const char* argv0) {
    return std::filesystem::path(argv0 && *argv0 ? argv0 : "quelt").filename().string();
}

void PrintVersion(std::ostream& out, std::string_view program) {
    out << program << " (Quelt) " << QUELT_VERSION << "\n"
        << "Copyright (C) 2026 The Quelt developers\n"
           "License MIT: <https://opensource.org/licenses/MIT>\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string_view DocumentationFolder() { return QUELT_DOC_DIR; }

int FinishOutput(const std::string& program, int status) {
    // The reason is known when the last flush is what failed; a write that
    // failed earlier has left only its mark on the stream.
    errno = 0;
    std::cout.flush();
    const bool flushFailed = std::fflush(stdout) != 0 || !std::cout;
    const int reason = errno;
    const bool outputFailed = flushFailed || std::ferror(stdout);
    if (outputFailed)
        std::cerr << program << ": write error" << (reason ? std::string(": ") + std::strerror(reason) : "") << '\n';
    std::cerr.flush();
    const bool errorFailed = std::fflush(stderr) != 0 || !std::cerr || std::ferror(stderr);
    return (outputFailed || errorFailed) && status == 0 ? 1 : status;
}

}  // namespace hostshared
