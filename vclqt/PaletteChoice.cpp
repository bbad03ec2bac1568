#include "vclqt/PaletteChoice.h"

#include <QApplication>
#include <QPalette>
#include <array>
#include <initializer_list>

#include "vclqt/ColorRoles.h"

namespace vclqt {
namespace {
using Role = QPalette::ColorRole;

// The colour a role takes in the light and in the dark palette.
struct RoleColours {
    Role role;
    QRgb light;
    QRgb dark;
};

// Light: calm greys around a white page, dark text, a blue selection with
// white text. Dark: near-black pages under light grey text, the edges of
// buttons and frames lighter than what they stand on, as the light
// palette's are darker. (One role a line, as a table reads.)
// clang-format off
constexpr std::array kEnabled{
    RoleColours{QPalette::Window, 0xefefef, 0x2a2a2c},
    RoleColours{QPalette::WindowText, 0x1b1b1b, 0xe6e6e6},
    RoleColours{QPalette::Base, 0xffffff, 0x1c1c1e},
    RoleColours{QPalette::AlternateBase, 0xf5f5f5, 0x252527},
    RoleColours{QPalette::Text, 0x1b1b1b, 0xe6e6e6},
    RoleColours{QPalette::PlaceholderText, 0x636363, 0x9a9a9a},
    RoleColours{QPalette::Button, 0xe6e6e6, 0x38383b},
    RoleColours{QPalette::ButtonText, 0x1b1b1b, 0xe6e6e6},
    RoleColours{QPalette::BrightText, 0xffffff, 0xffffff},
    RoleColours{QPalette::Light, 0xffffff, 0x505054},
    RoleColours{QPalette::Midlight, 0xf3f3f3, 0x434346},
    RoleColours{QPalette::Mid, 0xb4b4b4, 0x2f2f31},
    RoleColours{QPalette::Dark, 0x9c9c9c, 0x18181a},
    RoleColours{QPalette::Shadow, 0x5c5c5c, 0x0c0c0c},
    RoleColours{QPalette::Highlight, 0x2d5fa8, 0x3a6cb4},
    RoleColours{QPalette::HighlightedText, 0xffffff, 0xffffff},
    RoleColours{QPalette::Link, 0x0a4fa6, 0x8ab8ff},
    RoleColours{QPalette::LinkVisited, 0x6b2c91, 0xd0a2f7},
    RoleColours{QPalette::ToolTipBase, 0xffffe1, 0x3b3b3e},
    RoleColours{QPalette::ToolTipText, 0x1b1b1b, 0xf0f0f0},
};
// The selection of a window without the focus stays in sight, paler.
constexpr std::array kInactive{
    RoleColours{QPalette::Highlight, 0xc8d6ec, 0x3b4250},
    RoleColours{QPalette::HighlightedText, 0x1b1b1b, 0xe6e6e6},
};
constexpr std::array kDisabled{
    RoleColours{QPalette::WindowText, 0x606060, 0xa8a8a8},
    RoleColours{QPalette::Text, 0x606060, 0xa8a8a8},
    RoleColours{QPalette::ButtonText, 0x606060, 0xc4c4c4},
    RoleColours{QPalette::PlaceholderText, 0x606060, 0xa8a8a8},
    RoleColours{QPalette::Highlight, 0xc8d6ec, 0x3b4250},
    RoleColours{QPalette::HighlightedText, 0x1b1b1b, 0xe6e6e6},
};
// clang-format on

QPalette MadePalette(bool dark) {
    auto colour = [dark](const RoleColours& each) { return QColor::fromRgb(dark ? each.dark : each.light); };
    QPalette palette;
    for (const RoleColours& each : kEnabled) palette.setColor(each.role, colour(each));
    for (const RoleColours& each : kInactive) palette.setColor(QPalette::Inactive, each.role, colour(each));
    for (const RoleColours& each : kDisabled) palette.setColor(QPalette::Disabled, each.role, colour(each));
    return palette;
}

// A text role and the backgrounds the widgets draw it on.
struct TextOn {
    Role text;
    std::initializer_list<Role> backgrounds;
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
                                  std::initializer_list<Role> backgrounds) {
    QColor least = palette.color(group, *backgrounds.begin());
    for (Role background : backgrounds) {
        const QColor colour = palette.color(group, background);
        if (ContrastRatio(text, colour) < ContrastRatio(text, least)) least = colour;
    }
    return least;
}

// `palette` with every text that falls short of the least text contrast
// made readable: enabled, the text itself or black or white; disabled (and
// a placeholder), the enabled text dimmed as far as it stays readable.
QPalette Readable(QPalette palette) {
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

QPalette DesktopPalette() {
    // A palette that sets no role gives the application the desktop's and
    // the style's own again.
    QApplication::setPalette(QPalette());
    return QApplication::palette();
}

PaletteChoice applied = PaletteChoice::System;
}  // namespace

void ApplyPaletteChoice(PaletteChoice choice) {
    switch (choice) {
        case PaletteChoice::Light: QApplication::setPalette(Readable(MadePalette(false))); break;
        case PaletteChoice::Dark: QApplication::setPalette(Readable(MadePalette(true))); break;
        case PaletteChoice::System: QApplication::setPalette(Readable(DesktopPalette())); break;
    }
    applied = choice;
}

PaletteChoice AppliedPaletteChoice() { return applied; }

}  // namespace vclqt
