// What a person sees and hears of the shown form beside the text: going
// back over a corrected edit, the cue of a beep, a box at rest read from its
// start, the names assistive technology hears, and readable text.

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QSignalBlocker>
#include <cstring>
#include <functional>
#include <vector>

#include "WindowFixture.h"
#include "vcl/controls/ButtonControls.h"
#include "vcl/controls/Containers.h"
#include "vcl/controls/Label.h"
#include "vclqt/AccessibleNotices.h"
#include "vclqt/ColorRoles.h"

namespace quelt::testing {
namespace {

class UserCuesTest : public WindowFixture {
protected:
    vcl::TLabel* Label(const char* name, const char* caption, TQueltDataEntry* leadingTo) {
        auto* label = vcl::New<vcl::TLabel>(form);
        label->Name = name;
        label->Caption = caption;
        label->FocusControl = leadingTo;
        return label;
    }
};

// The accessible events the window sends, while a test listens.
class HeardEvents {
public:
    HeardEvents() {
        before_ = vclqt::SetAccessibleListener(
            [this](const QAccessibleEvent& event) { events_.emplace_back(event.type(), event.object()); });
    }
    ~HeardEvents() { vclqt::SetAccessibleListener(before_); }
    HeardEvents(const HeardEvents&) = delete;
    HeardEvents& operator=(const HeardEvents&) = delete;

    long Count(QAccessible::Event type, const QObject* object) const {
        return std::count_if(events_.begin(), events_.end(),
                             [&](const auto& event) { return event.first == type && event.second == object; });
    }

private:
    vclqt::AccessibleListener before_;
    std::vector<std::pair<QAccessible::Event, const QObject*>> events_;
};

// A keystroke the integer box refuses in the middle of its text, and a paste
// it refuses there: Ctrl+Z brings the text from before back as one edit the
// control accepts; Ctrl+Shift+Z and Ctrl+Y go forward to the correction.
TEST_F(UserCuesTest, UndoBringsBackTheTextFromBeforeACorrection) {
    struct Case {
        const char* what;
        std::function<void(QLineEdit&)> refused;
        QKeyCombination redo;
    };
    const Case cases[] = {
        {"typed letter", [](QLineEdit& edit) { QTest::keyClicks(&edit, "a"); },
         QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)},
        {"paste", [](QLineEdit& edit) {
             QGuiApplication::clipboard()->setText("x9");
             QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
         },
         QKeyCombination(Qt::ControlModifier, Qt::Key_Y)},
    };
    TQueltDataEntry& box = Add("Box", dtInteger);
    Show();
    QLineEdit& edit = EditLine(box);
    edit.setFocus(Qt::MouseFocusReason);
    for (const Case& test : cases) {
        box.Text = "125";
        edit.setCursorPosition(1);
        test.refused(edit);
        const std::string corrected = box.Text();
        ASSERT_NE(corrected, "125") << test.what;
        ASSERT_EQ(edit.text().toStdString(), corrected) << test.what;

        const long changes = Count("Box.OnChange");
        QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box.Text(), "125") << test.what;
        EXPECT_EQ(edit.text(), "125") << test.what;
        EXPECT_EQ(box.SelStart(), 1) << test.what;
        EXPECT_EQ(Count("Box.OnChange"), changes + 1) << test.what;

        QTest::keyClick(&edit, test.redo.key(), test.redo.keyboardModifiers());
        EXPECT_EQ(box.Text(), corrected) << test.what;
        EXPECT_EQ(edit.text().toStdString(), corrected) << test.what;
        // Nothing further to go forward to.
        QTest::keyClick(&edit, test.redo.key(), test.redo.keyboardModifiers());
        EXPECT_EQ(box.Text(), corrected) << test.what;
    }
}

// An editable drop-down gets the keys itself and hands them to its edit
// line unfiltered: undo and redo are taken where the keys arrive.
TEST_F(UserCuesTest, UndoAndRedoReachAnEditableDropDown) {
    // A drop-down style makes the box a custom one.
    TQueltDataEntry& box = Add("Box", dtCustom);
    box.Style = vcl::csDropDown;
    Show();
    QComboBox* combo = Peer(box).DropDown();
    ASSERT_NE(combo, nullptr);
    combo->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(&EditLine(box), "ab");
    QTest::keyClick(combo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.Text(), "a");
    QTest::keyClick(combo, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(box.Text(), "ab");
    EXPECT_EQ(EditLine(box).text(), "ab");
}

TEST_F(UserCuesTest, AnEditAfterUndoLeavesNothingToRedo) {
    TQueltDataEntry& box = Add("Box", dtString);
    Show();
    QLineEdit& edit = EditLine(box);
    QTest::keyClicks(&edit, "ab");
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClicks(&edit, "c");
    ASSERT_EQ(box.Text(), "ac");
    QTest::keyClick(&edit, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(box.Text(), "ac");
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.Text(), "a");
}

// The edit line's context menu, opened as a right click opens it.
QMenu* OpenContextMenu(QLineEdit& edit) {
    const QPoint at = edit.rect().center();
    QContextMenuEvent opening(QContextMenuEvent::Mouse, at, edit.mapToGlobal(at));
    QApplication::sendEvent(&edit, &opening);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// An entry by its caption, as the user reads it (the portable locale's).
QAction* Entry(const QMenu& menu, const char* caption) {
    for (QAction* action : menu.actions())
        if (action->text().section(u'\t', 0, 0) == QString::fromLatin1(caption)) return action;
    return nullptr;
}

// Its Undo and Redo go through the box's history as the keys do, after a
// correction too (which empties Qt's own), and are enabled as it allows.
TEST_F(UserCuesTest, TheContextMenusUndoAndRedoGoThroughTheBoxsHistory) {
    TQueltDataEntry& box = Add("Box", dtInteger);
    Show();
    QLineEdit& edit = EditLine(box);
    edit.setFocus(Qt::MouseFocusReason);
    box.Text = "125";
    edit.setCursorPosition(1);
    QTest::keyClicks(&edit, "a");
    const std::string corrected = box.Text();
    ASSERT_NE(corrected, "125");
    struct Case {
        const char* entry;
        bool undoEnabled;
        bool redoEnabled;
        std::string text;
    };
    const Case cases[] = {
        {"&Undo", true, false, "125"},
        {"&Redo", false, true, corrected},
    };
    for (const Case& test : cases) {
        QMenu* menu = OpenContextMenu(edit);
        ASSERT_NE(menu, nullptr) << test.entry;
        QAction* undo = Entry(*menu, "&Undo");
        QAction* redo = Entry(*menu, "&Redo");
        ASSERT_TRUE(undo && redo) << test.entry;
        EXPECT_EQ(undo->isEnabled(), test.undoEnabled) << test.entry;
        EXPECT_EQ(redo->isEnabled(), test.redoEnabled) << test.entry;
        const long changes = Count("Box.OnChange");
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(Entry(*menu, test.entry)).center());
        Settle();
        EXPECT_EQ(box.Text(), test.text) << test.entry;
        EXPECT_EQ(edit.text().toStdString(), test.text) << test.entry;
        EXPECT_EQ(Count("Box.OnChange"), changes + 1) << test.entry;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << test.entry;
    }
}

// The cue shows on the box that beeped while it is on, and only then; the
// bell and the trace's beep line are there either way.
TEST_F(UserCuesTest, ABeepFlashesTheFrameOfTheBoxThatBeeped) {
    for (const bool on : {true, false}) {
        window.View().SetBeepCue(on);
        TQueltDataEntry& box = Add(on ? "Cued" : "Quiet", dtInteger, on ? 0 : 40);
        Show();
        HeardEvents heard;
        QTest::keyClicks(&EditLine(box), "a");
        EXPECT_EQ(Count("beep"), 1) << on;
        EXPECT_EQ(heard.Count(QAccessible::Alert, &Peer(box).KeyTarget()), 1) << on;
        auto* cue = window.View().Surface().findChild<QWidget*>("beepCue");
        const bool shown = cue && cue->isVisible();
        EXPECT_EQ(shown, on);
        if (!shown) continue;
        EXPECT_TRUE(cue->geometry().contains(Peer(box).Widget().geometry()));
        EXPECT_TRUE(QTest::qWaitFor([cue] { return !cue->isVisible(); }, 2000));
    }
}

TEST_F(UserCuesTest, ACorrectionIsToldToAssistiveTechnology) {
    TQueltDataEntry& box = Add("Box", dtInteger);
    Show();
    QLineEdit& edit = EditLine(box);
    HeardEvents heard;
    QTest::keyClicks(&edit, "1");
    const long accepted = heard.Count(QAccessible::TextUpdated, &edit);
    QTest::keyClicks(&edit, "a");
    EXPECT_GT(heard.Count(QAccessible::TextUpdated, &edit), accepted);
}

// What the box refused is heard once, in words, as the description of its
// edit line (a change Qt's bridge delivers); an accepted keystroke tells
// nothing; the description of what the box takes is back once the focus
// leaves.
TEST_F(UserCuesTest, ARefusalIsHeardOnceInWords) {
    TQueltDataEntry& box = Add("Box", dtInteger, 0);
    TQueltDataEntry& other = Add("Other", dtString, 40);
    Show();
    QLineEdit& edit = EditLine(box);
    struct Case {
        const char* text;
        const char* typed;
        const char* heard;
    };
    const Case cases[] = {
        {"7", "5", nullptr},
        {"12", "a", "refused: a; 12"},
        {"12", "a", "refused: a; 12"},  // the same words again are heard again
        {"7", "\xc3\xa4", "refused: \xc3\xa4; 7"},
    };
    for (const Case& test : cases) {
        box.Text = test.text;
        edit.setFocus(Qt::MouseFocusReason);
        Settle();
        edit.end(false);
        HeardEvents heard;
        QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString::fromUtf8(test.typed), Qt::NoModifier);
        EXPECT_EQ(heard.Count(QAccessible::DescriptionChanged, &edit), test.heard ? 1 : 0) << test.typed;
        EXPECT_EQ(edit.accessibleDescription().toStdString(), test.heard ? test.heard : "whole number") << test.typed;
    }
    EditLine(other).setFocus(Qt::MouseFocusReason);
    Settle();
    EXPECT_EQ(edit.accessibleDescription().toStdString(), "whole number");
}

// What assistive technology reads of a box's edit line: its text as one run
// of attributes, whatever the offset asked (a screen reader that joins runs
// of no length drops the last character), and an edit it makes goes the way
// the user's keys do, through the box, which refuses what it refuses.
TEST_F(UserCuesTest, AssistiveTechnologyReadsTheWholeTextAndEditsAsTheKeysDo) {
    TQueltDataEntry& box = Add("Box", dtInteger, 0);
    Show();
    QLineEdit& edit = EditLine(box);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&edit);
    ASSERT_NE(reader, nullptr);
    ASSERT_NE(reader->textInterface(), nullptr);
    ASSERT_NE(reader->editableTextInterface(), nullptr);
    for (const char* text : {"3", "975", "40"}) {
        box.Text = text;
        Settle();
        const int length = static_cast<int>(std::strlen(text));
        EXPECT_EQ(reader->textInterface()->text(0, reader->textInterface()->characterCount()).toStdString(), text);
        for (int offset : {0, length}) {
            int start = -1;
            int end = -1;
            reader->textInterface()->attributes(offset, &start, &end);
            EXPECT_EQ(start, 0) << text << " at " << offset;
            EXPECT_EQ(end, length) << text << " at " << offset;
        }
    }
    box.Text = "12";
    Settle();
    reader->editableTextInterface()->insertText(2, "5");
    EXPECT_EQ(box.Text(), "125");
    reader->editableTextInterface()->insertText(3, "a");
    EXPECT_EQ(box.Text(), "125");
    reader->editableTextInterface()->deleteText(0, 1);
    EXPECT_EQ(box.Text(), "25");
}

// Counts the times a widget is shown.
class ShowCount final : public QObject {
public:
    int shows = 0;
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shows;
        return false;
    }
};

// An announcement also shows, for a moment, as a notification beneath the
// control (the showing of one is what a screen reader on Qt's bridge
// speaks): the words of the last one, shown anew for each, the same words
// again too.
TEST_F(UserCuesTest, AnAnnouncementShowsAsANotificationBeneathTheControl) {
    TQueltDataEntry& box = Add("Box", dtInteger, 0);
    Show();
    QLineEdit& edit = EditLine(box);
    edit.setFocus(Qt::MouseFocusReason);
    Settle();
    ShowCount counted;
    QLabel* notice = nullptr;
    for (const char* kept : {"12", "12", "7"}) {
        box.Text = kept;
        edit.end(false);
        const int before = counted.shows;
        QTest::keyClicks(&edit, "a");
        if (notice) {
            EXPECT_EQ(counted.shows - before, 1) << kept;
        }
        notice = window.findChild<QLabel*>("spokenNotice");
        ASSERT_NE(notice, nullptr) << kept;
        notice->installEventFilter(&counted);
        const std::string words = std::string("refused: a; ") + kept;
        EXPECT_TRUE(notice->isVisible()) << kept;
        EXPECT_EQ(notice->text().toStdString(), words);
        EXPECT_EQ(notice->accessibleName().toStdString(), words);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);
        const QWidget& shown = Peer(box).Widget();
        EXPECT_GE(notice->mapTo(&window, QPoint(0, 0)).y(), shown.mapTo(&window, QPoint(0, shown.height())).y());
    }
}

// A bound the box applies as the focus leaves it is heard once, in words, as
// the description of its edit line, until the focus comes back; a value
// within the bounds leaves tells nothing.
TEST_F(UserCuesTest, ABoundAppliedOnLeavingIsHeardOnceInWords) {
    TQueltDataEntry& box = Add("Box", dtInteger, 0);
    TQueltDataEntry& other = Add("Other", dtString, 40);
    box.Max = 99;
    box.Min = 1;
    box.CheckMax = true;
    box.CheckMin = true;
    Show();
    QLineEdit& edit = EditLine(box);
    const std::string described = edit.accessibleDescription().toStdString();
    ASSERT_EQ(described, "whole number from 1 to 99");
    struct Case {
        const char* typed;
        const char* heard;
    };
    const Case cases[] = {
        {"150", "out of range: 150; 99"},
        {"50", nullptr},
        {"0", "out of range: 0; 1"},
    };
    for (const Case& test : cases) {
        edit.setFocus(Qt::TabFocusReason);
        Settle();
        edit.selectAll();
        QTest::keyClicks(&edit, test.typed);
        std::vector<std::string> heard;
        const vclqt::AccessibleListener before = vclqt::SetAccessibleListener([&](const QAccessibleEvent& event) {
            if (event.type() == QAccessible::DescriptionChanged && event.object() == &edit)
                heard.push_back(edit.accessibleDescription().toStdString());
        });
        EditLine(other).setFocus(Qt::TabFocusReason);
        Settle();
        vclqt::SetAccessibleListener(before);
        EXPECT_EQ(heard, test.heard ? std::vector<std::string>{test.heard} : std::vector<std::string>{}) << test.typed;
        EXPECT_EQ(edit.accessibleDescription().toStdString(), test.heard ? test.heard : described) << test.typed;
        edit.setFocus(Qt::TabFocusReason);
        Settle();
        EXPECT_EQ(edit.accessibleDescription().toStdString(), described) << test.typed;
    }
}

// F6 takes the keyboard into the event log and back to the control that had
// it; the form's focus stays there meanwhile.
TEST_F(UserCuesTest, F6MovesTheKeyboardIntoTheLogAndBack) {
    Add("First", dtInteger, 0);
    TQueltDataEntry& second = Add("Second", dtString, 40);
    Show();
    ClickedEditLine(second);
    Settle();
    ASSERT_TRUE(HasKeyboardFocus(second));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    Settle();
    EXPECT_TRUE(window.Log().hasFocus());
    EXPECT_EQ(form->ActiveControl(), &second);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    Settle();
    EXPECT_TRUE(HasKeyboardFocus(second));
    EXPECT_EQ(Count("Second.OnExit"), 0);
}

// What the peer paints, as a picture.
QImage Painted(QWidget& widget) { return widget.grab().toImage(); }

// What the peer paints with its edit line's cursor at the start, as an edit
// line without the focus and with its cursor there shows it; the cursor is
// put back unheard.
QImage PaintedFromTheStart(QLineEdit& edit, QWidget& peer) {
    QSignalBlocker quiet(edit);
    const int caret = edit.cursorPosition();
    edit.setCursorPosition(0);
    QImage picture = Painted(peer);
    edit.setCursorPosition(caret);
    return picture;
}

// A long text in a box without the focus reads from its first character;
// the caret stays where the control has it. With the focus the box scrolls
// to its caret again.
TEST_F(UserCuesTest, ABoxAtRestShowsItsTextFromTheStart) {
    TQueltDataEntry& resting = Add("Resting", dtString, 0);
    TQueltDataEntry& other = Add("Other", dtString, 40);
    resting.Width = 60;
    resting.Text = "Ship with care, \"fragile\"";
    resting.SelStart = static_cast<int>(resting.Text().size());
    Show();
    QLineEdit& edit = EditLine(resting);
    EditLine(other).setFocus(Qt::MouseFocusReason);
    Settle();
    const int caret = edit.cursorPosition();
    ASSERT_EQ(caret, edit.text().size());

    const QImage atRest = Painted(Peer(resting).Widget());
    EXPECT_EQ(atRest, PaintedFromTheStart(edit, Peer(resting).Widget()));
    EXPECT_EQ(edit.cursorPosition(), caret);
    EXPECT_EQ(resting.SelStart(), static_cast<int>(resting.Text().size()));

    resting.Enabled = false;
    window.View().Reconcile();
    EXPECT_EQ(Painted(Peer(resting).Widget()), PaintedFromTheStart(edit, Peer(resting).Widget()));
    EXPECT_EQ(edit.cursorPosition(), caret);

    resting.Enabled = true;
    window.View().Reconcile();
    edit.setFocus(Qt::MouseFocusReason);
    Settle();
    EXPECT_EQ(edit.cursorPosition(), caret);
    EXPECT_NE(Painted(Peer(resting).Widget()), atRest);
}

// Each peer is known by its control's name and heard by what a person reads:
// its own caption, else that of the label leading to it, else that name; a
// box is described by what it takes, in words, and no peer by its class or
// an enumeration's member. A box led to by a label with an accelerator has
// that key as its shortcut, a button its own.
TEST_F(UserCuesTest, EachPeerIsHeardByTheWordsAPersonReads) {
    auto& group = *vcl::New<vcl::TGroupBox>(form);
    group.Name = "OrderGroup";
    group.Caption = "&Order";
    TQueltDataEntry& quantity = Add("Quantity", dtInteger, 0);
    quantity.CheckMin = true;
    quantity.Min = 1;
    quantity.CheckMax = true;
    quantity.Max = 99;
    TQueltDataEntry& price = Add("Price", dtReal, 30);
    price.CheckMin = true;
    price.Min = 0;
    TQueltDataEntry& discount = Add("Discount", dtReal, 60);
    discount.Min = -10;
    discount.Max = -0.5;
    discount.CheckMax = true;
    TQueltDataEntry& unbounded = Add("Unbounded", dtReal, 90);
    unbounded.Max = 2;
    unbounded.Min = 1;
    TQueltDataEntry& paid = Add("Paid", dtBoolean, 120);
    paid.CheckMin = true;
    TQueltDataEntry& note = Add("Note", dtString, 150);
    TQueltDataEntry& custom = Add("Custom", dtCustom, 180);
    vcl::TLabel* label = Label("QuantityLabel", "&Quantity && price", &quantity);
    Label("PaidLabel", "Pa&id", &paid);
    auto& ok = *vcl::New<vcl::TButton>(form);
    ok.Name = "OK";
    ok.Caption = "&OK";
    ok.Top = 210;
    auto& blank = *vcl::New<vcl::TButton>(form);
    blank.Name = "Blank";
    blank.Top = 240;
    Show();
    struct Case {
        const vcl::TControl* control;
        const char* name;
        const char* description;
        const char* shortcut;
    };
    const Case cases[] = {
        {&group, "Order", "", "Alt+O"},
        {label, "Quantity & price", "", ""},
        {&quantity, "Quantity & price", "whole number from 1 to 99", "Alt+Q"},
        {&price, "Price", "number, at least 0", ""},
        {&discount, "Discount", "number, at most -0.5", ""},
        {&unbounded, "Unbounded", "number", ""},
        {&paid, "Paid", "yes or no", nullptr},
        {&note, "Note", "text", ""},
        {&custom, "Custom", "text", ""},
        {&ok, "OK", "", "Alt+O"},
        {&blank, "Blank", "", ""},
    };
    for (const Case& test : cases) {
        vclqt::ControlPeer* peer = window.View().PeerOf(*test.control);
        ASSERT_NE(peer, nullptr) << test.control->Name();
        EXPECT_EQ(peer->Widget().objectName().toStdString(), test.control->Name());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&peer->KeyTarget());
        ASSERT_NE(accessible, nullptr) << test.control->Name();
        // Qt names a drop-down list by its current item on Linux and lets the
        // label's relation name it; the name given is the widget's.
        EXPECT_EQ(peer->KeyTarget().accessibleName().toStdString(), test.name) << test.control->Name();
        EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(), test.description)
            << test.control->Name();
        // Qt gives a drop-down list its opening key as its shortcut.
        if (test.shortcut) {
            EXPECT_EQ(accessible->text(QAccessible::Accelerator).toStdString(), test.shortcut) << test.control->Name();
        }
    }
}

// The shown form's window is a dialog named by the form's caption; a form
// without one by its Name.
TEST_F(UserCuesTest, TheWindowIsADialogNamedByTheFormsCaption) {
    form->Name = "OrderForm";
    for (const char* caption : {"Order entry", ""}) {
        form->Caption = caption;
        window.setWindowTitle(vclqt::WindowTitleOf(*form));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Dialog);
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), *caption ? caption : "OrderForm");
    }
}

// While the form is shown, a control's name follows the labels that lead
// to it: a label turned to it, its caption changed, the label turned away or
// gone.
TEST_F(UserCuesTest, ANameFollowsTheLabelThatLeadsToIt) {
    TQueltDataEntry& quantity = Add("Quantity", dtInteger, 0);
    TQueltDataEntry& note = Add("Note", dtString, 40);
    vcl::TLabel* label = Label("Label", "&Amount", &quantity);
    Show();
    auto nameOf = [&](TQueltDataEntry& box) { return Peer(box).KeyTarget().accessibleName().toStdString(); };
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string quantity;
        std::string note;
    };
    vcl::TLabel* second = nullptr;
    // A name is the caption's beginning, however long the caption.
    const std::string longCaption = "&\xc3\x84" + std::string(300000, 'x');
    const Case cases[] = {
        {"shown", [] {}, "Amount", "Note"},
        {"caption", [&] { label->Caption = "&Count"; }, "Count", "Note"},
        {"turned", [&] { label->FocusControl = &note; }, "Quantity", "Count"},
        {"made later", [&] { second = Label("Second", "Pieces", &quantity); }, "Pieces", "Count"},
        {"long", [&] { second->Caption = longCaption; }, "\xc3\x84" + std::string(255, 'x'), "Count"},
        {"gone", [&] { delete label; }, "\xc3\x84" + std::string(255, 'x'), "Note"},
    };
    for (const Case& test : cases) {
        test.change();
        Settle();
        EXPECT_EQ(nameOf(quantity), test.quantity) << test.what;
        EXPECT_EQ(nameOf(note), test.note) << test.what;
    }
}

// The text of a real peer keeps its contrast against the background the
// control asks for, enabled and disabled, in a light and a dark palette.
TEST_F(UserCuesTest, ABoxsTextStandsOutInLightAndDarkPalettes) {
    TQueltDataEntry& box = Add("Box", dtString);
    box.Text = "Ship with care";
    const QPalette before = QApplication::palette();
    QPalette dark;
    for (auto [role, color] : {std::pair{QPalette::Window, QColor(0x30, 0x30, 0x30)},
                               {QPalette::Base, QColor(0x20, 0x20, 0x20)},
                               {QPalette::Button, QColor(0x35, 0x35, 0x35)},
                               {QPalette::Text, QColor(0xee, 0xee, 0xee)},
                               {QPalette::ButtonText, QColor(0xee, 0xee, 0xee)},
                               {QPalette::WindowText, QColor(0xee, 0xee, 0xee)}})
        dark.setColor(role, color);
    for (const QPalette& palette : {before, dark}) {
        QApplication::setPalette(palette);
        for (const bool enabled : {true, false}) {
            box.Enabled = enabled;
            Show();
            window.View().Reconcile();
            const QPalette shown = EditLine(box).palette();
            const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
            const QColor background = shown.color(group, QPalette::Base);
            EXPECT_EQ(background, vclqt::ToQColor(box.Color(), palette)) << enabled;
            EXPECT_GE(vclqt::ContrastRatio(shown.color(group, QPalette::Text), background), vclqt::kLeastTextContrast)
                << enabled << " on " << background.name().toStdString();
        }
    }
    QApplication::setPalette(before);
}

// A shown box takes a new application palette as it comes, its background
// the control's colour in the new palette and every other role the new
// palette's.
TEST_F(UserCuesTest, AShownBoxFollowsANewApplicationPalette) {
    TQueltDataEntry& box = Add("Box", dtString);
    Show();
    const QPalette before = QApplication::palette();
    QPalette changed = before;
    changed.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    changed.setColor(QPalette::Highlight, QColor(0x80, 0x10, 0x10));
    QApplication::setPalette(changed);
    Settle();
    const QPalette shown = EditLine(box).palette();
    EXPECT_EQ(shown.color(QPalette::Active, QPalette::Base), vclqt::ToQColor(box.Color(), changed));
    EXPECT_EQ(shown.color(QPalette::Active, QPalette::Highlight), QColor(0x80, 0x10, 0x10));
    QApplication::setPalette(before);
    Settle();
    EXPECT_EQ(EditLine(box).palette().color(QPalette::Active, QPalette::Highlight),
              before.color(QPalette::Active, QPalette::Highlight));
}

}  // namespace
}  // namespace quelt::testing
