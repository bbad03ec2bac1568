/*
 * Turns a text picture into palette indices in one pass over its lines. Legend lines fill a map
 * from character to colour index until the pixels line switches the reader over; from then on a
 * line is a row and its characters are looked up in that map, so the legend has to come first.
 * Faults end the read with an exception, so a caller gets a finished grid with at least one row or
 * nothing.
 */
#include "PixelGrid.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace quelt::rescomp {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, int line, const std::string& what) {
    throw std::runtime_error(path.string() + ":" + std::to_string(line) + ": " + what);
}

// The position in kStandardColours is the palette index, so "red" gives 9. The line is unknown
// here; ReadPixelGrid catches the exception and adds it.
std::uint8_t ColourIndex(std::string_view name) {
    const auto found = std::find_if(kStandardColours.begin(), kStandardColours.end(),
                                    [&](const StandardColour& colour) { return colour.name == name; });
    if (found == kStandardColours.end()) {
        throw std::invalid_argument("unknown colour \"" + std::string(name) + "\"");
    }
    return static_cast<std::uint8_t>(found - kStandardColours.begin());
}

}  // namespace

PixelGrid ReadPixelGrid(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error(path.string() + ": cannot open");
    }
    std::map<char, std::uint8_t> legend;
    PixelGrid grid;
    bool inPixels = false;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        // Tested before comments and keywords, so a row may start with '#' if the legend has that
        // character.
        if (inPixels) {
            if (line.empty()) {
                continue;  // a blank line at the end of the file
            }
            // The first row sets the width, as height is still 0 then; later rows are held to it,
            // because At() finds a pixel by row * width.
            if (grid.height > 0 && static_cast<int>(line.size()) != grid.width) {
                Fail(path, lineNumber,
                     "row is " + std::to_string(line.size()) + " pixels wide, expected " + std::to_string(grid.width));
            }
            grid.width = static_cast<int>(line.size());
            for (const char c : line) {
                const auto colour = legend.find(c);
                if (colour == legend.end()) {
                    Fail(path, lineNumber, std::string("character '") + c + "' is not in the legend");
                }
                grid.pixels.push_back(colour->second);
            }
            ++grid.height;
            continue;
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "pixels") {
            inPixels = true;
        } else if (keyword == "colour") {
            std::string character, name;
            if (!(words >> character >> name) || character.size() != 1) {
                Fail(path, lineNumber, "expected: colour CHARACTER NAME");
            }
            try {
                legend[character.front()] = ColourIndex(name);
            } catch (const std::invalid_argument& error) {
                Fail(path, lineNumber, error.what());
            }
        } else {
            Fail(path, lineNumber, "unknown keyword \"" + keyword + "\"");
        }
    }
    if (grid.height == 0) {
        Fail(path, lineNumber, "no pixel rows");
    }
    return grid;
}

}  // namespace quelt::rescomp
