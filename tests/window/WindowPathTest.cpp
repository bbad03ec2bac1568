// How the window follows the control: each widget is written once, at the
// end of the operation, and only for the controls the operation touched; a
// control that goes takes its widget with it at once.

#include <QPointer>
#include <QScreen>
#include <climits>
#include <functional>

#include "WindowFixture.h"
#include "vcl/controls/UserInput.h"

namespace quelt::testing {
namespace {

using WindowPathTest = WindowFixture;

// The program's writes of an edit line's text: every write emits
// textChanged, and the user's own edits emit textEdited as well.
class TextWrites {
public:
    explicit TextWrites(QLineEdit& edit) {
        QObject::connect(&edit, &QLineEdit::textChanged, &context_, [this] { ++changed_; });
        QObject::connect(&edit, &QLineEdit::textEdited, &context_, [this] { ++edited_; });
    }
    int Count() const { return changed_ - edited_; }

private:
    QObject context_;
    int changed_ = 0;
    int edited_ = 0;
};

int VisibleEditLines(const QWidget& surface) {
    int visible = 0;
    for (const QLineEdit* edit : surface.findChildren<QLineEdit*>())
        if (edit->isVisible()) ++visible;
    return visible;
}

TEST_F(WindowPathTest, AKeystrokeWritesTheWidgetsTextOnceWhenTheControlCorrectsIt) {
    struct Case {
        TDataType type;
        char key;
        const char* text;
        int writes;
    };
    const Case cases[] = {
        {dtInteger, 'a', "12", 1},
        {dtReal, 'a', "12", 1},
        // Taken as typed: the widget shows it already.
        {dtInteger, '3', "123", 0},
        {dtString, 'a', "12a", 0},
    };
    int row = 0;
    for (const Case& test : cases) {
        TQueltDataEntry& box = Add("Box" + std::to_string(row), test.type, 30 * row);
        ++row;
        box.Text = "12";
        Show();
        QLineEdit& edit = EditLine(box);
        QTest::keyClick(&edit, Qt::Key_End);
        TextWrites writes(edit);
        QTest::keyClick(&edit, test.key);
        EXPECT_EQ(edit.text(), test.text) << test.type << test.key;
        EXPECT_EQ(box.Text(), test.text) << test.type << test.key;
        EXPECT_EQ(edit.cursorPosition(), box.SelStart()) << test.type << test.key;
        EXPECT_EQ(writes.Count(), test.writes) << test.type << test.key;
    }
}

TEST_F(WindowPathTest, AKeystrokeBringsOnlyTheControlsItTouchedUpToDate) {
    TQueltDataEntry& typed = Add("Typed", dtString, 0);
    TQueltDataEntry& copy = Add("Copy", dtString, 30);
    TQueltDataEntry& untouched = Add("Untouched", dtString, 60);
    typed.OnChange = [&](vcl::TObject*) { copy.Text = "copy of " + typed.Text(); };
    Show();
    // A text the control never had, put into the widget behind its back:
    // it stays until something tells the window that the control changed.
    {
        QSignalBlocker quiet(EditLine(untouched));
        EditLine(untouched).setText("behind");
    }
    QTest::keyClick(&EditLine(typed), 'x');
    EXPECT_EQ(EditLine(copy).text(), "copy of x");
    EXPECT_EQ(EditLine(untouched).text(), "behind");
    untouched.Text = "told";
    EXPECT_EQ(EditLine(untouched).text(), "told");
}

TEST_F(WindowPathTest, WhatAHandlerChangesInAnotherControlShowsWhenTheKeystrokeIsOver) {
    TQueltDataEntry& typed = Add("Typed", dtString, 0);
    TQueltDataEntry& other = Add("Other", dtString, 30);
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<bool()> shown;
    };
    const Case cases[] = {
        {"text", [&] { other.Text = "written"; }, [&] { return EditLine(other).text() == "written"; }},
        {"caret", [&] { other.SelStart = 3; }, [&] { return EditLine(other).cursorPosition() == 3; }},
        {"selection", [&] { other.SelLength = 2; }, [&] { return EditLine(other).selectedText() == "tt"; }},
        {"items", [&] { other.GetItems()->Assign({"one", "two"}); },
         [&] { return Peer(other).ShownList() && Peer(other).ShownList()->count() == 2; }},
        {"bounds", [&] { other.Left = 40; }, [&] { return Peer(other).Widget().x() == 40; }},
        {"enabled", [&] { other.Enabled = false; }, [&] { return !Peer(other).Widget().isEnabled(); }},
    };
    Show();
    for (const Case& test : cases) {
        typed.OnChange = [&](vcl::TObject*) { test.change(); };
        QTest::keyClick(&EditLine(typed), 'x');
        EXPECT_TRUE(test.shown()) << test.what;
    }
}

TEST_F(WindowPathTest, ASimpleBoxHasAListOnlyWhileItHasItemsAndKeepsTextCaretAndFocus) {
    TQueltDataEntry& box = Add("Box", dtString, 0);
    Show();
    EXPECT_EQ(Peer(box).ShownList(), nullptr);
    EXPECT_TRUE(Peer(box).Widget().findChildren<QListWidget*>().isEmpty());
    QLineEdit& edit = EditLine(box);
    edit.setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(&edit, "abc");
    QTest::keyClick(&edit, Qt::Key_Left);
    recorder.Clear();
    struct Case {
        const char* what;
        std::function<void()> change;
        int rows;
    };
    const Case cases[] = {
        {"first items", [&] { box.GetItems()->Assign({"one", "two"}); }, 2},
        {"more items", [&] { box.GetItems()->Add("three"); }, 3},
        {"none left", [&] { box.GetItems()->Clear(); }, 0},
    };
    for (const Case& test : cases) {
        test.change();
        Settle();
        QListWidget* list = Peer(box).ShownList();
        EXPECT_EQ(list ? list->count() : 0, test.rows) << test.what;
        EXPECT_EQ(Peer(box).EditLine()->text(), "abc") << test.what;
        EXPECT_EQ(Peer(box).EditLine()->cursorPosition(), 2) << test.what;
        EXPECT_TRUE(HasKeyboardFocus(box)) << test.what;
    }
    EXPECT_EQ(form->ActiveControl(), &box);
    EXPECT_EQ(Count("Box.OnExit"), 0);
    EXPECT_EQ(Count("Box.OnChange"), 0);
}

// A box reads its list of items again only when the list changed: an edit,
// a caret move or a program's text write in a box of a thousand items copies
// none of them.
TEST_F(WindowPathTest, ABoxReadsItsItemsOnlyWhenTheyChanged) {
    TQueltDataEntry& box = Add("Box", dtCustom);
    box.Style = vcl::csDropDown;
    std::vector<std::string> items;
    for (int i = 0; i < 1000; ++i) items.push_back("item " + std::to_string(i));
    box.GetItems()->Assign(items);
    Show();
    QLineEdit& edit = ClickedEditLine(box);
    struct Case {
        const char* what;
        std::function<void()> act;
        std::uint64_t reads;
    };
    const Case cases[] = {
        {"keystroke", [&] { QTest::keyClick(&edit, 'x'); }, 0},
        {"caret move", [&] { QTest::keyClick(&edit, Qt::Key_Left); }, 0},
        {"text written", [&] { box.Text = "item 7"; }, 0},
        {"item added", [&] { box.GetItems()->Add("one more"); }, 1},
    };
    for (const Case& test : cases) {
        const std::uint64_t before = vclqt::PeerWorkDone().itemListReads;
        test.act();
        Settle();
        EXPECT_EQ(vclqt::PeerWorkDone().itemListReads - before, test.reads) << test.what;
    }
    EXPECT_EQ(Peer(box).DropDown()->count(), 1001);
    EXPECT_EQ(edit.text(), "item 7");
}

// The control gets one caret or selection for each move of the user's hand
// and none for an edit, whose caret it places itself: the widget's signals
// that report back the caret the peer has just shown are not handed on.
TEST_F(WindowPathTest, EachCaretMoveOfTheUsersReachesTheControlOnce) {
    TQueltDataEntry& box = Add("Box", dtInteger);
    Show();
    QLineEdit& edit = ClickedEditLine(box);
    box.Text = "1234";
    struct Case {
        const char* what;
        std::function<void()> act;
        std::uint64_t handedOn;
        int selStart;
        int selLength;
    };
    const Case cases[] = {
        {"typed digit", [&] { QTest::keyClick(&edit, '5'); }, 0, 5, 0},
        {"refused letter", [&] { QTest::keyClick(&edit, 'a'); }, 0, 5, 0},
        {"left", [&] { QTest::keyClick(&edit, Qt::Key_Left); }, 1, 4, 0},
        {"shift+left", [&] { QTest::keyClick(&edit, Qt::Key_Left, Qt::ShiftModifier); }, 1, 3, 1},
        {"home", [&] { QTest::keyClick(&edit, Qt::Key_Home); }, 1, 0, 0},
        {"typed at the start", [&] { QTest::keyClick(&edit, '9'); }, 0, 1, 0},
    };
    for (const Case& test : cases) {
        const std::uint64_t before = vclqt::PeerWorkDone().selectionsHandedOn;
        test.act();
        EXPECT_EQ(vclqt::PeerWorkDone().selectionsHandedOn - before, test.handedOn) << test.what;
        EXPECT_EQ(box.SelStart(), test.selStart) << test.what;
        EXPECT_EQ(box.SelLength(), test.selLength) << test.what;
    }
    EXPECT_EQ(box.Text(), "912345");
}

TEST_F(WindowPathTest, NoWidgetHoldsMoreThanAGroupOfPeersDirectly) {
    // Qt paints siblings by a recursion as deep as they are many; a few
    // groups' worth of boxes shows the rule that keeps 40,000 from
    // overflowing the stack.
    const int boxes = 2 * vclqt::PeerSet::kPeersPerGroup + 7;
    for (int i = 0; i < boxes; ++i) Add("Box" + std::to_string(i), dtInteger, 24 * i);
    Show();
    QWidget& surface = window.View().Surface();
    QList<QWidget*> widgets = surface.findChildren<QWidget*>();
    widgets.append(&surface);
    for (const QWidget* widget : widgets)
        EXPECT_LE(widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), vclqt::PeerSet::kPeersPerGroup)
            << widget->metaObject()->className();
    EXPECT_EQ(VisibleEditLines(surface), boxes);
}

TEST_F(WindowPathTest, AControlMadeByAHandlerHasItsWidgetWhenTheKeystrokeIsOver) {
    TQueltDataEntry& typed = Add("Typed", dtString, 0);
    TQueltDataEntry* made = nullptr;
    typed.OnChange = [&](vcl::TObject*) {
        if (made) return;
        made = vcl::New<TQueltDataEntry>(form);
        made->Name = "Made";
        made->Top = 30;
        made->Text = "new";
    };
    Show();
    QTest::keyClick(&EditLine(typed), 'x');
    ASSERT_NE(made, nullptr);
    ASSERT_NE(window.View().PeerOf(*made), nullptr);
    EXPECT_EQ(EditLine(*made).text(), "new");
    EXPECT_TRUE(Peer(*made).Widget().isVisible());
}

// The OnChange calls that typing makes into a control whose handler frees
// it, without a window.
int ChangesUntilFreedWithoutAWindow(TDataType type, const char* typed) {
    vcl::TForm* twinForm = vcl::New<vcl::TForm>(nullptr);
    auto* twin = vcl::New<TQueltDataEntry>(twinForm);
    twin->DataType = type;
    int changes = 0;
    twin->OnChange = [&changes](vcl::TObject* sender) {
        ++changes;
        sender->Release();
    };
    vcl::UserInput::Type(*twin, typed);
    delete twinForm;
    return changes;
}

// A handler that frees its own control while the user types into its
// widget: the control lives until the keystroke is over, the rest of the
// typing goes nowhere, and its widget goes with it.
TEST_F(WindowPathTest, AHandlerThatFreesItsOwnControlWhileTypingInTheWindow) {
    struct Case {
        TDataType type;
        const char* typed;
        bool byScript;
    };
    const Case cases[] = {
        {dtInteger, "a", true}, {dtInteger, "42", true}, {dtString, "ab", true},
        {dtInteger, "a", false}, {dtInteger, "42", false}, {dtString, "ab", false},
    };
    int row = 0;
    for (const Case& test : cases) {
        const std::string name = "Freed" + std::to_string(row++);
        TQueltDataEntry& box = Add(name, test.type);
        int changes = 0;
        box.OnChange = [&changes](vcl::TObject* sender) {
            ++changes;
            sender->Release();
        };
        Show();
        if (test.byScript) {
            vclqt::WidgetInput(window.View()).Type(box, test.typed);
        } else {
            // The user goes on typing into the widget for as long as it is there.
            QPointer<QLineEdit> edit = &EditLine(box);
            for (const char* key = test.typed; *key && edit; ++key) QTest::keyClick(edit.data(), *key);
        }
        Settle();
        EXPECT_EQ(form->FindComponent(name), nullptr) << test.typed;
        EXPECT_EQ(VisibleEditLines(window.View().Surface()), 0) << test.typed;
        EXPECT_EQ(changes, ChangesUntilFreedWithoutAWindow(test.type, test.typed)) << test.typed;
        EXPECT_GE(changes, 1) << test.typed;
    }
}

TEST_F(WindowPathTest, AControlReleasedByTheProgramTakesItsWidgetAtOnce) {
    TQueltDataEntry& kept = Add("Kept", dtString, 0);
    TQueltDataEntry& released = Add("Released", dtString, 30);
    Show();
    vclqt::WidgetInput user(window.View());
    user.Focus(&released);
    released.Release();
    EXPECT_EQ(VisibleEditLines(window.View().Surface()), 1);
    // The window goes on: the focus and the typing reach what is left.
    user.Focus(&kept);
    user.Type(kept, "ok");
    Settle();
    EXPECT_EQ(kept.Text(), "ok");
    EXPECT_EQ(EditLine(kept).text(), "ok");
}

TEST_F(WindowPathTest, AFormDestroyedWhileShownLetsGoOfAllItsWidgetsFirst) {
    TQueltDataEntry& first = Add("First", dtString, 0);
    Add("Second", dtString, 30);
    Show();
    vclqt::WidgetInput(window.View()).Focus(&first);
    ASSERT_TRUE(HasKeyboardFocus(first));
    delete form;
    form = nullptr;
    Settle();
    EXPECT_EQ(window.View().Form(), nullptr);
    EXPECT_EQ(VisibleEditLines(window.View().Surface()), 0);
}

TEST_F(WindowPathTest, BoundsGoToQtWithinWhatAScreenCanShow) {
    struct Case {
        std::int32_t left, top, width, height;
        QRect shown;
    };
    const Case cases[] = {
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, QRect(32767, 32767, 32767, 32767)},
        {INT_MIN, INT_MIN, -5, -5, QRect(-32767, -32767, 0, 0)},
        {1000000, 12, 90, 21, QRect(32767, 12, 90, 21)},
        {8, 12, 90, 21, QRect(8, 12, 90, 21)},
    };
    TQueltDataEntry& box = Add("Box", dtString);
    box.Style = vcl::csDropDown;
    Show();
    for (const Case& test : cases) {
        box.Left = test.left;
        box.Top = test.top;
        box.Width = test.width;
        box.Height = test.height;
        EXPECT_EQ(Peer(box).Widget().geometry(), test.shown) << test.left << ' ' << test.width;
        EXPECT_LE(window.View().Surface().minimumWidth(), 32767);
        EXPECT_LE(window.View().Surface().minimumHeight(), 32767);
    }
}

// Tab goes round the controls in the form's order, also past a control
// whose widget was replaced (a style switch) and to one made while shown.
TEST_F(WindowPathTest, TabFollowsTheFormsOrderPastReplacedAndNewWidgets) {
    TQueltDataEntry& first = Add("First", dtString, 0);
    TQueltDataEntry& second = Add("Second", dtString, 30);
    TQueltDataEntry& third = Add("Third", dtString, 60);
    Show();
    second.Style = vcl::csDropDown;
    TQueltDataEntry& fourth = Add("Fourth", dtString, 90);
    Settle();
    vclqt::WidgetInput(window.View()).Focus(&first);
    Settle();
    for (const TQueltDataEntry* expected : {&second, &third, &fourth}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Settle();
        EXPECT_EQ(form->ActiveControl(), expected) << expected->Name();
        EXPECT_TRUE(HasKeyboardFocus(*expected)) << expected->Name();
    }
}

// However far a form's controls reach, the window stays on the screen: the
// form scrolls, and its picture is no larger than the window.
TEST_F(WindowPathTest, AFarAwayControlMakesAWindowNoLargerThanTheScreen) {
    struct Case {
        std::int32_t left, top, width, height;
    };
    const Case cases[] = {
        {0, 1000000, 145, 21},
        {0, 0, 30000, 30000},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    };
    TQueltDataEntry& box = Add("Box", dtString);
    Show();
    const QRect room = window.screen()->availableGeometry();
    for (const Case& test : cases) {
        box.Left = test.left;
        box.Top = test.top;
        box.Width = test.width;
        box.Height = test.height;
        Settle();
        EXPECT_LE(window.width(), room.width()) << test.top << ' ' << test.width;
        EXPECT_LE(window.height(), room.height()) << test.top << ' ' << test.width;
        const QSize picture = window.grab().size() / window.devicePixelRatio();
        EXPECT_LE(picture.width(), room.width()) << test.top << ' ' << test.width;
        EXPECT_LE(picture.height(), room.height()) << test.top << ' ' << test.width;
    }
}

// A shown window, its frame included, opens within the screen's room for
// windows, and a small form's window is not cut (run at scale 1 and 2).
TEST_F(WindowPathTest, AShownWindowFitsTheScreenWithItsFrame) {
    const QSize forms[] = {{200, 120}, {320, 200}, {3000, 3000}};
    for (const QSize& size : forms) {
        vcl::TForm* shown = vcl::New<vcl::TForm>(nullptr);
        shown->Width = size.width();
        shown->Height = size.height();
        vclqt::FormWindow fitted;
        fitted.View().Bind(shown);
        ASSERT_TRUE(fitted.ShowActive());
        const QRect room = fitted.screen()->availableGeometry();
        EXPECT_TRUE(room.contains(fitted.frameGeometry())) << size.width();
        if (size.width() < room.width() / 2) {
            EXPECT_GE(fitted.width(), size.width()) << size.width();
        }
        fitted.View().Bind(nullptr);
        delete shown;
    }
}

}  // namespace
}  // namespace quelt::testing
