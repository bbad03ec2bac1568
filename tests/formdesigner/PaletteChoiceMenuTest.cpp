// View > Colour palette: a choice applies at once to the open designer and
// is kept for its next start; in the dark palette the object tree's
// selected row stays readable, in an active and in an inactive window.

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "DesignerWindowFixture.h"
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
    for (PaletteChoice choice : {PaletteChoice::Dark, PaletteChoice::Light, PaletteChoice::System, PaletteChoice::Dark}) {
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

TEST_F(PaletteMenuTest, TheTreesSelectedRowIsReadableInTheDarkActiveAndInactive) {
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
    expectReadable(QPalette::Active, "active");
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
