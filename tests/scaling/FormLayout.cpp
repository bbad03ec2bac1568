#include <string>

#include "Paths.h"

namespace scaling {
namespace {
constexpr int kColumns = 8;
constexpr int kColumnWidth = 160;
constexpr int kRowHeight = 24;
}  // namespace

Place PlaceOf(int i) { return {8 + kColumnWidth * (i % kColumns), 8 + kRowHeight * (i / kColumns), 145}; }

std::string FormText(const std::string& className, int count, bool reversedTabOrder) {
    std::string text = "object Many: TForm\n  Width = 1300\n  Height = 700\n";
    for (int i = 0; i < count; ++i) {
        text += "  object Box" + std::to_string(i + 1) + ": " + className + "\n";
        const Place place = PlaceOf(i);
        text += "    Left = " + std::to_string(place.left) + "\n";
        text += "    Top = " + std::to_string(place.top) + "\n";
        text += "    Width = " + std::to_string(place.width) + "\n";
        if (reversedTabOrder) text += "    TabOrder = " + std::to_string(count - 1 - i) + "\n";
        text += "  end\n";
    }
    return text + "end\n";
}

}  // namespace scaling
