// View > Colour palette: a choice applies at once to the open designer and
// is kept for its next start; in the dark palette the object tree's
// selected row stays readable, focused, unfocused and in an inactive
// window.

#include <QSettings>
#include <algorithm>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "DesignerWindowFixture.h"
#include "PaletteIcon.h"
#include "vcl/packages/Palette.h"
#include "support/PaintedColours.h"
#include "vclqt/ColorRoles.h"

namespace designertest {
namespace {
using vclqt::PaletteChoice;

// The settings in a folder of the test's own, so that a choice made here
// reaches no other test's designer; the application's palette as it was.
class PaletteMenuTest : public DesignerWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(settings_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
        DesignerWindowTest::SetUp();
    }
    void TearDown() override {
        DesignerWindowTest::TearDown();
        QApplication::setPalette(palette_);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, before_);
    }

private:
    QTemporaryDir settings_;
    // Where the user's settings go unless told otherwise.
    QString before_ = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QPalette palette_ = QApplication::palette();
};

TEST_F(PaletteMenuTest, AChoiceAppliesAtOnceAndIsKeptForTheNextStart) {
    const PaletteChoiceMenu& menu = window->PaletteChoices();
    EXPECT_EQ(RememberedPaletteChoice(), std::nullopt);
    for (PaletteChoice choice :
         {PaletteChoice::Dark, PaletteChoice::Light, PaletteChoice::System, PaletteChoice::Dark}) {
        menu.EntryFor(choice).trigger();
        const std::string name(vclqt::PaletteChoiceWord(choice));
        EXPECT_EQ(vclqt::AppliedPaletteChoice(), choice) << name;
        EXPECT_EQ(RememberedPaletteChoice(), choice) << name;
        for (PaletteChoice other : {PaletteChoice::System, PaletteChoice::Light, PaletteChoice::Dark})
            EXPECT_EQ(menu.EntryFor(other).isChecked(), other == choice) << name;
    }
    // The open windows have the dark pages when they next paint.
    QApplication::processEvents();
    const QPalette shown = window->Tree().palette();
    EXPECT_LT(shown.color(QPalette::Base).lightness(), shown.color(QPalette::Text).lightness());
    EXPECT_EQ(shown.color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

// A palette bitmap reads on dark buttons by its background let go: the
// buttons already shown draw it anew for each choice.
TEST_F(PaletteMenuTest, ThePalettesBitmapsFollowAChoiceMadeWhileTheyAreShown) {
    Install();
    QToolButton* button = window->Palette().ButtonOf(kControlClass);
    ASSERT_NE(button, nullptr);
    auto cornerAlpha = [button] {
        const QImage picture = button->icon().pixmap(button->iconSize()).toImage();
        return qAlpha(picture.pixel(0, picture.height() - 1));
    };
    for (PaletteChoice choice : {PaletteChoice::Light, PaletteChoice::Dark, PaletteChoice::Light}) {
        window->PaletteChoices().EntryFor(choice).trigger();
        QApplication::processEvents();
        EXPECT_EQ(cornerAlpha(), choice == PaletteChoice::Dark ? 0 : 255) << vclqt::PaletteChoiceWord(choice);
    }
}

// The form's component icons too: each is drawn from its bitmap as the
// palette chosen last shows it, not as the first one did.
TEST_F(PaletteMenuTest, TheFormsComponentIconsFollowAChoiceMadeWhileTheyAreShown) {
    QToolButton* button = window->Palette().ButtonOf("TDataSource");
    ASSERT_NE(button, nullptr);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    const vcl::TComponent* source = window->Document().Form().FindComponent("DataSource1");
    ASSERT_NE(source, nullptr);
    const auto entry = std::find_if(vcl::PaletteEntries().begin(), vcl::PaletteEntries().end(),
                                    [](const vcl::PaletteEntry& e) { return e.className == "TDataSource"; });
    ASSERT_NE(entry, vcl::PaletteEntries().end());
    const std::optional<QImage> bitmap = PaletteImage(*entry);
    ASSERT_TRUE(bitmap);
    for (PaletteChoice choice : {PaletteChoice::Light, PaletteChoice::Dark, PaletteChoice::Light}) {
        window->PaletteChoices().EntryFor(choice).trigger();
        QApplication::processEvents();
        const QPalette palette = window->Surface().Overlay().palette();
        const QImage shown = ForPalette(*bitmap, palette);
        const QImage shot = window->Surface().grab().toImage();
        const QPoint corner(source->Left() + 2, source->Top() + 2);
        for (int x = 4; x < 24; ++x) {
            const QRgb expected = shown.pixel(x, 14);
            EXPECT_EQ(QColor(shot.pixel(corner + QPoint(x, 14))),
                      qAlpha(expected) == 0 ? palette.color(QPalette::Button) : QColor(expected))
                << vclqt::PaletteChoiceWord(choice) << ' ' << x;
        }
    }
}

TEST_F(PaletteMenuTest, TheTreesSelectedRowIsReadableInTheDarkFocusedUnfocusedAndInactive) {
    window->PaletteChoices().EntryFor(PaletteChoice::Dark).trigger();
    window->activateWindow();
    window->Tree().setFocus();
    QApplication::processEvents();
    QTreeWidget& tree = window->Tree();
    QTreeWidgetItem* selected = tree.currentItem();
    ASSERT_NE(selected, nullptr);
    ASSERT_TRUE(selected->isSelected());
    auto rowPainted = [&] {
        const QRect row = tree.visualItemRect(selected).adjusted(0, 0, tree.viewport()->width(), 0);
        return quelt::testing::PaintedIn(*window, *tree.viewport(), row & tree.viewport()->rect());
    };

    const QPalette dark = QApplication::palette();
    auto expectReadable = [&](QPalette::ColorGroup group, const char* what) {
        const quelt::testing::PaintedColours painted = rowPainted();
        EXPECT_EQ(painted.background.name().toStdString(), dark.color(group, QPalette::Highlight).name().toStdString())
            << what;
        EXPECT_GE(vclqt::ContrastRatio(painted.ink, painted.background), vclqt::kLeastTextContrast)
            << what << ", ink " << painted.ink.name().toStdString();
    };
    ASSERT_TRUE(window->isActiveWindow());
    expectReadable(QPalette::Active, "focused");
    // With the keys back on the form Qt draws the row as in a window
    // without the focus.
    window->Surface().Overlay().setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(tree.hasFocus());
    expectReadable(QPalette::Inactive, "unfocused");
    // Another window in front leaves the designer's selection in its
    // inactive colours.
    QWidget front;
    front.show();
    front.activateWindow();
    QApplication::processEvents();
    ASSERT_FALSE(window->isActiveWindow());
    expectReadable(QPalette::Inactive, "inactive");
}

}  // namespace
}  // namespace designertest
