#pragma once
// What a painted picture of a widget shows: its background, the colour it
// shows most inside its frame, and its text's ink, the colour that stands
// out most from that background. Antialiased glyphs still reach their full
// colour somewhere, so the ink is the text's colour.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <map>

#include "vclqt/ColorRoles.h"

namespace quelt::testing {

struct PaintedColours {
    QColor background;
    QColor ink;
};

inline PaintedColours ColoursOf(const QImage& picture) {
    constexpr int kFrame = 3;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = kFrame; y < rgb.height() - kFrame; ++y)
        for (int x = kFrame; x < rgb.width() - kFrame; ++x) ++counts[rgb.pixel(x, y)];
    if (counts.empty()) return {};
    QRgb most = counts.begin()->first;
    for (const auto& [colour, count] : counts)
        if (count > counts[most]) most = colour;
    PaintedColours found{QColor::fromRgb(most), QColor::fromRgb(most)};
    for (const auto& each : counts) {
        const QColor colour = QColor::fromRgb(each.first);
        if (vclqt::ContrastRatio(colour, found.background) > vclqt::ContrastRatio(found.ink, found.background))
            found.ink = colour;
    }
    return found;
}

/// The part `place` of `widget` (its own coordinates) as `window` paints it:
/// a widget that draws no background of its own shows what is under it.
inline PaintedColours PaintedIn(QWidget& window, QWidget& widget, const QRect& place) {
    return ColoursOf(window.grab(QRect(widget.mapTo(&window, place.topLeft()), place.size())).toImage());
}

}  // namespace quelt::testing
