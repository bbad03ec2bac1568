#include "vclqt/PaletteChoice.h"

#include <QApplication>
#include <QPalette>
#include <array>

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
        case PaletteChoice::Light: QApplication::setPalette(ReadablePalette(MadePalette(false))); break;
        case PaletteChoice::Dark: QApplication::setPalette(ReadablePalette(MadePalette(true))); break;
        case PaletteChoice::System: QApplication::setPalette(ReadablePalette(DesktopPalette())); break;
    }
    applied = choice;
}

PaletteChoice AppliedPaletteChoice() { return applied; }

}  // namespace vclqt
