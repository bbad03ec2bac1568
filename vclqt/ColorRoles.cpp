#include "vclqt/ColorRoles.h"

#include <QApplication>
#include <QWidget>
#include <array>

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

void PaintBackground(QWidget& widget, vcl::TColor color) {
    QPalette palette = widget.palette();
    const QColor background = ToQColor(color, QApplication::palette());
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
            palette.setColor(group, role, background);
    // Disabled text halfway between the text and the background: dimmed,
    // and readable on any background the control chooses.
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const QColor dimmed((text.red() + background.red()) / 2, (text.green() + background.green()) / 2,
                        (text.blue() + background.blue()) / 2);
    palette.setColor(QPalette::Disabled, QPalette::Text, dimmed);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, dimmed);
    widget.setPalette(palette);
}

}  // namespace vclqt
