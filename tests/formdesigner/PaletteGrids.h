#pragma once
// A palette picture's pixels as its source grid draws them, one character a
// pixel, with the colours its legend names: what the designer's palette
// tests compare a shown icon with.

#include <QColor>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace designertest {

inline std::vector<std::vector<QRgb>> GridPixels(const std::string& path) {
    static const std::map<std::string, QRgb> named{
        {"white", qRgb(255, 255, 255)}, {"black", qRgb(0, 0, 0)},      {"red", qRgb(255, 0, 0)},
        {"silver", qRgb(192, 192, 192)}, {"grey", qRgb(128, 128, 128)}, {"navy", qRgb(0, 0, 128)},
        {"blue", qRgb(0, 0, 255)}};
    std::ifstream in(path);
    std::map<char, QRgb> colours;
    std::vector<std::vector<QRgb>> rows;
    bool pixels = false;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || (!pixels && line[0] == '#')) continue;
        if (line == "pixels") {
            pixels = true;
        } else if (pixels) {
            std::vector<QRgb> row;
            for (char c : line) row.push_back(colours.at(c));
            rows.push_back(row);
        } else {
            std::istringstream words(line);
            std::string keyword, character, name;
            words >> keyword >> character >> name;
            colours[character[0]] = named.at(name);
        }
    }
    return rows;
}

}  // namespace designertest
