// Colours as the window paints them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPalette>

#include "vclqt/ColorRoles.h"

namespace {

TEST(ColorRolesTest, RgbColoursKeepRedInTheLowByte) {
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(vclqt::ToQColor(vcl::clRed, palette), QColor(255, 0, 0));
    EXPECT_EQ(vclqt::ToQColor(vcl::clNavy, palette), QColor(0, 0, 128));
    // 0x00336699 read from the top is blue 0x33, green 0x66, red 0x99, the reverse of QColor's
    // argument order. Three different bytes show a swap that pure red would partly hide.
    EXPECT_EQ(vclqt::ToQColor(static_cast<vcl::TColor>(0x00336699), palette), QColor(0x99, 0x66, 0x33));
}

TEST(ColorRolesTest, SystemColoursAreThePalettesRolesOfTheSameMeaning) {
    QPalette palette;
    // Each role gets a colour of its own that no theme is likely to use, so a match proves which
    // role was read.
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Button, QColor(4, 5, 6));
    palette.setColor(QPalette::Highlight, QColor(7, 8, 9));
    EXPECT_EQ(vclqt::ToQColor(vcl::clWindow, palette), QColor(1, 2, 3));
    EXPECT_EQ(vclqt::ToQColor(vcl::clBtnFace, palette), QColor(4, 5, 6));
    // The high bit marks a system colour and the low byte is its index, here 13.
    EXPECT_EQ(vclqt::ToQColor(static_cast<vcl::TColor>(0x8000000D), palette), QColor(7, 8, 9));  // highlight
    // An index the system has no colour for is the base colour.
    EXPECT_EQ(vclqt::ToQColor(static_cast<vcl::TColor>(0x800000FF), palette), QColor(1, 2, 3));
}

TEST(ColorRolesTest, TheBackgroundIsTheSameEnabledAndDisabled) {
    QLineEdit edit;
    vclqt::PaintBackground(edit, vcl::clYellow);
    // Qt keeps separate colours for each group, so a background set for the active group alone
    // would change when the edit loses the focus or is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(edit.palette().color(group, QPalette::Base), QColor(255, 255, 0)) << group;
    // Disabled text stays readable on it: not the background itself.
    EXPECT_NE(edit.palette().color(QPalette::Disabled, QPalette::Text), QColor(255, 255, 0));
}

// Light, dark, and a palette whose own text would vanish on its base: the
// text on every background keeps its contrast, enabled and disabled, and
// disabled text is dimmed where the background leaves room for it.
TEST(ColorRolesTest, TextKeepsItsContrastOnAnyBackgroundInAnyPalette) {
    struct Scheme {
        const char* name;
        QColor base, button, text;
    };
    const Scheme schemes[] = {
        {"light", QColor(0xff, 0xff, 0xff), QColor(0xef, 0xef, 0xef), QColor(0x00, 0x00, 0x00)},
        {"dark", QColor(0x2a, 0x2a, 0x2a), QColor(0x35, 0x35, 0x35), QColor(0xdd, 0xdd, 0xdd)},
        {"faint", QColor(0x80, 0x80, 0x80), QColor(0x90, 0x90, 0x90), QColor(0x88, 0x88, 0x88)},
    };
    // The last grey leaves the least room: white on 0x77 reaches about 4.48 and black about 4.69,
    // so hardly any dimming is possible there.
    const vcl::TColor backgrounds[] = {vcl::clWindow, vcl::clBtnFace, vcl::clYellow, vcl::clNavy,
                                       vcl::clBlack,  vcl::clWhite,   static_cast<vcl::TColor>(0x00777777)};
    // The application palette is shared by every later test, so it is kept here and put back at
    // the end. The checks in between are all non-fatal and cannot skip that.
    const QPalette before = QApplication::palette();
    for (const Scheme& scheme : schemes) {
        QPalette palette = before;
        palette.setColor(QPalette::Base, scheme.base);
        palette.setColor(QPalette::Button, scheme.button);
        palette.setColor(QPalette::Text, scheme.text);
        // Set before the edits are made, since a new QLineEdit takes its colours from the
        // application palette.
        QApplication::setPalette(palette);
        for (vcl::TColor color : backgrounds) {
            QLineEdit edit;
            vclqt::PaintBackground(edit, color);
            // The system colours among the backgrounds resolve through the scheme, so clWindow is
            // 0x2a grey in "dark" and 0x80 grey in "faint".
            const QColor background = vclqt::ToQColor(color, palette);
            const QColor enabled = edit.palette().color(QPalette::Active, QPalette::Text);
            const QColor disabled = edit.palette().color(QPalette::Disabled, QPalette::Text);
            const std::string what = std::string(scheme.name) + " on " + background.name().toStdString();
            EXPECT_EQ(edit.palette().color(QPalette::Disabled, QPalette::Base), background) << what;
            EXPECT_GE(vclqt::ContrastRatio(enabled, background), vclqt::kLeastTextContrast) << what;
            EXPECT_GE(vclqt::ContrastRatio(disabled, background), vclqt::kLeastTextContrast) << what;
            EXPECT_GE(vclqt::ContrastRatio(edit.palette().color(QPalette::Disabled, QPalette::ButtonText), background),
                      vclqt::kLeastTextContrast) << what;
            // Dimming is demanded only where the enabled text has more than twice the least
            // contrast; closer to the limit the two may be equal.
            if (vclqt::ContrastRatio(enabled, background) > 2 * vclqt::kLeastTextContrast) {
                EXPECT_LT(vclqt::ContrastRatio(disabled, background), vclqt::ContrastRatio(enabled, background)) << what;
            }
        }
    }
    QApplication::setPalette(before);
}

TEST(ColorRolesTest, ContrastRatiosAreThoseOfRelativeLuminance) {
    // Luminance runs from 0 to 1 and each side has 0.05 added, so black and white give 1.05 / 0.05
    // = 21. The swapped pair gives the same: the lighter colour is always the numerator.
    EXPECT_NEAR(vclqt::ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(vclqt::ContrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
    // Grey 0x77 has a linear luminance near 0.184, so 1.05 / 0.234 is about 4.48. Dividing the raw
    // channel values would give a different figure.
    EXPECT_NEAR(vclqt::ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_DOUBLE_EQ(vclqt::ContrastRatio(QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56)), 1.0);
}

// Qt's own placeholder is the text at half opacity: it reads as the grey it
// shows over its background, not as the opaque text.
TEST(ColorRolesTest, ATranslucentTextCountsAsDrawnOverItsBackground) {
    const QColor halfBlack(0, 0, 0, 128);
    const QColor shown(0x7f, 0x7f, 0x7f);
    EXPECT_NEAR(vclqt::ContrastRatio(halfBlack, Qt::white), vclqt::ContrastRatio(shown, Qt::white), 0.02);
    EXPECT_LT(vclqt::ContrastRatio(halfBlack, Qt::white), vclqt::kLeastTextContrast);
    EXPECT_DOUBLE_EQ(vclqt::ContrastRatio(QColor(0, 0, 0, 0), QColor(0x12, 0x34, 0x56)), 1.0);
}

}  // namespace
