// The light, dark and desktop palettes: every text the programs draw stands
// out from its background, and a palette chosen while the window is open
// reaches what it shows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QToolTip>
#include <optional>
#include <string>
#include <utility>

#include "WindowFixture.h"
#include "support/PaintedColours.h"
#include "vcl/controls/ButtonControls.h"
#include "vcl/controls/Label.h"
#include "vclqt/ColorRoles.h"
#include "vclqt/PaletteChoice.h"

namespace {
using vclqt::PaletteChoice;

constexpr PaletteChoice kChoices[] = {PaletteChoice::System, PaletteChoice::Light, PaletteChoice::Dark};

std::string NameOf(PaletteChoice choice) { return std::string(vclqt::PaletteChoiceWord(choice)); }

// The application's palette as it was, back after each test.
class PaletteChoiceTest : public ::testing::Test {
protected:
    ~PaletteChoiceTest() override { QApplication::setPalette(before_); }

private:
    QPalette before_ = QApplication::palette();
};

TEST(PaletteChoiceWords, EachChoiceHasOneWordAndNoOtherWordIsTaken) {
    for (PaletteChoice choice : kChoices)
        EXPECT_EQ(vclqt::ParsePaletteChoice(vclqt::PaletteChoiceWord(choice)), choice) << NameOf(choice);
    EXPECT_EQ(vclqt::ParsePaletteChoice("dark"), PaletteChoice::Dark);
    for (const char* word : {"", "Dark", "LIGHT", " dark", "dark ", "darker", "sys", "default", "--palette"})
        EXPECT_EQ(vclqt::ParsePaletteChoice(word), std::nullopt) << '"' << word << '"';
}

// Where the widgets of both programs draw each text: edit lines, lists, the
// inspector, the object tree and the event log on Base, rows alternating on
// AlternateBase; labels, group titles and menus on Window; buttons, headers
// and tabs on Button, a face as light as Light at most; a selected row (of
// a focused and of an unfocused view) on Highlight; tool tips on their own
// base; links in labels and text views.
struct TextPair {
    const char* what;
    QPalette::ColorRole text;
    QPalette::ColorRole background;
};
constexpr TextPair kTextPairs[] = {
    {"text", QPalette::Text, QPalette::Base},
    {"text on alternate rows", QPalette::Text, QPalette::AlternateBase},
    {"placeholder", QPalette::PlaceholderText, QPalette::Base},
    {"label", QPalette::WindowText, QPalette::Window},
    {"tab on a button face", QPalette::WindowText, QPalette::Button},
    {"button", QPalette::ButtonText, QPalette::Button},
    {"button text on the window", QPalette::ButtonText, QPalette::Window},
    {"button text on the lightest face", QPalette::ButtonText, QPalette::Light},
    {"selected row", QPalette::HighlightedText, QPalette::Highlight},
    {"tool tip", QPalette::ToolTipText, QPalette::ToolTipBase},
    {"link", QPalette::Link, QPalette::Base},
    {"link in a label", QPalette::Link, QPalette::Window},
    {"visited link", QPalette::LinkVisited, QPalette::Base},
};

// Every text pair of the palette in every colour group at the least text
// contrast, told by `what`.
void ExpectEveryTextReadable(const QPalette& palette, const std::string& what) {
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const TextPair& pair : kTextPairs) {
            const QColor text = palette.color(group, pair.text);
            const QColor background = palette.color(group, pair.background);
            EXPECT_GE(vclqt::ContrastRatio(text, background), vclqt::kLeastTextContrast)
                << what << ", group " << group << ": " << pair.what << ' ' << text.name(QColor::HexArgb).toStdString()
                << " on " << background.name().toStdString();
        }
}

TEST_F(PaletteChoiceTest, EveryTextStandsOutFromItsBackgroundInEveryStateOfEveryPalette) {
    for (PaletteChoice choice : kChoices) {
        vclqt::ApplyPaletteChoice(choice);
        ExpectEveryTextReadable(QApplication::palette(), NameOf(choice));
        // Tool tips take their own palette, which follows the application's.
        EXPECT_GE(vclqt::ContrastRatio(QToolTip::palette().color(QPalette::ToolTipText),
                                       QToolTip::palette().color(QPalette::ToolTipBase)),
                  vclqt::kLeastTextContrast)
            << NameOf(choice);
    }
}

// What a desktop might give: disabled texts that fade into their page, Qt's
// half-opaque placeholder, white on a pale selection, light text and a
// light link on white. Each is made readable; what was readable stays as it was.
TEST(ReadablePalette, MakesEveryShortTextReadableAndLeavesTheRest) {
    const QPalette light = [] {
        QPalette palette;
        for (auto [role, colour] : {std::pair{QPalette::Window, 0xefefef},
                                    {QPalette::Base, 0xffffff},
                                    {QPalette::AlternateBase, 0xf7f7f7},
                                    {QPalette::Button, 0xefefef},
                                    {QPalette::Light, 0xffffff},
                                    {QPalette::Highlight, 0x308cc6},
                                    {QPalette::ToolTipBase, 0xffffdc},
                                    {QPalette::Text, 0x000000},
                                    {QPalette::WindowText, 0x000000},
                                    {QPalette::ButtonText, 0x000000},
                                    {QPalette::HighlightedText, 0xffffff},
                                    {QPalette::ToolTipText, 0x000000},
                                    {QPalette::Link, 0x0000ff},
                                    {QPalette::LinkVisited, 0xff00ff},
                                    {QPalette::PlaceholderText, 0x555555}})
            palette.setColor(role, QColor::fromRgb(static_cast<QRgb>(colour)));
        return palette;
    }();
    struct Case {
        const char* what;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
        QColor colour;
    };
    const Case cases[] = {
        {"faint disabled text", QPalette::Disabled, QPalette::Text, QColor(0xbe, 0xbe, 0xbe)},
        {"faint disabled label", QPalette::Disabled, QPalette::WindowText, QColor(0xbe, 0xbe, 0xbe)},
        {"faint disabled button", QPalette::Disabled, QPalette::ButtonText, QColor(0xbe, 0xbe, 0xbe)},
        {"half-opaque placeholder", QPalette::Active, QPalette::PlaceholderText, QColor(0, 0, 0, 128)},
        {"white on a pale selection", QPalette::Inactive, QPalette::Highlight, QColor(0xc0, 0xd8, 0xf0)},
        {"light text on white", QPalette::Active, QPalette::Text, QColor(0xd0, 0xd0, 0xd0)},
        {"light link on white", QPalette::Active, QPalette::Link, QColor(0x80, 0xb0, 0xff)},
    };
    ExpectEveryTextReadable(vclqt::ReadablePalette(light), "readable as it was");
    for (const Case& each : cases) {
        QPalette poor = light;
        poor.setColor(each.group, each.role, each.colour);
        const QPalette made = vclqt::ReadablePalette(poor);
        ExpectEveryTextReadable(made, each.what);
        // The backgrounds and the readable enabled texts are the desktop's.
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::Highlight})
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                EXPECT_EQ(made.color(group, role), poor.color(group, role)) << each.what;
        EXPECT_EQ(made.color(QPalette::Active, QPalette::WindowText),
                  poor.color(QPalette::Active, QPalette::WindowText))
            << each.what;
    }
}

// The box's own colours, as its properties choose them (the window's colour
// and the button face, its usual DisabledColor), enabled and disabled, and
// its dimmed placeholder.
TEST_F(PaletteChoiceTest, TheBoxColoursKeepTheirTextReadableInEveryPalette) {
    for (PaletteChoice choice : kChoices) {
        vclqt::ApplyPaletteChoice(choice);
        for (vcl::TColor colour : {vcl::clWindow, vcl::clBtnFace}) {
            QLineEdit edit;
            vclqt::PaintBackground(edit, colour);
            const QPalette& palette = edit.palette();
            const QColor background = palette.color(QPalette::Active, QPalette::Base);
            EXPECT_EQ(background, vclqt::ToQColor(colour, QApplication::palette())) << NameOf(choice);
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                const std::string what =
                    NameOf(choice) + " on " + background.name().toStdString() + ", group " + std::to_string(group);
                EXPECT_GE(vclqt::ContrastRatio(palette.color(group, QPalette::Text), background),
                          vclqt::kLeastTextContrast)
                    << what;
                const QColor placeholder = vclqt::DimmedText(palette.color(group, QPalette::Text), background);
                EXPECT_GE(vclqt::ContrastRatio(placeholder, background), vclqt::kLeastTextContrast) << what;
            }
        }
    }
}

TEST_F(PaletteChoiceTest, DarkIsLightTextOnDarkPagesAndLightTheOpposite) {
    vclqt::ApplyPaletteChoice(PaletteChoice::Dark);
    const QPalette dark = QApplication::palette();
    EXPECT_EQ(vclqt::AppliedPaletteChoice(), PaletteChoice::Dark);
    vclqt::ApplyPaletteChoice(PaletteChoice::Light);
    const QPalette light = QApplication::palette();
    EXPECT_EQ(vclqt::AppliedPaletteChoice(), PaletteChoice::Light);
    for (QPalette::ColorRole page : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        EXPECT_LT(dark.color(page).lightness(), dark.color(QPalette::Text).lightness()) << page;
        EXPECT_GT(light.color(page).lightness(), light.color(QPalette::Text).lightness()) << page;
        EXPECT_LT(dark.color(page).lightness(), light.color(page).lightness()) << page;
    }
}

// The desktop's palette comes back whole after the dark one: nothing of
// the dark palette stays behind in any role.
TEST_F(PaletteChoiceTest, SystemAfterDarkIsTheDesktopsPaletteAsAtTheStart) {
    vclqt::ApplyPaletteChoice(PaletteChoice::System);
    const QPalette first = QApplication::palette();
    vclqt::ApplyPaletteChoice(PaletteChoice::Dark);
    ASSERT_NE(QApplication::palette().color(QPalette::Base), first.color(QPalette::Base));
    vclqt::ApplyPaletteChoice(PaletteChoice::System);
    const QPalette again = QApplication::palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            EXPECT_EQ(again.color(g, r), first.color(g, r)) << "group " << group << ", role " << role;
        }
    EXPECT_EQ(vclqt::AppliedPaletteChoice(), PaletteChoice::System);
}

class DarkWindowTest : public quelt::testing::WindowFixture {
protected:
    ~DarkWindowTest() override { QApplication::setPalette(before_); }

private:
    QPalette before_ = QApplication::palette();
};

// Chosen while the form is shown: the boxes, enabled and disabled, its
// label, the buttons and the event log turn dark at once, and their text is drawn
// readable on it.
TEST_F(DarkWindowTest, AShownFormTurnsDarkAtOnceWithItsTextReadable) {
    auto& quantity = Add("Quantity", quelt::dtString);
    quantity.Text = "8888 WWW";
    auto& note = Add("Note", quelt::dtString, 30);
    note.Text = "8888 WWW";
    note.Enabled = false;
    auto* label = vcl::New<vcl::TLabel>(form);
    label->Name = "QuantityLabel";
    label->Caption = "Quantity WWW";
    label->Top = 60;
    label->Parent = form;
    auto* ok = vcl::New<vcl::TButton>(form);
    ok->Name = "OK";
    ok->Caption = "OK WWW";
    ok->Top = 90;
    ok->Parent = form;
    auto* cancel = vcl::New<vcl::TButton>(form);
    cancel->Name = "Cancel";
    cancel->Caption = "Cancel WWW";
    cancel->Top = 120;
    cancel->Enabled = false;
    cancel->Parent = form;
    window.Log().Append("Quantity.OnChange WWW");
    Show();
    vclqt::ApplyPaletteChoice(PaletteChoice::Dark);
    QApplication::processEvents();
    window.Log().ShowPending();

    const QPalette dark = QApplication::palette();
    // A button's face is a gradient: only its text's contrast is checked.
    struct Shown {
        const char* what;
        QWidget* widget;
        std::optional<QColor> background;
    };
    const Shown shown[] = {
        {"box", &EditLine(quantity), dark.color(QPalette::Base)},
        // In the colour its build gives a disabled box (the button face, or
        // its colour as it was).
        {"disabled box", &EditLine(note), vclqt::ToQColor(note.Color, dark)},
        {"label", &window.View().PeerOf(*label)->Widget(), dark.color(QPalette::Window)},
        {"button", &window.View().PeerOf(*ok)->Widget(), std::nullopt},
        {"disabled button", &window.View().PeerOf(*cancel)->Widget(), std::nullopt},
        {"event log", window.Log().viewport(), dark.color(QPalette::Base)},
    };
    for (const Shown& each : shown) {
        ASSERT_NE(each.widget, nullptr) << each.what;
        const auto painted = quelt::testing::PaintedIn(window, *each.widget, each.widget->rect());
        if (each.background) {
            EXPECT_EQ(painted.background.name().toStdString(), each.background->name().toStdString()) << each.what;
        }
        EXPECT_LT(painted.background.lightness(), dark.color(QPalette::Text).lightness() / 2) << each.what;
        EXPECT_GE(vclqt::ContrastRatio(painted.ink, painted.background), vclqt::kLeastTextContrast)
            << each.what << ": ink " << painted.ink.name().toStdString();
    }
}

}  // namespace
