// The control in a real window: keystrokes, clipboard, focus moves and the
// program's writes through the peer widgets, checked on the widgets and on
// the control.

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <functional>

#include "WindowFixture.h"
#include "support/DecimalSeparator.h"
#include "vcl/controls/UserInput.h"

namespace quelt::testing {
namespace {

using WindowTest = WindowFixture;

// The OnChange calls that the same doing makes on a twin control that no
// window shows: the input model alone, and the control's own calls.
long ChangesWithoutAWindow(TDataType type, const std::function<void(TQueltDataEntry&)>& doing) {
    // The twin gets a recorder of its own, so its calls stay out of the fixture's recorder, which
    // the calling test is about to compare with the count returned here.
    Recorder twinRecorder;
    vcl::TForm* twinForm = vcl::New<vcl::TForm>(nullptr);
    auto* twin = vcl::New<TQueltDataEntry>(twinForm);
    twin->Name = "Box";
    twin->DataType = type;
    // Watching starts after the name and type are set and before the doing, so the count covers
    // what the doing causes and not the setup. The name matters: the recorded line searched for
    // below starts with it.
    twinRecorder.Watch(*twin);
    doing(*twin);
    // The count is taken while the twin still lives, so nothing recorded during its destruction
    // can enter it. Deleting the form then frees the twin, which it owns.
    const long changes = std::count(twinRecorder.lines.begin(), twinRecorder.lines.end(), "Box.OnChange");
    delete twinForm;
    return changes;
}

TEST_F(WindowTest, AnIntegerBoxRefusesATypedLetter) {
    TQueltDataEntry& box = Add("Box", dtInteger);
    Show();
    QLineEdit& edit = EditLine(box);
    // Selecting everything first makes the outcome independent of the text the box starts with:
    // "1" replaces it, "2" makes "12" with the caret at 2, and the refused "a" leaves both as they
    // are and beeps once.
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&edit, "12a");
    EXPECT_EQ(edit.text(), "12");
    EXPECT_EQ(edit.cursorPosition(), 2);
    EXPECT_EQ(box.Text(), "12");
    EXPECT_EQ(box.SelStart(), 2);
    EXPECT_EQ(Count("beep"), 1);
    // The digits, and the letter with its correction, as without a window.
    EXPECT_GE(Count("Box.OnChange"), 2);
    // The exact number comes from a twin given the same select-all and the same three characters,
    // because a correction may run Change more than once. The lower bound above keeps the
    // comparison from passing with no calls on either side.
    EXPECT_EQ(Count("Box.OnChange"), ChangesWithoutAWindow(dtInteger, [](TQueltDataEntry& twin) {
                  vcl::UserInput::Key(twin, vcl::EditingKey::SelectAll);
                  vcl::UserInput::Type(twin, "12a");
              }));
}

TEST_F(WindowTest, ARealBoxUnderADecimalCommaShowsTheComma) {
    DecimalSeparator comma(",");
    TQueltDataEntry& box = Add("Box", dtReal);
    Show();
    QLineEdit& edit = EditLine(box);
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    // The typed point turns into the separator in force, so the widget holds "1,5" with the caret
    // after its third character, while Output still gives the number with a point.
    QTest::keyClicks(&edit, "1.5");
    EXPECT_EQ(edit.text(), "1,5");
    EXPECT_EQ(edit.cursorPosition(), 3);
    EXPECT_EQ(box.Output(), "1.5");
}

TEST_F(WindowTest, AKeystrokeInABooleanBoxSelectsByItsFirstLetter) {
    TQueltDataEntry& box = Add("Box", dtBoolean);
    // Index 0 is set before Show, which clears the recorder. The single OnChange expected below
    // can therefore come from the keystroke alone.
    box.ItemIndex = 0;
    Show();
    // A boolean box is shown by a combo box that is itself the peer's widget, so the key goes to
    // the list and not to an edit line. Typing "t" moves it from index 0, "False", to index 1,
    // "True".
    auto* list = qobject_cast<QComboBox*>(&Peer(box).Widget());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentText(), "False");
    QTest::keyClick(list, 't');
    EXPECT_EQ(list->currentText(), "True");
    EXPECT_EQ(box.Text(), "True");
    EXPECT_EQ(box.ItemIndex(), 1);
    EXPECT_EQ(Count("Box.OnChange"), 1);
}

TEST_F(WindowTest, TabOutOfALoneMinusBeepsAndKeepsTheKeyboardFocus) {
    TQueltDataEntry& amount = Add("Amount", dtInteger, 0);
    TQueltDataEntry& next = Add("Next", dtInteger, 30);
    Show();
    QLineEdit& edit = EditLine(amount);
    edit.setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(form->ActiveControl(), &amount);
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&edit, '-');
    ASSERT_EQ(edit.text(), "-");
    // The minus was an edit and may have recorded lines of its own. From here on the recorder
    // holds what the Tab causes.
    recorder.Clear();

    // The key goes to whichever widget holds the keyboard, as a user's Tab would, and not to a
    // widget the test picked.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The focus is given back by a queued call, so the checks below would look too early without
    // letting the events run.
    Settle();
    EXPECT_EQ(Count("beep"), 1);
    EXPECT_EQ(form->ActiveControl(), &amount);
    EXPECT_TRUE(HasKeyboardFocus(amount));
    EXPECT_FALSE(HasKeyboardFocus(next));
    EXPECT_EQ(Count("Next.OnEnter"), 0);
    // The refusal comes out of the exit itself: Amount's OnExit runs once, the box beeps and stays
    // active, and Next is never entered.
    EXPECT_EQ(Count("Amount.OnExit"), 1);

    // Once the number is finished, Tab moves on.
    QTest::keyClick(&edit, '7');
    // The digit's own records are dropped because the last check compares the whole list,
    // including the order of exit before enter.
    recorder.Clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Settle();
    EXPECT_EQ(form->ActiveControl(), &next);
    EXPECT_TRUE(HasKeyboardFocus(next));
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"Amount.OnExit", "Next.OnEnter"}));
}

TEST_F(WindowTest, TheProgramsFocusMoveFocusesTheWidget) {
    Add("First", dtString, 0);
    TQueltDataEntry& second = Add("Second", dtString, 30);
    Show();
    second.SetFocus();
    Settle();
    EXPECT_TRUE(HasKeyboardFocus(second));
    // Comparing the whole list also proves that First, which is watched too, was neither entered
    // nor left on the way.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"Second.SetFocus", "Second.OnEnter"}));
}

TEST_F(WindowTest, DisablingTheFocusedControlMovesNoFocusOfTheForm) {
    TQueltDataEntry& first = Add("First", dtString, 0);
    Add("Second", dtString, 30);
    Show();
    EditLine(first).setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(form->ActiveControl(), &first);
    recorder.Clear();
    first.Enabled = false;
    // Qt takes the keyboard away from a widget that becomes disabled. Reconcile brings the widgets
    // up to date here, so that loss has happened before the form's active control is checked.
    window.View().Reconcile();
    Settle();
    EXPECT_EQ(form->ActiveControl(), &first);
    // The message after the check is evaluated only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(recorder.lines.empty()) << recorder.lines.front();
}

TEST_F(WindowTest, AProgramsTextWriteShowsAndRunsNoChange) {
    // A plain combo box is used beside the data entry box because the latter may call its own
    // Change on a write. With the plain one, any OnChange would have to come from the window.
    auto* plain = vcl::New<vcl::TComboBox>(form);
    plain->Name = "Plain";
    recorder.Watch(*plain);
    TQueltDataEntry& box = Add("Box", dtString, 30);
    Show();
    plain->Text = "written";
    QLineEdit* edit = window.View().PeerOf(*plain)->EditLine();
    EXPECT_EQ(edit->text(), "written");
    // A write by the program leaves the caret at the end of the text: "written" has seven
    // characters.
    EXPECT_EQ(edit->cursorPosition(), 7);
    // The caret the program places shows too, and stays the control's.
    plain->SelStart = 3;
    EXPECT_EQ(edit->cursorPosition(), 3);
    EXPECT_EQ(plain->SelStart(), 3);
    EXPECT_EQ(Count("Plain.OnChange"), 0);

    // The control may call its own Change for a write; the window adds none.
    box.Text = "written";
    EXPECT_EQ(EditLine(box).text(), "written");
    EXPECT_EQ(Count("Box.OnChange"),
              ChangesWithoutAWindow(dtString, [](TQueltDataEntry& twin) { twin.Text = "written"; }));
}

TEST_F(WindowTest, AStyleSwitchByTheProgramKeepsTextCaretPlaceAndFocus) {
    TQueltDataEntry& box = Add("Box", dtString, 40);
    box.Left = 20;
    Show();
    QLineEdit& edit = EditLine(box);
    edit.setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(&edit, "abc");
    QTest::keyClick(&edit, Qt::Key_Left);
    // The old widget's address is kept for comparison alone. The style switch replaces the widget,
    // so neither this pointer nor the edit reference above may be followed afterwards.
    const QWidget* before = &Peer(box).Widget();
    recorder.Clear();

    box.Style = vcl::csDropDown;
    Settle();
    vclqt::ControlPeer& after = Peer(box);
    EXPECT_NE(&after.Widget(), before);
    EXPECT_NE(qobject_cast<QComboBox*>(&after.Widget()), nullptr);
    EXPECT_EQ(after.EditLine()->text(), "abc");
    // Three characters typed and one step left put the caret at 2, and the new widget has to take
    // that over along with the text.
    EXPECT_EQ(after.EditLine()->cursorPosition(), 2);
    EXPECT_EQ(after.Widget().pos(), QPoint(20, 40));
    EXPECT_TRUE(HasKeyboardFocus(box));
    EXPECT_EQ(form->ActiveControl(), &box);
    // Removing the old widget takes the keyboard from it, and filling the new one writes its text.
    // Neither may reach the control as an exit or an edit.
    EXPECT_EQ(Count("Box.OnExit"), 0);
    EXPECT_EQ(Count("Box.OnChange"), 0);
}

TEST_F(WindowTest, AMebibytePasteThroughTheClipboardArrivesWhole) {
    TQueltDataEntry& box = Add("Box", dtString);
    Show();
    const QString long_text(1 << 20, QChar('x'));
    QGuiApplication::clipboard()->setText(long_text);
    QTest::keyClick(&EditLine(box), Qt::Key_V, Qt::ControlModifier);
    // The text is plain ASCII, so the control's length and Qt's count of characters are the same
    // number, 1,048,576. The whole paste counts as one change.
    EXPECT_EQ(box.GetTextLen(), 1 << 20);
    EXPECT_EQ(EditLine(box).text().size(), 1 << 20);
    EXPECT_EQ(Count("Box.OnChange"), 1);
}

TEST_F(WindowTest, UndoIsAnEditLikeAnyOther) {
    TQueltDataEntry& box = Add("Box", dtString);
    Show();
    QLineEdit& edit = EditLine(box);
    QTest::keyClicks(&edit, "ab");
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    // How many typed characters one undo takes back is left to Qt, so the test asks that control
    // and widget agree and that the text is no longer "ab". Two keystrokes and the undo make three
    // changes.
    EXPECT_EQ(box.Text(), edit.text().toStdString());
    EXPECT_NE(box.Text(), "ab");
    EXPECT_EQ(Count("Box.OnChange"), 3);
}

// Every way a user edits in the widget reaches the control as one edit: the
// control's text and caret are the widget's, and Change ran once more.
TEST_F(WindowTest, EveryKindOfEditInTheWidgetIsOneEditOfTheControl) {
    TQueltDataEntry& box = Add("Box", dtString);
    Show();
    QLineEdit& edit = EditLine(box);
    QTest::keyClicks(&edit, "abcd");
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* text;
    };
    // The cases run in order and build on each other: "abcd" loses its "d", then its "a", and the
    // cut moves "b" to the clipboard, leaving "c". The paste puts "b" back in front, and the
    // commit goes in at the caret between "b" and "c". Reordering or dropping a case changes the
    // texts expected after it.
    const Case cases[] = {
        {"BackSpace", [&] { QTest::keyClick(&edit, Qt::Key_Backspace); }, "abc"},
        {"Delete", [&] { QTest::keyClick(&edit, Qt::Key_Home); QTest::keyClick(&edit, Qt::Key_Delete); }, "bc"},
        {"cut", [&] { edit.setSelection(0, 1); QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier); }, "c"},
        {"paste", [&] { QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier); }, "bc"},
        {"input method commit", [&] {
             QInputMethodEvent commit;
             commit.setCommitString("\u00e9");
             QApplication::sendEvent(&edit, &commit);
         }, "b\u00e9c"},
        {"undo", [&] { QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier); }, "bc"},
        {"redo", [&] { QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }, "b\u00e9c"},
    };
    for (const Case& test : cases) {
        const long before = Count("Box.OnChange");
        test.act();
        EXPECT_EQ(edit.text(), QString::fromUtf8(test.text)) << test.what;
        EXPECT_EQ(box.Text(), test.text) << test.what;
        // The control counts its caret in UTF-8 bytes, Qt in UTF-16 units. After the commit Qt's
        // caret is at 2, and the two characters before it take three bytes, so SelStart must be 3.
        EXPECT_EQ(box.SelStart(), static_cast<int>(edit.text().left(edit.cursorPosition()).toUtf8().size())) << test.what;
        // The Delete case also presses Home, so this shows as well that a bare caret move runs no
        // Change.
        EXPECT_EQ(Count("Box.OnChange"), before + 1) << test.what;
    }
}

TEST_F(WindowTest, AnErrorOfAHandlerIsReportedAndTheWindowGoesOn) {
    TQueltDataEntry& box = Add("Box", dtString);
    box.OnChange = [](vcl::TObject*) { throw vcl::EConvertError("'x' is not a valid integer value"); };
    Show();
    std::vector<std::string> reported;
    window.View().SetErrorHandler([&](std::exception_ptr error) {
        try {
            // Rethrowing is the way to get at the exception's type and message, as the handler
            // receives just a pointer to it.
            std::rethrow_exception(error);
        } catch (const vcl::Exception& raised) {
            reported.push_back(std::string(raised.ClassName()) + ": " + raised.Message());
        }
    });
    QTest::keyClicks(&EditLine(box), "xy");
    // One report for each key: the error raised by "x" neither stops the typing nor keeps the
    // handler from running again for "y".
    EXPECT_EQ(reported, (std::vector<std::string>{"EConvertError: 'x' is not a valid integer value",
                                                  "EConvertError: 'x' is not a valid integer value"}));
    // The edits stand, as they do when a handler raises without a window.
    EXPECT_EQ(box.Text(), "xy");
    EXPECT_EQ(EditLine(box).text(), "xy");
}

TEST_F(WindowTest, ASimpleBoxShowsItsListAndAClickPicks) {
    TQueltDataEntry& box = Add("Box", dtString);
    box.GetItems()->Assign({"one", "two", "three"});
    Show();
    // The list is looked for among the children of the peer's widget, since a simple box shows it
    // in place, with no need to open it. Picks count from zero, so row 1 is "two".
    auto* list = Peer(box).Widget().findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->count(), 3);
    vclqt::WidgetInput(window.View()).Pick(box, 1);
    EXPECT_EQ(box.Text(), "two");
    EXPECT_EQ(box.ItemIndex(), 1);
    EXPECT_EQ(EditLine(box).text(), "two");
    EXPECT_EQ(Count("Box.OnChange"), 1);
}

TEST_F(WindowTest, EnabledAndBoundsAreThePeers) {
    TQueltDataEntry& box = Add("Box", dtString);
    Show();
    box.Enabled = false;
    box.Left = 12;
    box.Width = 90;
    window.View().Reconcile();
    EXPECT_FALSE(Peer(box).Widget().isEnabled());
    // Add placed the box at top 0 and the test changes only Left and Width, so the corner must be
    // at (12, 0).
    EXPECT_EQ(Peer(box).Widget().geometry().topLeft(), QPoint(12, 0));
    EXPECT_EQ(Peer(box).Widget().width(), 90);
    // A disabled control takes no keys.
    QTest::keyClicks(&EditLine(box), "x");
    EXPECT_EQ(box.Text(), "");
}

TEST_F(WindowTest, TypedCharactersNeverOpenAListItsGesturesDoAndAFocusMoveClosesIt) {
    TQueltDataEntry& flag = Add("Flag", dtBoolean, 0);
    TQueltDataEntry& next = Add("Next", dtString, 30);
    Show();
    auto* list = qobject_cast<QComboBox*>(&Peer(flag).Widget());
    ASSERT_NE(list, nullptr);
    vclqt::WidgetInput user(window.View());
    user.Focus(&flag);
    // Space opens a non-editable combo box in plain Qt. Here it counts as a typed character and
    // must leave the list closed, whereas F4 is a gesture that opens it.
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_FALSE(list->view()->isVisible());
    QTest::keyClick(list, Qt::Key_F4);
    EXPECT_TRUE(list->view()->isVisible());
    // Cleared while the list is still open, so the final comparison also shows that closing it
    // adds no notification between the exit and the enter.
    recorder.Clear();
    user.Focus(&next);
    Settle();
    EXPECT_FALSE(list->view()->isVisible());
    EXPECT_EQ(form->ActiveControl(), &next);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"Flag.OnExit", "Next.OnEnter"}));
}

TEST_F(WindowTest, AClickInAShownListPicksWithoutMovingTheFocus) {
    TQueltDataEntry& first = Add("First", dtString, 0);
    TQueltDataEntry& listed = Add("Listed", dtString, 30);
    listed.Style = vcl::csSimple;
    listed.GetItems()->Assign({"one", "two"});
    Show();
    vclqt::WidgetInput(window.View()).Focus(&first);
    recorder.Clear();
    // The list belongs to a box without the focus. Item rectangles are relative to the viewport,
    // which is also where an item view receives its mouse events, so the click goes there.
    QListWidget* list = Peer(listed).ShownList();
    ASSERT_NE(list, nullptr);
    // A click as the window system gives it, which Qt lets focus a widget.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    Settle();
    EXPECT_EQ(listed.Text(), "two");
    EXPECT_EQ(form->ActiveControl(), &first);
    EXPECT_TRUE(HasKeyboardFocus(first));
    // The pick is the sole record: First is not left and Listed is not entered.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"Listed.OnChange"}));
}

TEST_F(WindowTest, ADisabledActiveControlLeavesTheKeyboardToTheFormUntilTheNextMove) {
    TQueltDataEntry& first = Add("First", dtString, 0);
    TQueltDataEntry& second = Add("Second", dtString, 30);
    first.Style = vcl::csDropDown;
    Show();
    vclqt::WidgetInput user(window.View());
    user.Focus(&first);
    first.Enabled = false;
    window.View().Reconcile();
    Settle();
    EXPECT_EQ(form->ActiveControl(), &first);
    // The form's surface takes the keyboard in place of the disabled widget, while the form goes
    // on naming First as active. First's OnExit waits for the next real move, checked below.
    EXPECT_EQ(QApplication::focusWidget(), &window.View().Surface());
    recorder.Clear();
    user.Focus(&second);
    Settle();
    EXPECT_EQ(form->ActiveControl(), &second);
    EXPECT_TRUE(HasKeyboardFocus(second));
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"First.OnExit", "Second.OnEnter"}));
}

// The surface holds the keyboard for a disabled active box: a click on the
// form still takes the focus from it, with its exit notification, and a
// list of another box opened and closed, which gives the keyboard back to
// the surface, moves no focus.
TEST_F(WindowTest, AClickOnTheFormTakesTheFocusFromADisabledBoxAClosedListDoesNot) {
    TQueltDataEntry& first = Add("First", dtString, 0);
    TQueltDataEntry& flag = Add("Flag", dtBoolean, 30);
    // The form is made large enough for the later click at (390, 290) to land on its surface, well
    // away from the two boxes near the top.
    form->Width = 400;
    form->Height = 300;
    Show();
    vclqt::WidgetInput(window.View()).Focus(&first);
    first.Enabled = false;
    Settle();
    recorder.Clear();
    auto* list = qobject_cast<QComboBox*>(&Peer(flag).Widget());
    ASSERT_NE(list, nullptr);
    // Opening and closing the popup sends the keyboard away from the surface and back. That return
    // must not be taken for a user's click on the form.
    list->showPopup();
    Settle();
    list->hidePopup();
    Settle();
    EXPECT_EQ(form->ActiveControl(), &first);
    EXPECT_TRUE(recorder.lines.empty()) << recorder.lines.front();
    QTest::mouseClick(&window.View().Surface(), Qt::LeftButton, {}, QPoint(390, 290));
    Settle();
    // A click on the bare form leaves no control active, so there is an exit and no enter to go
    // with it.
    EXPECT_EQ(form->ActiveControl(), nullptr);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"First.OnExit"}));
}

// Qt's edit line drops its selection when its window becomes active again
// and the line has no focus; the control keeps it, and so does the widget.
TEST_F(WindowTest, ABoxWithoutTheFocusKeepsItsSelectionWhenTheWindowIsActiveAgain) {
    TQueltDataEntry& other = Add("Other", dtString, 0);
    TQueltDataEntry& simple = Add("Simple", dtString, 30);
    TQueltDataEntry& dropDown = Add("DropDown", dtString, 60);
    simple.Style = vcl::csSimple;
    dropDown.Style = vcl::csDropDown;
    Show();
    vclqt::WidgetInput user(window.View());
    for (TQueltDataEntry* box : {&simple, &dropDown}) {
        box->Text = "abc";
        // The focus goes to another box first, because the case at stake is a selection in a line
        // that lacks the focus when the window is deactivated and activated again.
        user.Focus(&other);
        user.Key(*box, vcl::EditingKey::SelectAll);
        QApplication::setActiveWindow(nullptr);
        Settle();
        QApplication::setActiveWindow(&window);
        Settle();
        EXPECT_EQ(box->SelLength(), 3) << box->Name();
        EXPECT_EQ(EditLine(*box).selectedText(), "abc") << box->Name();
        // Typing proves that the selection still works and is not merely displayed: "x" replaces
        // all of "abc". With the selection lost it would have been added to the text.
        user.Type(*box, "x");
        EXPECT_EQ(box->Text(), "x") << box->Name();
    }
}

// Qt's editable drop-down selects the item its text equals when its edit
// line loses the focus (to another control, or to its own list opening);
// for the control only a pick from the list is one.
TEST_F(WindowTest, ADropDownsTextEqualToAnItemIsNoPickWhenTheFocusLeaves) {
    TQueltDataEntry& box = Add("Box", dtString, 0);
    TQueltDataEntry& next = Add("Next", dtString, 30);
    box.Style = vcl::csDropDown;
    box.GetItems()->Assign({"one", "two"});
    Show();
    vclqt::WidgetInput user(window.View());
    user.Focus(&box);
    user.Type(box, "two");
    recorder.Clear();
    user.Focus(&next);
    Settle();
    // The typed "two" equals item 1, yet the index stays at -1, and the list below holds no
    // OnChange from Qt's own selecting.
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"Box.OnExit", "Next.OnEnter"}));
    user.Focus(&box);
    recorder.Clear();
    // A real pick of the same item sets the index and runs OnChange once, even though the text was
    // "two" already.
    user.Pick(box, 1);
    Settle();
    EXPECT_EQ(box.ItemIndex(), 1);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"Box.OnChange"}));
}

}  // namespace
}  // namespace quelt::testing
