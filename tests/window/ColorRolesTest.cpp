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
    EXPECT_EQ(vclqt::ToQColor(static_cast<vcl::TColor>(0x00336699), palette), QColor(0x99, 0x66, 0x33));
}

TEST(ColorRolesTest, SystemColoursAreThePalettesRolesOfTheSameMeaning) {
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Button, QColor(4, 5, 6));
    palette.setColor(QPalette::Highlight, QColor(7, 8, 9));
    EXPECT_EQ(vclqt::ToQColor(vcl::clWindow, palette), QColor(1, 2, 3));
    EXPECT_EQ(vclqt::ToQColor(vcl::clBtnFace, palette), QColor(4, 5, 6));
    EXPECT_EQ(vclqt::ToQColor(static_cast<vcl::TColor>(0x8000000D), palette), QColor(7, 8, 9));  // highlight
    // An index the system has no colour for is the base colour.
    EXPECT_EQ(vclqt::ToQColor(static_cast<vcl::TColor>(0x800000FF), palette), QColor(1, 2, 3));
}

TEST(ColorRolesTest, TheBackgroundIsTheSameEnabledAndDisabled) {
    QLineEdit edit;
    vclqt::PaintBackground(edit, vcl::clYellow);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(edit.palette().color(group, QPalette::Base), QColor(255, 255, 0)) << group;
    // Disabled text stays readable on it: not the background itself.
    EXPECT_NE(edit.palette().color(QPalette::Disabled, QPalette::Text), QColor(255, 255, 0));
}

}  // namespace
