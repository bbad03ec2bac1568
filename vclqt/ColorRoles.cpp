#include "vclqt/ColorRoles.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace vclqt {
namespace {
constexpr std::uint32_t kSystemColorBit = 0x80000000;

// The system colours by their index, as the palette roles that mean the same.
constexpr std::array<QPalette::ColorRole, 25> kSystemRoles{
    QPalette::Mid,              // 0 scroll bar
    QPalette::Window,           // 1 desktop
    QPalette::Highlight,        // 2 active caption
    QPalette::Window,           // 3 inactive caption
    QPalette::Window,           // 4 menu
    QPalette::Base,             // 5 window (clWindow)
    QPalette::Shadow,           // 6 window frame
    QPalette::WindowText,       // 7 menu text
    QPalette::Text,             // 8 window text
    QPalette::HighlightedText,  // 9 caption text
    QPalette::Button,           // 10 active border
    QPalette::Button,           // 11 inactive border
    QPalette::Dark,             // 12 application work space
    QPalette::Highlight,        // 13 highlight
    QPalette::HighlightedText,  // 14 highlighted text
    QPalette::Button,           // 15 button face (clBtnFace)
    QPalette::Mid,              // 16 button shadow
    QPalette::PlaceholderText,  // 17 grey text
    QPalette::ButtonText,       // 18 button text
    QPalette::WindowText,       // 19 inactive caption text
    QPalette::Light,            // 20 button highlight
    QPalette::Shadow,           // 21 dark shadow
    QPalette::Midlight,         // 22 light
    QPalette::ToolTipText,      // 23 tool tip text
    QPalette::ToolTipBase,      // 24 tool tip background
};
}  // namespace

QColor ToQColor(vcl::TColor color, const QPalette& palette) {
    const auto value = static_cast<std::uint32_t>(color);
    if (value & kSystemColorBit) {
        const std::uint32_t index = value & 0xFF;
        return palette.color(QPalette::Active, index < kSystemRoles.size() ? kSystemRoles[index] : QPalette::Base);
    }
    // RGB colours are stored with red in the low byte.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

namespace {
double Linear(int channel) {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

QColor Mix(const QColor& from, const QColor& to, double share) {
    auto channel = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

// Steps by which disabled text moves towards its background.
constexpr int kDimmingSteps = 16;
constexpr double kMostDimming = 0.5;
}  // namespace

double ContrastRatio(const QColor& first, const QColor& second) {
    // A translucent text shows as much of its background as it lets through.
    const double a = Luminance(first.alpha() == 255 ? first : Mix(second, first, first.alphaF()));
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableText(const QColor& preferred, const QColor& background) {
    if (ContrastRatio(preferred, background) >= kLeastTextContrast) return preferred;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

QColor DimmedText(const QColor& text, const QColor& background) {
    const QColor readable = ReadableText(text, background);
    for (int step = kDimmingSteps; step > 0; --step) {
        const QColor dimmed = Mix(readable, background, kMostDimming * step / kDimmingSteps);
        if (ContrastRatio(dimmed, background) >= kLeastTextContrast) return dimmed;
    }
    return readable;
}

namespace {
using Role = QPalette::ColorRole;

// A text role and the backgrounds the widgets draw it on.
struct TextOn {
    Role text;
    std::vector<Role> backgrounds;  // owned: a list's array would not outlive the initializer
};

// Where Qt's widgets and this layer's draw each text: edit lines, lists and
// the event log on Base (rows alternating with AlternateBase), labels and
// menus on Window, buttons and headers on Button, tabs on either. A button's
// face may be lighter than Button, up to Light: Qt's Fusion style, the usual
// one here, lightens a dark button by a fifth and draws it as a gradient.
const std::array<TextOn, 8>& TextsOnBackgrounds() {
    static const std::array<TextOn, 8> texts{
        TextOn{QPalette::Text, {QPalette::Base, QPalette::AlternateBase}},
        TextOn{QPalette::PlaceholderText, {QPalette::Base}},
        TextOn{QPalette::WindowText, {QPalette::Window, QPalette::Button}},
        TextOn{QPalette::ButtonText, {QPalette::Button, QPalette::Window, QPalette::Light}},
        TextOn{QPalette::HighlightedText, {QPalette::Highlight}},
        TextOn{QPalette::ToolTipText, {QPalette::ToolTipBase}},
        TextOn{QPalette::Link, {QPalette::Base, QPalette::Window}},
        TextOn{QPalette::LinkVisited, {QPalette::Base, QPalette::Window}},
    };
    return texts;
}

// The background of `backgrounds` that `text` stands out from least.
QColor LeastContrastingBackground(const QPalette& palette, QPalette::ColorGroup group, const QColor& text,
                                  const std::vector<Role>& backgrounds) {
    QColor least = palette.color(group, *backgrounds.begin());
    for (Role background : backgrounds) {
        const QColor colour = palette.color(group, background);
        if (ContrastRatio(text, colour) < ContrastRatio(text, least)) least = colour;
    }
    return least;
}
}  // namespace

QPalette ReadablePalette(QPalette palette) {
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const TextOn& each : TextsOnBackgrounds()) {
            const QColor text = palette.color(group, each.text);
            const QColor background = LeastContrastingBackground(palette, group, text, each.backgrounds);
            if (ContrastRatio(text, background) >= kLeastTextContrast) continue;
            const bool dimmed = group == QPalette::Disabled || each.text == QPalette::PlaceholderText;
            const QColor enabled =
                palette.color(QPalette::Active, each.text == QPalette::PlaceholderText ? QPalette::Text : each.text);
            palette.setColor(group, each.text,
                             dimmed ? DimmedText(enabled, background) : ReadableText(text, background));
        }
    return palette;
}

namespace {
// The widget's palette with the control's background and a text that stands
// out from it.
QPalette BackgroundPalette(QPalette palette, vcl::TColor color) {
    const QColor background = ToQColor(color, QApplication::palette());
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
            palette.setColor(group, role, background);
    // The text stands out from the background the control chose, in any
    // palette; disabled, it is dimmed as far as it stays readable.
    const QColor text = ReadableText(QApplication::palette().color(QPalette::Active, QPalette::Text), background);
    const QColor dimmed = DimmedText(text, background);
    for (QPalette::ColorRole role :
         {QPalette::Text, QPalette::ButtonText, QPalette::WindowText, QPalette::PlaceholderText}) {
        palette.setColor(QPalette::Active, role, text);
        palette.setColor(QPalette::Inactive, role, text);
        palette.setColor(QPalette::Disabled, role, dimmed);
    }
    // Every role its own: Qt then fills in nothing from the inherited
    // palette, and the widgets that take this palette share its data.
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            palette.setBrush(g, r, QBrush(palette.brush(g, r)));
        }
    return palette;
}

// The palettes made for the current application palette, which the widgets
// of one kind and one colour share: a form of boxes in one colour holds a
// palette for each kind of widget, not one for each box.
class MadePalettes {
public:
    const QPalette& For(const QPalette& from, vcl::TColor color) {
        const qint64 application = QApplication::palette().cacheKey();
        if (application != application_) {
            made_.clear();
            application_ = application;
        }
        for (const Made& each : made_)
            if (each.from == from.cacheKey() && each.color == color) return each.palette;
        // A program that paints every box in a colour of its own makes one
        // palette for each; the oldest go.
        if (made_.size() == kKept) made_.erase(made_.begin());
        made_.push_back(Made{from.cacheKey(), color, BackgroundPalette(from, color)});
        return made_.back().palette;
    }

private:
    struct Made {
        qint64 from;
        vcl::TColor color;
        QPalette palette;
    };
    static constexpr std::size_t kKept = 16;
    qint64 application_ = 0;
    std::vector<Made> made_;
};
}  // namespace

void PaintBackground(QWidget& widget, vcl::TColor color) {
    static MadePalettes made;
    // Made from the application's palette for the widget's class, never
    // from the widget's own: a palette made after the application's changed
    // takes all of the new one.
    widget.setPalette(made.For(QApplication::palette(&widget), color));
}

}  // namespace vclqt
