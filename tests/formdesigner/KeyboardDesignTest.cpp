// The designer from the keyboard alone, with real key events: back to the
// form from any pane, into an inspector value with its text selected, a
// property row reached by typing its name, and placing by key into the
// selected container with the name as the new control's caption.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QLineEdit>
#include <QMenuBar>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <string>

#include "DesignerWindowFixture.h"
#include "FormGeometry.h"
#include "ObjectInspector.h"
#include "ObjectTree.h"
#include "SurfaceCommands.h"
#include "TabOrderDialog.h"
#include "vcl/controls/Control.h"

namespace {
using namespace formdesigner;
using namespace designertest;

class KeyboardDesignTest : public DesignerWindowTest {
protected:
    void SetUp() override {
        DesignerWindowTest::SetUp();
        Install();
    }
    QWidget* Focused() const { return QApplication::focusWidget(); }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(Focused(), key, modifiers); }
    // The palette's button of the class reached by keys, and Enter on it.
    vcl::TComponent& PlaceByKey(const char* className) {
        QToolButton* button = window->Palette().ButtonOf(className);
        EXPECT_NE(button, nullptr) << className;
        window->Palette().setCurrentWidget(button->parentWidget());
        button->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Return);
        return window->Document().Primary();
    }
    std::string SelectedName() const { return window->Document().Primary().Name(); }
    QTableWidget& Properties() const { return window->Inspector().PropertiesTable(); }
    int RowOf(const char* property) const {
        QTableWidget& table = Properties();
        for (int row = 0; row < table.rowCount(); ++row)
            if (table.item(row, 0)->text() == property) return row;
        return -1;
    }
    QAction* MenuAction(const QString& text) const {
        for (QAction* menu : window->menuBar()->actions())
            if (menu->menu())
                for (QAction* action : menu->menu()->actions())
                    if (action->text() == text) return action;
        return nullptr;
    }
    bool SurfaceFocused() const { return Focused() == &window->Surface().Overlay(); }
};

TEST_F(KeyboardDesignTest, F12ReturnsToTheFormFromEachPaneWithTheSelectionKept) {
    QAction* back = MenuAction(QObject::tr("Back to the &form"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->shortcut(), QKeySequence(Qt::Key_F12));
    PlaceByKey(kControlClass);
    ASSERT_TRUE(SurfaceFocused());
    const struct {
        const char* pane;
        std::function<void()> focus;
    } panes[] = {
        {"palette", [&] { Press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"inspector value", [&] { Editor("Name")->setFocus(Qt::MouseFocusReason); }},
        {"inspector rows", [&] { Properties().setFocus(Qt::TabFocusReason); }},
        {"object tree", [&] { window->Tree().setFocus(Qt::TabFocusReason); }},
        {"inspector filter", [&] { window->Inspector().Filter().setFocus(Qt::TabFocusReason); }},
    };
    for (const auto& pane : panes) {
        pane.focus();
        ASSERT_FALSE(SurfaceFocused()) << pane.pane;
        Press(Qt::Key_F12);
        EXPECT_TRUE(SurfaceFocused()) << pane.pane;
        EXPECT_EQ(SelectedName(), kPlacedName) << pane.pane;
        // The keys work on the form at once: Right moves what is selected.
        const std::int32_t left = dynamic_cast<vcl::TControl&>(window->Document().Primary()).Left();
        Press(Qt::Key_Right);
        EXPECT_GT(dynamic_cast<vcl::TControl&>(window->Document().Primary()).Left(), left) << pane.pane;
    }
}

TEST_F(KeyboardDesignTest, TabIntoAValueSelectsItSoThatTypingReplacesIt) {
    PlaceByKey(kControlClass);
    const struct {
        const char* property;
        Qt::Key key;  // from the row before (Tab) or after (Shift+Tab)
        const char* before;  // typed first, to be replaced, not added to
        const char* typed;
    } cases[] = {
        {"Name", Qt::Key_Backtab, "Before", "Quantity"},
        {"Name", Qt::Key_Backtab, "Quantity", "Amount"},
        {"Left", Qt::Key_Tab, "16", "40"},
        {"Top", Qt::Key_Backtab, "16", "24"},
    };
    for (const auto& step : cases) {
        const int row = RowOf(step.property);
        const int from = step.key == Qt::Key_Tab ? row - 1 : row + 1;
        ASSERT_TRUE(row >= 0 && from >= 0 && from < Properties().rowCount()) << step.property;
        Enter(step.property, step.before);
        Properties().cellWidget(from, 1)->setFocus(Qt::MouseFocusReason);
        Press(step.key, step.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_EQ(Focused(), Editor(step.property)) << step.property;
        QTest::keyClicks(Focused(), step.typed);
        Press(Qt::Key_Return);
        EXPECT_EQ(Shown(step.property), step.typed) << step.property;
    }
    EXPECT_NE(window->Document().Form().FindComponent("Amount"), nullptr);
}

TEST_F(KeyboardDesignTest, TypingTheStartOfAPropertysNameReachesItsRowAndEnterItsValue) {
    PlaceByKey(kControlClass);
    const struct {
        const char* typed;
        const char* property;
    } cases[] = {
        {"DataT", "DataType"},
        {"na", "Name"},
        {"tabo", "TabOrder"},
    };
    for (const auto& step : cases) {
        Properties().setFocus(Qt::TabFocusReason);
        // Typed after a pause, as a new search.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        ASSERT_EQ(Focused(), &Properties()) << step.typed;
        QTest::keyClicks(Focused(), step.typed);
        EXPECT_EQ(Properties().currentRow(), RowOf(step.property)) << step.typed;
        Press(Qt::Key_Return);
        EXPECT_EQ(Focused(), Editor(step.property)) << step.typed;
    }
}

TEST_F(KeyboardDesignTest, PlacingByKeyGoesIntoTheSelectedContainerAndCaptionsTakeTheName) {
    vcl::TComponent& group = PlaceByKey("TGroupBox");
    ASSERT_EQ(group.Name(), "GroupBox1");
    auto& box = dynamic_cast<vcl::TWinControl&>(group);
    const struct {
        const char* className;
        const vcl::TWinControl* parent;
        std::string caption;
    } cases[] = {
        {"TLabel", &box, "Label1"},
        {"TButton", &box, "Button1"},
    };
    for (const auto& step : cases) {
        // The group selected again, as the user does before each.
        window->Document().Select(&group);
        auto& placed = dynamic_cast<vcl::TControl&>(PlaceByKey(step.className));
        EXPECT_EQ(placed.GetParent(), step.parent) << step.className;
        EXPECT_EQ(placed.GetText(), step.caption) << step.className;
        // Inside the group, covering none placed there before.
        EXPECT_LE(placed.Left() + placed.Width(), box.Width()) << step.className;
        EXPECT_LE(placed.Top() + placed.Height(), box.Height()) << step.className;
        const Bounds at = BoundsOf(placed);
        for (const vcl::TControl* other : box.Controls()) {
            const Bounds was = BoundsOf(*other);
            const bool overlap = other != &placed && was.left < at.Right() && at.left < was.Right() &&
                                 was.top < at.Bottom() && at.top < was.Bottom();
            EXPECT_FALSE(overlap) << step.className << " covers " << other->Name();
        }
    }
    // The button just placed is selected and holds no controls: the next
    // goes on the form.
    auto& next = dynamic_cast<vcl::TControl&>(PlaceByKey(kControlClass));
    EXPECT_EQ(next.GetParent(), &window->Document().Form());
    EXPECT_EQ(next.GetText(), "") << "a box has no caption to take the name";
}

TEST_F(KeyboardDesignTest, ThePaletteKeysStartOnTheFirstPageUnlessTheUserChoseTheLastOneUsed) {
    QAction* lastUsed = MenuAction(QObject::tr("Palette keys start on the &last page used"));
    ASSERT_NE(lastUsed, nullptr);
    ASSERT_FALSE(lastUsed->isChecked()) << "the user's choice, off at first";
    PaletteView& palette = window->Palette();
    ASSERT_GT(palette.count(), 1);
    auto goToPalette = [&] {
        window->Surface().Overlay().setFocus(Qt::OtherFocusReason);
        palette.setCurrentIndex(palette.count() - 1);  // the page used last
        Press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Focused()->parentWidget(), palette.currentWidget());
        return palette.currentIndex();
    };
    EXPECT_EQ(goToPalette(), 0);
    lastUsed->trigger();
    EXPECT_EQ(goToPalette(), palette.count() - 1);
    // The choice is kept for the next start, and given back here.
    lastUsed->trigger();
    EXPECT_EQ(goToPalette(), 0);
}

TEST_F(KeyboardDesignTest, TheContextMenuAskedForByKeyOpensAtTheSelectionNotAtThePointer) {
    auto& placed = dynamic_cast<vcl::TControl&>(PlaceByKey(kControlClass));
    SelectionOverlay& overlay = window->Surface().Overlay();
    QCursor::setPos(overlay.mapToGlobal(QPoint(overlay.width() - 2, overlay.height() - 2)));
    QMenu& menu = window->Surface().Commands().ContextMenu();
    const Bounds at = BoundsOnForm(placed);
    const QPoint centre = overlay.mapToGlobal(QRect(at.left, at.top, at.width, at.height).center());
    const struct {
        const char* keys;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {{"menu key", Qt::Key_Menu, {}}, {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto& step : cases) {
        overlay.setFocus(Qt::OtherFocusReason);
        Press(step.key, step.modifiers);
        EXPECT_TRUE(menu.isVisible()) << step.keys;
        EXPECT_LE((menu.pos() - centre).manhattanLength(), 2) << step.keys;
        menu.hide();
    }
    EXPECT_EQ(SelectedName(), kPlacedName);
    // The form selected: at its corner.
    overlay.setFocus(Qt::OtherFocusReason);
    Press(Qt::Key_Escape);
    Press(Qt::Key_Menu);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_LT((menu.pos() - overlay.mapToGlobal(QPoint(0, 0))).manhattanLength(), at.left + at.top + 2);
    menu.hide();
}

// The keys from the form into the properties and between them: the context
// menu's Properties entry takes them to the properties table (not the tab
// above it), a row found by typing, Enter into its value, Escape back to the
// row, where the next search starts.
TEST_F(KeyboardDesignTest, FromTheFormIntoThePropertiesAndFromValueToValueByKeys) {
    PlaceByKey(kControlClass);
    QAction* properties = nullptr;
    for (QAction* action : window->Surface().Commands().ContextMenu().actions())
        if (action->text() == QObject::tr("P&roperties")) properties = action;
    ASSERT_NE(properties, nullptr);
    properties->trigger();
    ASSERT_EQ(Focused(), &Properties());
    const struct {
        const char* typed;
        const char* property;
        const char* value;
    } steps[] = {{"na", "Name", "Amount"}, {"wi", "Width", "90"}, {"le", "Left", "30"}};
    for (const auto& step : steps) {
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        QTest::keyClicks(Focused(), step.typed);
        ASSERT_EQ(Properties().currentRow(), RowOf(step.property)) << step.typed;
        Press(Qt::Key_Return);
        ASSERT_EQ(Focused(), Editor(step.property)) << step.typed;
        QTest::keyClicks(Focused(), step.value);
        Press(Qt::Key_Return);
        Press(Qt::Key_Escape);
        EXPECT_EQ(Focused(), &Properties()) << step.typed;
        EXPECT_EQ(Properties().currentRow(), RowOf(step.property)) << step.typed;
        EXPECT_EQ(Shown(step.property), step.value) << step.typed;
    }
}

// Enter in the tab order dialog's list applies the order shown, as OK does.
TEST_F(KeyboardDesignTest, EnterInTheTabOrderListAppliesIt) {
    DesignDocument& document = window->Document();
    for (int i = 0; i < 2; ++i) document.PlaceAtFreeSpot("TButton");
    document.Select(&document.Form());
    window->TabOrderAction().trigger();
    auto* dialog = window->findChild<TabOrderDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->List().setFocus(Qt::OtherFocusReason);
    dialog->List().setCurrentRow(1);
    dialog->Number().setValue(0);  // Button2 first
    QTest::keyClick(&dialog->List(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(ControlsInTabOrder(document.Form(), document.Form()).front()->Name(), "Button2");
}

// While the keys are elsewhere, a selection made there moves no current
// item in the object tree (Qt tells assistive technology of a new current
// item as the focus, and a screen reader would follow it there); when the
// keys come to the tree, its current item is the selection's.
TEST_F(KeyboardDesignTest, TheObjectTreeTakesTheSelectionsItemAsCurrentOnlyWhenTheKeysComeToIt) {
    vcl::TComponent& first = PlaceByKey("TButton");
    vcl::TComponent& second = PlaceByKey("TButton");
    ObjectTree& tree = window->Tree();
    tree.setFocus(Qt::TabFocusReason);
    ASSERT_EQ(tree.currentItem(), tree.ItemOf(second));
    window->Surface().Overlay().setFocus(Qt::OtherFocusReason);
    QTreeWidgetItem* before = tree.currentItem();
    window->Document().Select(&first);
    EXPECT_EQ(tree.currentItem(), before);
    EXPECT_TRUE(tree.ItemOf(first)->isSelected());
    tree.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(tree.currentItem(), tree.ItemOf(first));
}

TEST_F(KeyboardDesignTest, AFocusedValueShowsAFrameAndEachValueIsNamedByItsProperty) {
    PlaceByKey(kControlClass);
    QTableWidget& table = Properties();
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&table);
    ASSERT_NE(reader, nullptr);
    ASSERT_NE(reader->tableInterface(), nullptr);
    ASSERT_GT(table.rowCount(), 10);
    for (int row = 0; row < table.rowCount(); ++row) {
        const QString property = table.item(row, 0)->text();
        EXPECT_EQ(table.cellWidget(row, 1)->accessibleName(), property);
        for (const QLineEdit* line : table.cellWidget(row, 1)->findChildren<QLineEdit*>())
            EXPECT_EQ(line->accessibleName(), property);
        QAccessibleInterface* cell = reader->tableInterface()->cellAt(row, 1);
        ASSERT_NE(cell, nullptr) << property.toStdString();
        EXPECT_EQ(cell->text(QAccessible::Name), property);
    }
    // The frame: the highlight colour along the editor's top edge, only
    // while it has the focus; for a line and for a list to choose from.
    for (const char* property : {"Name", "DataType"}) {
        QWidget* editor = Editor(property);
        const QColor highlight = editor->palette().color(QPalette::Highlight);
        auto frameHits = [&] {
            // The table shows the value with what lies over it.
            const QImage image = table.grab(QRect(editor->mapTo(&table, QPoint(0, 0)), editor->size())).toImage();
            int hits = 0;
            for (int x = 0; x < image.width(); ++x) hits += QColor(image.pixel(x, 0)) == highlight;
            return hits;
        };
        window->Surface().Overlay().setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(frameHits(), 0) << property;
        editor->setFocus(Qt::TabFocusReason);
        EXPECT_GT(frameHits(), editor->width() / 2) << property;
    }
}

}  // namespace
