// The designed form's surface driven as a user drives it, with real input
// events on the offscreen platform: the grid, several controls selected,
// the keyboard, alignment, the clipboard, the context menu, named undo
// steps, containers, and the handles in a light and a dark palette.

#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>

#include "DesignerWindowFixture.h"
#include "SurfaceColours.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/controls/Containers.h"

namespace {
using namespace designertest;

// Drives the designer window through mouse, key, drag and menu events and checks the result in the
// window's document. Most input goes to the overlay that lies over the designed form, in the
// form's own coordinates. The group box and panel classes are registered between the base
// fixture's SetUp and Install, and those added here are unregistered after the base TearDown. Undo
// and a new form replace the form object, so tests find controls by name again after either
// instead of keeping references.
class DesignSurfaceTest : public DesignerWindowTest {
protected:
    void SetUp() override {
        DesignerWindowTest::SetUp();
        // The containers come from the class library itself.
        for (auto [name, registerClass] : {std::pair{"TGroupBox", &vcl::RegisterClass<vcl::TGroupBox>},
                                           std::pair{"TPanel", &vcl::RegisterClass<vcl::TPanel>}})
            if (!vcl::IsClassRegistered(name)) {
                // Registered here only if nobody did so before, and remembered, so that TearDown
                // takes back just what this fixture added.
                registerClass();
                registered.push_back(name);
            }
        // Comes last, when both containers are already registered.
        Install();
    }
    void TearDown() override {
        // The base goes first, so the factories are still there while it tears down.
        DesignerWindowTest::TearDown();
        for (const char* name : registered) vcl::UnregisterClassFactory(name);
    }
    SelectionOverlay& Overlay() { return window->Surface().Overlay(); }
    // The name must belong to a control on the current form. The reference holds until that form
    // is replaced or the control deleted.
    vcl::TControl& Control(const std::string& name) {
        auto* control = dynamic_cast<vcl::TControl*>(window->Document().Form().FindComponent(name));
        if (!control) ADD_FAILURE() << "no control " << name;
        return *control;
    }
    // The names come in the selection's own order, with the primary first; tests compare that
    // order too.
    std::vector<std::string> Selected() {
        std::vector<std::string> names;
        for (const vcl::TComponent* member : window->Document().Selected().Members()) names.push_back(member->Name());
        return names;
    }
    // Chooses the class and clicks on the form, snapping as a user's click does.
    vcl::TComponent& ClickToPlace(QPoint point, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(window->Palette().ButtonOf(kControlClass), Qt::LeftButton);
        QTest::mouseClick(&Overlay(), Qt::LeftButton, modifiers, point);
        // A component just placed becomes the primary selection, which is how it is found here
        // without knowing its name.
        return window->Document().Primary();
    }
    // A class dragged from the palette and dropped at the point.
    void Drop(const std::string& className, QPoint point) {
        // The events only borrow this data, so it has to outlive both of them.
        std::unique_ptr<QMimeData> data(ClassDragData(className));
        QDragEnterEvent enter(point, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(&Overlay(), &enter);
        // A failed ASSERT leaves this helper, not the test that called it, so the test goes on
        // without the drop.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(point), Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(&Overlay(), &drop);
    }
    // The first move stops halfway, so the drag passes through a position that is not its end. The
    // modifiers go with the press and the release; QTest::mouseMove takes none.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mousePress(&Overlay(), Qt::LeftButton, modifiers, from);
        QTest::mouseMove(&Overlay(), (from + to) / 2);
        QTest::mouseMove(&Overlay(), to);
        QTest::mouseRelease(&Overlay(), Qt::LeftButton, modifiers, to);
    }
    // The text must match exactly, with the & of its shortcut letter. Null if there is no such
    // action, so callers check before use.
    QAction* MenuAction(const QString& text) {
        for (QAction* action : window->findChildren<QAction*>())
            if (action->text() == text) return action;
        return nullptr;
    }
    // Matched by its beginning, because the rest of the text names the step that would be undone.
    QString UndoText() {
        for (QAction* action : window->findChildren<QAction*>())
            if (action->text().startsWith("&Undo")) return action->text();
        return {};
    }

    // These point to string literals in SetUp, so they stay valid until TearDown.
    std::vector<const char*> registered;
};

TEST_F(DesignSurfaceTest, PlacingMovingAndResizingSnapToTheGridAndAltLeavesThemFree) {
    // Grid steps are 8 pixels: the click at 37, 51 snaps to 40, 48. The drag of 23, 14 then leads
    // to 63, 62, which snaps to 64, 64. With Alt the same input gives 37, 51 and 60, 65. In moved
    // and placed just left and top are used; a widthAfterResize of 0 means the width grows by the
    // 21 pixels dragged.
    const struct {
        const char* what;
        Qt::KeyboardModifiers modifiers;
        Bounds placed, moved;
        std::int32_t widthAfterResize;
    } cases[] = {
        {"on the grid", {}, {40, 48, 0, 0}, {64, 64, 0, 0}, 168},
        {"Alt held: free", Qt::AltModifier, {37, 51, 0, 0}, {60, 65, 0, 0}, 0},
    };
    // The second round starts with unsaved changes, and NewForm would ask about them.
    prompts.unsavedAnswer = UnsavedChoice::Discard;
    for (const auto& c : cases) {
        ASSERT_TRUE(window->NewForm());
        auto& placed = dynamic_cast<vcl::TControl&>(ClickToPlace({37, 51}, c.modifiers));
        EXPECT_EQ(placed.Left(), c.placed.left) << c.what;
        EXPECT_EQ(placed.Top(), c.placed.top) << c.what;
        // The drag starts 5 pixels inside the control, clear of its corner, and is relative to
        // where it was really placed.
        Drag({placed.Left() + 5, placed.Top() + 5}, {placed.Left() + 28, placed.Top() + 19}, c.modifiers);
        EXPECT_EQ(placed.Left(), c.moved.left) << c.what;
        EXPECT_EQ(placed.Top(), c.moved.top) << c.what;
        const std::int32_t width = placed.Width();
        // Taken after the move, since the handle has gone along with the control. Handle 3 is the
        // one on the right edge.
        const QRect right = HandleRect(BoundsOf(placed), 3);
        Drag(right.center(), right.center() + QPoint(21, 0), c.modifiers);
        const std::int32_t expected = c.widthAfterResize ? c.widthAfterResize : width + 21;
        EXPECT_EQ(placed.Width(), expected) << c.what;
        if (!(c.modifiers & Qt::AltModifier)) {
            // The edge is what snaps, not the width: 64 + 168 = 232, which is 29 steps of 8.
            EXPECT_EQ((placed.Left() + placed.Width()) % kGridStep, 0) << c.what;
        }
    }
}

TEST_F(DesignSurfaceTest, APlacedControlNeverHangsPastTheFormsEdge) {
    const vcl::TForm& form = window->Document().Form();
    // Both points are 3 pixels from the right edge, so a control with its corner there would hang
    // over. The second is near the top, to show that fitting the control in does not push it above
    // the form.
    for (QPoint corner : {QPoint(form.Width() - 3, form.Height() - 3), QPoint(form.Width() - 3, 2)}) {
        auto& placed = dynamic_cast<vcl::TControl&>(ClickToPlace(corner));
        EXPECT_LE(placed.Left() + placed.Width(), form.Width());
        EXPECT_LE(placed.Top() + placed.Height(), form.Height());
        EXPECT_GE(placed.Top(), 0);
    }
}

TEST_F(DesignSurfaceTest, AClassDroppedFromThePalettePlacesAControlThere) {
    // 80 is on the grid already, while 99 goes to the nearest line, 96.
    Drop(kControlClass, {80, 99});
    auto& placed = Control(kPlacedName);
    EXPECT_EQ(placed.Left(), 80);
    EXPECT_EQ(placed.Top(), 96);
    EXPECT_EQ(Selected(), std::vector<std::string>{kPlacedName});
    // Focus moves to the surface, so the keyboard can go on with the dropped control.
    EXPECT_TRUE(Overlay().hasFocus());
}

TEST_F(DesignSurfaceTest, CtrlAndShiftClicksAndTheRubberBandSelectSeveralThatMoveTogether) {
    ClickToPlace({8, 8});
    ClickToPlace({8, 48});
    ClickToPlace({200, 200});
    // A plain click replaces the selection, which until now was the control placed last.
    QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, {12, 12});
    QTest::mouseClick(&Overlay(), Qt::LeftButton, Qt::ControlModifier, {12, 52});
    // A control added with Ctrl becomes the primary and so stands first.
    EXPECT_EQ(Selected(), (std::vector<std::string>{"QueltDataEntry2", "QueltDataEntry1"}));
    QTest::mouseClick(&Overlay(), Qt::LeftButton, Qt::ShiftModifier, {205, 205});
    EXPECT_EQ(Selected().size(), 3u);
    // Shift on a control that is already selected takes it out; the others stay in their order.
    QTest::mouseClick(&Overlay(), Qt::LeftButton, Qt::ShiftModifier, {12, 52});
    EXPECT_EQ(Selected(), (std::vector<std::string>{"QueltDataEntry3", "QueltDataEntry1"}));

    // A band from the bare form over the first two.
    Drag({300, 4}, {2, 60});
    EXPECT_EQ(Selected(), (std::vector<std::string>{"QueltDataEntry1", "QueltDataEntry2"}));
    // A press without modifiers on one of several selected controls keeps them all selected, so
    // both move by 16: 8 to 24, and 48 to 64.
    Drag({12, 12}, {28, 28});
    EXPECT_EQ(Control("QueltDataEntry1").Left(), 24);
    EXPECT_EQ(Control("QueltDataEntry2").Left(), 24);
    EXPECT_EQ(Control("QueltDataEntry2").Top(), 64);
    EXPECT_EQ(Control("QueltDataEntry3").Left(), 200);
    EXPECT_EQ(UndoText().toStdString(), "&Undo Move 2 controls");
    // A single undo returns both controls, as the whole drag was one step.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Control("QueltDataEntry1").Left(), 8);
    EXPECT_EQ(Control("QueltDataEntry2").Left(), 8);
}

TEST_F(DesignSurfaceTest, TheKeyboardSelectsMovesAndResizesAndTheFocusShows) {
    ClickToPlace({8, 8});
    ClickToPlace({200, 8});
    ClickToPlace({8, 100});
    Overlay().setFocus();
    const struct {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::string selected;
        // Differences in left, top, width and height, checked only when the step leaves the same
        // control selected. The width is not compared with the table.
        Bounds change;  // of the selected control's bounds
    } steps[] = {
        {"Escape selects the form", Qt::Key_Escape, {}, "Form1", {}},
        {"Tab the first control", Qt::Key_Tab, {}, "QueltDataEntry1", {}},
        {"Tab the next", Qt::Key_Tab, {}, "QueltDataEntry2", {}},
        {"Shift+Tab back", Qt::Key_Backtab, Qt::ShiftModifier, "QueltDataEntry1", {}},
        {"Ctrl+Down the one below", Qt::Key_Down, Qt::ControlModifier, "QueltDataEntry3", {}},
        {"Ctrl+Up back", Qt::Key_Up, Qt::ControlModifier, "QueltDataEntry1", {}},
        {"Ctrl+Right the one beside", Qt::Key_Right, Qt::ControlModifier, "QueltDataEntry2", {}},
        {"Right moves a grid step", Qt::Key_Right, {}, "QueltDataEntry2", {kGridStep, 0, 0, 0}},
        {"Alt+Down a pixel", Qt::Key_Down, Qt::AltModifier, "QueltDataEntry2", {0, 1, 0, 0}},
        {"Shift+Right widens to the grid", Qt::Key_Right, Qt::ShiftModifier, "QueltDataEntry2", {0, 0, 0, 0}},
        {"Shift+Alt+Up a pixel lower", Qt::Key_Up, Qt::ShiftModifier | Qt::AltModifier, "QueltDataEntry2",
         {0, 0, 0, -1}},
    };
    for (const auto& step : steps) {
        // The address tells whether the key moved the selection. No undo happens in this loop, so
        // the form and its controls stay the same objects.
        vcl::TComponent& before = window->Document().Primary();
        auto* control = dynamic_cast<vcl::TControl*>(&before);
        const Bounds was = control ? BoundsOf(*control) : Bounds{};
        QTest::keyClick(&Overlay(), static_cast<Qt::Key>(step.key), step.modifiers);
        EXPECT_EQ(Selected(), std::vector<std::string>{step.selected}) << step.what;
        // Steps that select something else have no bounds to compare.
        if (&window->Document().Primary() != &before || !control) continue;
        const Bounds now = BoundsOf(*control);
        // How far this widens depends on the control's own width, so the test asks only that it
        // grew and that its right edge is on the grid.
        if (step.key == Qt::Key_Right && step.modifiers == Qt::ShiftModifier) {
            EXPECT_GT(now.width, was.width) << step.what;
            EXPECT_EQ(now.Right() % kGridStep, 0) << step.what;
            continue;
        }
        EXPECT_EQ(now.left - was.left, step.change.left) << step.what;
        EXPECT_EQ(now.top - was.top, step.change.top) << step.what;
        EXPECT_EQ(now.height - was.height, step.change.height) << step.what;
    }
    // The surface shows it has the focus: a frame in the highlight colour.
    const QImage focused = Overlay().grab().toImage();
    // Taking the focus away is the one change between the two pictures, so a difference in the row
    // checked is the focus frame.
    Overlay().clearFocus();
    const QImage unfocused = Overlay().grab().toImage();
    const QColor highlight = Overlay().palette().color(QPalette::Highlight);
    // Counts highlight pixels in the second row from the top, which lies above the controls.
    auto frameHits = [&](const QImage& image) {
        int hits = 0;
        for (int x = 0; x < image.width(); ++x) hits += QColor(image.pixel(x, 1)) == highlight;
        return hits;
    };
    // A quarter of the width is enough, so a frame drawn with gaps passes as well.
    EXPECT_GT(frameHits(focused), Overlay().width() / 4);
    EXPECT_EQ(frameHits(unfocused), 0);
}

TEST_F(DesignSurfaceTest, TheFormIsLaidOutWithTheKeyboardAlone) {
    // The palette's button reached by the keyboard; Enter places its class.
    QToolButton* button = window->Palette().ButtonOf(kControlClass);
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Return);
    // The keys that follow go to whatever has the focus, so without this they would not reach the
    // surface.
    ASSERT_TRUE(Overlay().hasFocus());
    vcl::TControl& first = Control(kPlacedName);
    const Bounds placed = BoundsOf(first);
    // Kept to show at the end that placing, pasting, deleting and undoing have not left the focus
    // elsewhere.
    QWidget* focused = QApplication::focusWidget();
    // Sends to the widget that has the focus at that moment, as a real keyboard does, and not to
    // the overlay by name.
    auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    press(Qt::Key_Right);
    press(Qt::Key_Down, Qt::ShiftModifier);
    // Snapped covers a start off the grid too: the control lands on a grid line and not simply one
    // step further.
    EXPECT_EQ(BoundsOf(first).left, Snapped(placed.left + kGridStep));
    EXPECT_GT(BoundsOf(first).height, placed.height);
    press(Qt::Key_C, Qt::ControlModifier);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Selected(), std::vector<std::string>{"QueltDataEntry2"});
    // The copy is the last control, so Tab goes round to the first.
    press(Qt::Key_Tab);
    EXPECT_EQ(Selected(), std::vector<std::string>{kPlacedName});
    press(Qt::Key_Delete);
    // From here on the reference first is no longer valid, and the control is looked up by name.
    EXPECT_EQ(window->Document().Form().FindComponent(kPlacedName), nullptr);
    press(Qt::Key_Z, Qt::ControlModifier);
    // The undo brings back the selection as well as the control.
    EXPECT_EQ(Selected(), std::vector<std::string>{kPlacedName});
    EXPECT_EQ(QApplication::focusWidget(), focused);
}

TEST_F(DesignSurfaceTest, EachAlignmentOfTheFormatMenuIsOneNamedStepToUndo) {
    ClickToPlace({8, 8});
    ClickToPlace({100, 80});
    QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, {12, 12});
    QTest::mouseClick(&Overlay(), Qt::LeftButton, Qt::ControlModifier, {104, 84});
    // The primary is the one clicked last: the others line up with it.
    for (Alignment alignment : kAlignments) {
        // Each round starts from the same layout, because the one before was undone or changed
        // nothing.
        const std::string before = window->Document().Text();
        QAction* action = MenuAction(AlignmentName(alignment));
        ASSERT_NE(action, nullptr) << AlignmentName(alignment);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        const Bounds primary = BoundsOf(Control("QueltDataEntry2"));
        // The first control stands at 8, 8 at the start of each round. Both are of one class and
        // have the same size, so the primary's width and height serve for it too. The primary
        // itself must not move.
        EXPECT_EQ(BoundsOf(Control("QueltDataEntry1")), Aligned({8, 8, primary.width, primary.height}, primary, alignment))
            << AlignmentName(alignment);
        // An alignment that changes nothing records no step. Undoing here would take back the
        // second placement instead.
        if (window->Document().Text() == before) continue;  // the same width and height already
        EXPECT_EQ(UndoText().toStdString(), std::string("&Undo ") + AlignmentName(alignment));
        window->Undo();
        EXPECT_EQ(window->Document().Text(), before) << AlignmentName(alignment);
        // The undo replaced the form, yet both controls are selected again with the same primary,
        // which the next round relies on.
        EXPECT_EQ(Selected(), (std::vector<std::string>{"QueltDataEntry2", "QueltDataEntry1"}));
    }
    // A plain click on one of them selects it alone: nothing to align.
    QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, {12, 12});
    EXPECT_EQ(Selected(), std::vector<std::string>{kPlacedName});
    // Aligning needs a second control to line up with the primary.
    EXPECT_FALSE(MenuAction(AlignmentName(Alignment::Lefts))->isEnabled());
}

TEST_F(DesignSurfaceTest, CopyPasteCutAndDuplicateGoThroughTheSystemClipboardAsFormText) {
    ClickToPlace({8, 8});
    QTest::keyClick(&Overlay(), Qt::Key_C, Qt::ControlModifier);
    const std::string copied = QGuiApplication::clipboard()->text().toStdString();
    // rfind with position 0 looks at the beginning only, so this asks whether the text starts with
    // the object line.
    EXPECT_EQ(copied.rfind(std::string("object ") + kPlacedName + ": " + kControlClass + "\n", 0), 0u) << copied;
    QTest::keyClick(&Overlay(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Selected(), std::vector<std::string>{"QueltDataEntry2"});
    // A pasted copy is shifted by one grid step, so it does not hide the original: 8 becomes 16.
    EXPECT_EQ(Control("QueltDataEntry2").Left(), 8 + kGridStep);
    QTest::keyClick(&Overlay(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Selected(), std::vector<std::string>{"QueltDataEntry3"});
    QTest::keyClick(&Overlay(), Qt::Key_X, Qt::ControlModifier);
    // The original and the first copy stay; only the selected duplicate is cut.
    EXPECT_EQ(window->Document().Form().FindComponent("QueltDataEntry3"), nullptr);
    EXPECT_EQ(UndoText().toStdString(), "&Undo Cut");

    // Text as a text editor would hold it, pasted into a new form: its name is free there.
    prompts.unsavedAnswer = UnsavedChoice::Discard;
    // The form has unsaved edits, which the answer set above discards.
    ASSERT_TRUE(window->NewForm());
    QGuiApplication::clipboard()->setText(QString("object Price: ") + kControlClass + "\n  Left = 16\n  Top = 32\nend\n");
    Overlay().setFocus();
    QTest::keyClick(&Overlay(), Qt::Key_V, Qt::ControlModifier);
    // A pasted control keeps its name if that is free; the earlier pastes had to take a new
    // number.
    EXPECT_EQ(Selected(), std::vector<std::string>{"Price"});
    EXPECT_EQ(Control("Price").Top(), 32);
    // Text that holds no controls is refused with the reason.
    QGuiApplication::clipboard()->setText("just some words");
    QTest::keyClick(&Overlay(), Qt::Key_V, Qt::ControlModifier);
    // Asserted because back() on an empty list is undefined.
    ASSERT_FALSE(prompts.told.empty());
    EXPECT_NE(prompts.told.back().find("clipboard"), std::string::npos) << prompts.told.back();
    // Price is still the one component: the refused paste added nothing.
    EXPECT_EQ(window->Document().Form().Components().size(), 1u);
}

TEST_F(DesignSurfaceTest, TheContextMenuActsOnTheControlUnderThePointer) {
    ClickToPlace({8, 8});
    // Overlaps the first control, so the point 20, 20 used below lies on both.
    ClickToPlace({16, 16});
    // A click on the bare form takes the selection off the second control, so finding it selected
    // later proves that the right button did it.
    QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, {300, 250});
    QTest::mousePress(&Overlay(), Qt::RightButton, {}, {20, 20});
    // QTest::mousePress delivers a press and no context menu event, so that one is built and sent
    // by hand.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20), Overlay().mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(&Overlay(), &click);
    QMenu& menu = window->Surface().Commands().ContextMenu();
    EXPECT_TRUE(menu.isVisible());
    // The topmost under the pointer is the second one.
    EXPECT_EQ(Selected(), std::vector<std::string>{"QueltDataEntry2"});
    std::vector<std::string> entries;
    // Separators have no text of their own and are left out of the comparison.
    for (QAction* action : menu.actions())
        if (!action->isSeparator()) entries.push_back(action->text().toStdString());
    EXPECT_EQ(entries, (std::vector<std::string>{"Cu&t", "&Copy", "&Paste", "&Delete", "&Align", "Bring to &Front",
                                                 "Send to &Back", "Tab &order...", "P&roperties"}));
    // Triggered directly, which does not close the menu; hide does that afterwards.
    for (QAction* action : menu.actions())
        if (action->text() == "Send to &Back") action->trigger();
    menu.hide();
    // Controls() runs from back to front, so the control sent to the back is its first element.
    EXPECT_EQ(window->Document().Form().Controls().front()->Name(), "QueltDataEntry2");
    EXPECT_EQ(UndoText().toStdString(), "&Undo Send to Back QueltDataEntry2");
    // Now the first one is on top where both are.
    QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, {20, 20});
    EXPECT_EQ(Selected(), std::vector<std::string>{kPlacedName});
}

TEST_F(DesignSurfaceTest, UndoIsNamedAndUndoingADeleteSelectsTheControlAgain) {
    ClickToPlace({8, 8});
    EXPECT_EQ(UndoText().toStdString(), std::string("&Undo Place ") + kPlacedName);
    Overlay().setFocus();
    QTest::keyClick(&Overlay(), Qt::Key_Right);
    // The step is named after the edit and the control, and each new edit takes the place of the
    // last name.
    EXPECT_EQ(UndoText().toStdString(), std::string("&Undo Move ") + kPlacedName);
    QTest::keyClick(&Overlay(), Qt::Key_Delete);
    // With its only control gone, the selection falls back to the form.
    EXPECT_EQ(Selected(), std::vector<std::string>{"Form1"});
    EXPECT_EQ(UndoText().toStdString(), std::string("&Undo Delete ") + kPlacedName);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Selected(), std::vector<std::string>{kPlacedName});
    EXPECT_EQ(Shown("Name"), kPlacedName);
    // Once the delete is undone, the move before it is the next step to undo.
    EXPECT_EQ(UndoText().toStdString(), std::string("&Undo Move ") + kPlacedName);
}

TEST_F(DesignSurfaceTest, TheDesignerPlacesABoxIntoAGroupBoxAndMovingTheGroupMovesTheBox) {
    Drop("TGroupBox", {40, 40});
    vcl::TControl& group = Control("GroupBox1");
    // Sets a known size, so the points used below fall inside or outside the group for certain: it
    // spans 40 to 280 across and 40 to 200 down.
    window->Document().SetBounds(group, {40, 40, 240, 160});
    ClickToPlace({64, 80});
    vcl::TControl& box = Control(kPlacedName);
    EXPECT_EQ(box.GetParent(), &group);
    // Left and Top count from the parent: 64 - 40 = 24 and 80 - 40 = 40.
    EXPECT_EQ(box.Left(), 24);
    EXPECT_EQ(box.Top(), 40);
    const std::string text = window->Document().Text();
    // The group stands before the control it contains in the text.
    EXPECT_LT(text.find("object GroupBox1"), text.find(std::string("object ") + kPlacedName)) << text;

    // Dragged by its frame, the group takes the box along.
    Drag({44, 190}, {84, 190});
    EXPECT_EQ(group.Left(), 80);
    // On the form the box is at 80 + 24 = 104, while its own Left, counted from the group, stays
    // 24.
    EXPECT_EQ(BoundsOnForm(box).left, 104);
    EXPECT_EQ(box.Left(), 24);
    // The box dragged out onto the bare form leaves the group.
    const Bounds onForm = BoundsOnForm(box);
    // Straight down to y = 260, past the group's bottom edge at 200, which makes the form the new
    // parent.
    Drag({onForm.left + 4, onForm.top + 4}, {onForm.left + 4, 260});
    EXPECT_EQ(box.GetParent(), &window->Document().Form());
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    // Both are looked up anew, as the undo replaced the form and the references group and box went
    // with it.
    EXPECT_EQ(Control(kPlacedName).GetParent(), &Control("GroupBox1"));
}

TEST_F(DesignSurfaceTest, TheHandlesStandOutInALightAndADarkPalette) {
    ClickToPlace({40, 40});
    auto& placed = Control(kPlacedName);
    // Roles not set here keep the values of the default palette.
    QPalette dark;
    for (auto [role, colour] : {std::pair{QPalette::Window, QColor(0x20, 0x20, 0x20)},
                                std::pair{QPalette::Button, QColor(0x30, 0x30, 0x30)},
                                std::pair{QPalette::Base, QColor(0x18, 0x18, 0x18)},
                                std::pair{QPalette::Text, QColor(0xE0, 0xE0, 0xE0)},
                                std::pair{QPalette::Dark, QColor(0x60, 0x60, 0x60)}})
        dark.setColor(role, colour);
    // The light palette is the window's own, copied before the loop starts changing it.
    for (const auto& [name, palette] : {std::pair{"light", window->palette()}, std::pair{"dark", dark}}) {
        window->setPalette(palette);
        // Lets the palette change and the repaint it causes be handled before the picture is
        // taken.
        QApplication::processEvents();
        const QImage shot = window->Surface().grab().toImage();
        const QColor background = window->Surface().Area().palette().color(QPalette::Button);
        const QRect handle = HandleRect(BoundsOnForm(placed), 0);
        // Samples the middle of the handle, away from its border, so the fill colour is what gets
        // compared.
        const QColor inside(shot.pixel(handle.center()));
        EXPECT_GE(ContrastRatio(inside, background), 4.5) << name << ": " << inside.name().toStdString() << " on "
                                                           << background.name().toStdString();
        // The pictures stay in the temporary directory to be looked at; the names are fixed, so
        // the next run writes over them.
        shot.save(QString("%1/handles-%2.png").arg(QDir::tempPath(), name));
    }
}

}  // namespace
