/*
 * Reads a resource script line by line into a ResourceScript. The loop wraps a command's line in a
 * ScriptLine, takes the keyword from it, pulls the operands in order and checks that nothing is
 * left over. ScriptLine's methods share one stream, so the order of calls is the order of words on
 * the line, and its Fail puts the path and line number in front of messages. Grid files are named
 * here but not opened.
 */
#include "ResourceScript.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quelt::rescomp {
namespace {

constexpr int kHexBase = 16;

class ScriptLine {
public:
    ScriptLine(const std::filesystem::path& path, int number, const std::string& text)
        : path_(path), number_(number), words_(text) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(path_.string() + ":" + std::to_string(number_) + ": " + what);
    }

    std::string Word(const char* what) {
        std::string word;
        if (!(words_ >> word)) {
            Fail(std::string("missing ") + what);
        }
        return word;
    }

    // Without the prefix check stoul would also take "4C"; the length check refuses trailing text
    // such as "0x1G". With a limit of 255, "0xFF" passes and "0x100" fails.
    unsigned long Number(const char* what, unsigned long limit) {
        const std::string word = Word(what);
        std::size_t used = 0;
        unsigned long value = 0;
        try {
            value = std::stoul(word, &used, kHexBase);
        } catch (const std::logic_error&) {
            // stoul throws when there are no digits or the value overflows. A word has at least
            // one character, so a count of 0 makes the check below report it.
            used = 0;
        }
        if (word.rfind("0x", 0) != 0 || used != word.size() || value > limit) {
            Fail(std::string(what) + " must be a hexadecimal number written 0x...: \"" + word + "\"");
        }
        return value;
    }

    // Takes the line to its end, inner and trailing spaces included, so the End() that follows
    // finds nothing.
    std::string Rest(const char* what) {
        std::string rest;
        std::getline(words_ >> std::ws, rest);
        if (rest.empty()) {
            Fail(std::string("missing ") + what);
        }
        return rest;
    }

    void End() {
        std::string extra;
        if (words_ >> extra) {
            Fail("unexpected \"" + extra + "\"");
        }
    }

private:
    // Held by reference: the path must outlive the line.
    const std::filesystem::path& path_;
    int number_;
    std::istringstream words_;
};

}  // namespace

ResourceScript ReadResourceScript(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error(path.string() + ": cannot open");
    }
    const std::filesystem::path folder = path.parent_path();
    ResourceScript script;
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        ++number;
        if (text.find_first_not_of(" \t") == std::string::npos || text.front() == '#') {
            continue;
        }
        ScriptLine line(path, number, text);
        const std::string keyword = line.Word("keyword");
        if (keyword == "flags") {
            script.info.flags = static_cast<std::uint32_t>(line.Number("flags", UINT32_MAX));
        } else if (keyword == "requires") {
            script.info.requiredPackages.push_back(line.Word("package name"));
        } else if (keyword == "contains") {
            vcl::ContainedUnit unit;
            unit.name = line.Word("unit name");
            unit.flags = static_cast<std::uint8_t>(line.Number("unit flags", UINT8_MAX));
            script.info.containedUnits.push_back(std::move(unit));
        } else if (keyword == "description") {
            script.description = line.Rest("description");
        } else if (keyword == "bitmap" || keyword == "icon") {
            NamedPicture picture;
            picture.name = line.Word("resource name");
            picture.grid = folder / line.Word("grid file");
            if (keyword == "bitmap") {
                script.bitmaps.push_back(std::move(picture));
            } else {
                // A second icon line replaces the first, while bitmap lines add up in script
                // order.
                script.icon = std::move(picture);
            }
        } else if (keyword == "serves") {
            ServedBy served;
            served.header = line.Word("header");
            served.function = line.Word("function");
            // WriteSource splits the name at its last "::" and depends on finding one.
            if (served.function.rfind("::") == std::string::npos) line.Fail("the function needs its namespace");
            script.servedBy = std::move(served);
        } else if (keyword == "version") {
            script.version = line.Word("version");
        } else {
            line.Fail("unknown keyword \"" + keyword + "\"");
        }
        line.End();
    }
    return script;
}

}  // namespace quelt::rescomp
