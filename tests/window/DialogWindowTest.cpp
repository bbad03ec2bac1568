// The standard controls beside the box in a real window: their peers, and
// the dialog's rules where the box meets the buttons, driven by real mouse
// and key events on the widgets.

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "WindowFixture.h"
#include "vcl/controls/ButtonControls.h"
#include "vcl/controls/Containers.h"
#include "vcl/controls/Label.h"
#include "vclqt/playback/InputEvents.h"

namespace quelt::testing {
namespace {

// Adds the standard controls to the form, window and recorder of WindowFixture. Members are public
// because the actions in kActings are lambdas outside the class that reach into the running test.
class DialogWindowTest : public WindowFixture {
public:
    template <class Control>
    Control& AddControl(const std::string& name, vcl::TWinControl* parent, int left, int top) {
        // The form is handed over at creation even when the control sits in another container: the
        // parent, set below, decides only where it is shown.
        auto* control = vcl::New<Control>(form);
        control->Name = name;
        control->Parent = parent ? parent : form;
        control->Left = left;
        control->Top = top;
        // Events of a control count in the tests only once the recorder watches it.
        recorder.Watch(*control);
        return *control;
    }

    // An integer box that takes 1 to 99, the default OK button and the
    // Cancel button, each closing the form with its result.
    void AddOrder() {
        // Min and Max are paired with CheckMin and CheckMax, so leaving the box with 150 typed
        // turns it into 99.
        quantity = &Add("Qty", dtInteger, 0);
        quantity->Min = 1;
        quantity->Max = 99;
        quantity->CheckMin = true;
        quantity->CheckMax = true;
        ok = &AddControl<vcl::TButton>("OK", nullptr, 0, 40);
        ok->Caption = "&OK";
        ok->Default = true;
        ok->ModalResult = vcl::mrOk;
        cancel = &AddControl<vcl::TButton>("Cancel", nullptr, 90, 40);
        cancel->Caption = "Cancel";
        cancel->Cancel = true;
        cancel->ModalResult = vcl::mrCancel;
    }

    QWidget& WidgetOf(const vcl::TControl& control) {
        // Needs a control that has a peer in the window's view; the tests call this after Show().
        vclqt::ControlPeer* peer = window.View().PeerOf(control);
        EXPECT_NE(peer, nullptr) << control.Name();
        return peer->Widget();
    }
    void ClickOn(const vcl::TControl& control) {
        QWidget& widget = WidgetOf(control);
        // The event goes to the Qt widget, not to the control, so focus changes and checks run as
        // they would for a user. Settle() follows before the caller looks at results.
        QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, vclqt::playback::ClickPointOf(widget));
        Settle();
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Keys go to whichever widget has the focus at that moment, so a test must focus something
        // first, usually through TypeInto.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        Settle();
    }
    // The box focused by the user, holding what was typed over its text.
    void TypeInto(TQueltDataEntry& box, const char* typed) {
        QLineEdit& edit = EditLine(box);
        edit.setFocus(Qt::MouseFocusReason);
        // Ctrl+A selects the old text, so the first typed character replaces it.
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&edit, typed);
        Settle();
        // Entering and typing leave events of their own. Dropping them lets a test count only what
        // its next action causes.
        recorder.Clear();
    }

    TQueltDataEntry* quantity = nullptr;
    vcl::TButton* ok = nullptr;
    vcl::TButton* cancel = nullptr;
};

// How the user acts on the dialog, and on which button that acts.
struct Acting {
    const char* name;
    // Takes the test as an argument because the table is built before any test object exists.
    std::function<void(DialogWindowTest&)> act;
    // The control's Name, from which the tests build the recorded line, such as "OK.OnClick".
    const char* button;
    // A Cancel button acts without taking the focus: nothing blocks it.
    bool checksTheBoxFirst;
};

// Runs each rule below once for every row of kActings.
class DialogRules : public DialogWindowTest, public ::testing::WithParamInterface<Acting> {};

// Alt+O works through the ampersand in "&OK", Return through the Default flag and Escape through
// the Cancel flag, so mouse, accelerator and dialog keys must all obey the same rule.
const Acting kActings[] = {
    {"ClickOnOK", [](DialogWindowTest& t) { t.ClickOn(*t.ok); }, "OK", true},
    {"Enter", [](DialogWindowTest& t) { t.Press(Qt::Key_Return); }, "OK", true},
    {"AltO", [](DialogWindowTest& t) { t.Press(Qt::Key_O, Qt::AltModifier); }, "OK", true},
    {"ClickOnCancel", [](DialogWindowTest& t) { t.ClickOn(*t.cancel); }, "Cancel", false},
    {"Escape", [](DialogWindowTest& t) { t.Press(Qt::Key_Escape); }, "Cancel", false},
};

TEST_P(DialogRules, AnUnfinishedNumberBlocksAllButCancel) {
    AddOrder();
    Show();
    int closings = 0;
    window.View().SetClosedHandler([&](vcl::TModalResult) { ++closings; });
    // A lone minus sign is a legal beginning of an integer but not a number, so the box accepts
    // the typing and objects only when it is left.
    TypeInto(*quantity, "-");

    GetParam().act(*this);
    const std::string clicked = std::string(GetParam().button) + ".OnClick";
    // With the exit refused, the button never gets its click, so no modal result is set and the
    // form stays open. The single beep shows that the check ran exactly once.
    if (GetParam().checksTheBoxFirst) {
        EXPECT_EQ(Count(clicked), 0);
        EXPECT_EQ(Count("beep"), 1);
        EXPECT_EQ(form->ModalResult, vcl::mrNone);
        EXPECT_EQ(closings, 0);
    } else {
        EXPECT_EQ(Count(clicked), 1);
        // Cancel must not even start leaving the box: no exit event, and the unfinished text is
        // still there after the form has closed.
        EXPECT_EQ(Count("Qty.OnExit"), 0);
        EXPECT_EQ(quantity->Text(), "-");
        EXPECT_EQ(form->ModalResult, vcl::mrCancel);
        EXPECT_EQ(closings, 1);
    }
    // The focus stays on the box: kept by its check, or never asked for.
    EXPECT_EQ(form->ActiveControl(), quantity);
    EXPECT_TRUE(HasKeyboardFocus(*quantity));
}

TEST_P(DialogRules, ABoundIsAppliedBeforeTheButtonActs) {
    AddOrder();
    Show();
    // 150 is a complete number out of range. Unlike "-", it is corrected on exit rather than
    // refused, so the button still acts.
    TypeInto(*quantity, "150");

    GetParam().act(*this);
    const std::string clicked = std::string(GetParam().button) + ".OnClick";
    EXPECT_EQ(Count(clicked), 1);
    if (GetParam().checksTheBoxFirst) {
        EXPECT_EQ(quantity->Text(), "99");
        EXPECT_EQ(form->ModalResult, vcl::mrOk);
        EXPECT_EQ(form->ActiveControl(), ok);
        // The box's exit (with its correction) comes before the click.
        const auto exited = std::find(recorder.lines.begin(), recorder.lines.end(), "Qty.OnExit");
        // A missing exit line makes the first search return end(), which is not less than anything
        // in the list, so absence fails here too.
        EXPECT_LT(exited, std::find(recorder.lines.begin(), recorder.lines.end(), clicked));
    } else {
        // Cancel leaves the box unvisited by its exit check, so the number out of range stays as
        // typed.
        EXPECT_EQ(quantity->Text(), "150");
        EXPECT_EQ(form->ModalResult, vcl::mrCancel);
        EXPECT_EQ(form->ActiveControl(), quantity);
    }
}

// The row's name becomes the end of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Window, DialogRules, ::testing::ValuesIn(kActings),
                         [](const ::testing::TestParamInfo<Acting>& acting) { return std::string(acting.param.name); });

TEST_F(DialogWindowTest, AClickOnACheckBoxTurnsItOverOnlyWhenTheFocusArrives) {
    quantity = &Add("Qty", dtInteger, 0);
    auto& paid = AddControl<vcl::TCheckBox>("Paid", nullptr, 0, 40);
    paid.Caption = "&Paid";
    Show();
    // The Qt check box turns itself over on a click. It is compared with the control below because
    // the two states must stay equal even when the click is refused.
    auto* shown = qobject_cast<QCheckBox*>(&WidgetOf(paid));
    ASSERT_NE(shown, nullptr);
    TypeInto(*quantity, "-");

    ClickOn(paid);
    EXPECT_FALSE(paid.GetChecked());
    EXPECT_FALSE(shown->isChecked());
    EXPECT_EQ(Count("Paid.OnClick"), 0);

    // A finished number lets the focus move, and the same click now counts. One OnClick is
    // expected, not two: the refused click must not be made up for later.
    TypeInto(*quantity, "5");
    ClickOn(paid);
    EXPECT_TRUE(paid.GetChecked());
    EXPECT_TRUE(shown->isChecked());
    EXPECT_EQ(Count("Paid.OnClick"), 1);
    EXPECT_EQ(form->ActiveControl(), &paid);
}

TEST_F(DialogWindowTest, ALabelsAcceleratorMovesTheFocusWithTheBoxsExitChecks) {
    quantity = &Add("Qty", dtInteger, 0);
    TQueltDataEntry& price = Add("Price", dtInteger, 30);
    auto& label = AddControl<vcl::TLabel>("QtyLabel", nullptr, 0, 60);
    label.Caption = "&Quantity";
    label.FocusControl = quantity;
    Show();
    // The cursor is in Price, whose unfinished number must hold the focus although the accelerator
    // belongs to the label of another box.
    TypeInto(price, "-");

    Press(Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(form->ActiveControl(), &price);
    EXPECT_TRUE(HasKeyboardFocus(price));
    EXPECT_EQ(Count("Qty.OnEnter"), 0);

    TypeInto(price, "4");
    Press(Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(form->ActiveControl(), quantity);
    EXPECT_TRUE(HasKeyboardFocus(*quantity));
    // The whole list is compared: leaving comes before entering, and nothing else is recorded,
    // since TypeInto emptied the list beforehand.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"Price.OnExit", "Qty.OnEnter"}));
    // The label names its box for assistive tools.
    auto* shown = qobject_cast<QLabel*>(&WidgetOf(label));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->buddy(), &Peer(*quantity).KeyTarget());
}

// The label's text carries its accelerator in Qt's own mark too, in a
// comment, where Qt reads the shortcut of the label's buddy from.
TEST_F(DialogWindowTest, ALabelUnderlinesItsAcceleratorAlone) {
    struct Shown {
        const char* caption;
        const char* comment;
        const char* markup;
    };
    const Shown cases[] = {
        {"&Quantity", "<!--&Q-->", "<u>Q</u>uantity"},
        {"Paid && sent", "", "Paid &amp; sent"},
        {"A&&B&c&d", "<!--&c-->", "A&amp;B<u>c</u>d"},
        {"<b>&x\"", "<!--&x-->", "&lt;b&gt;<u>x</u>&quot;"},
        {"&\xc3\x84rger", "<!--&\xc3\x84-->", "<u>\xc3\x84</u>rger"},
        {"Two  spaces&", "", "Two  spaces"},
    };
    auto& label = AddControl<vcl::TLabel>("Caption", nullptr, 0, 0);
    Show();
    for (const Shown& shown : cases) {
        label.Caption = shown.caption;
        auto* widget = qobject_cast<QLabel*>(&WidgetOf(label));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->text(), QString::fromUtf8(std::string(shown.comment) + "<span style=\"white-space:pre\">" +
                                                    shown.markup + "</span>"))
            << shown.caption;
    }
}

// Lines of 300 characters (every other one of 10 when `mixed`), words of
// eight, the first letter the accelerator.
std::string LongCaption(int lines, bool mixed) {
    std::string caption = "&";
    for (int line = 0; line < lines; ++line) {
        if (line > 0) caption += '\n';
        const int length = mixed && line % 2 == 1 ? 10 : 300;
        for (int i = 0; i < length; ++i) caption += i % 9 == 8 ? ' ' : static_cast<char>('a' + (i + line) % 26);
    }
    return caption;
}

// The picture of `shown` with the whole of `caption` (plain letters after
// one accelerator) in a label of the same place, font and alignment.
QImage PictureOfTheWhole(const QLabel& shown, const std::string& caption) {
    QLabel whole(shown.parentWidget());
    whole.setTextFormat(Qt::RichText);
    whole.setGeometry(shown.geometry());
    whole.setAlignment(shown.alignment());
    whole.setText(QString::fromStdString("<span style=\"white-space:pre\"><u>" + caption.substr(1, 1) + "</u>" +
                                         caption.substr(2) + "</span>"));
    return whole.grab().toImage();
}

// Qt lays out all of a caption it is given, seen or not, at a cost that
// grows with its length; a label or a panel is given only what of its
// caption its bounds can show, and shows the same picture as with the
// whole caption.
TEST_F(DialogWindowTest, ALabelShowsOfALongCaptionWhatFitsAsTheWholeWouldShowIt) {
    struct Case {
        vcl::TAlignment alignment;
        int lines;
        bool mixed;
    };
    const Case cases[] = {{vcl::taLeftJustify, 1, false},  {vcl::taLeftJustify, 40, false},
                          {vcl::taRightJustify, 40, false}, {vcl::taRightJustify, 40, true},
                          {vcl::taCenter, 40, true},        {vcl::taCenter, 3, false}};
    auto& label = AddControl<vcl::TLabel>("Note", nullptr, 0, 0);
    label.Width = 120;
    label.Height = 50;
    auto& panel = AddControl<vcl::TPanel>("Board", nullptr, 0, 100);
    panel.Width = 150;
    panel.Height = 60;
    Show();
    auto* shown = qobject_cast<QLabel*>(&WidgetOf(label));
    auto* panelCaption = WidgetOf(panel).findChild<QLabel*>();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(panelCaption, nullptr);
    for (const Case& c : cases) {
        const std::string caption = LongCaption(c.lines, c.mixed);
        label.Alignment = c.alignment;
        label.Caption = caption;
        panel.Caption = caption;
        const std::string what = "alignment " + std::to_string(c.alignment) + ", lines " + std::to_string(c.lines) +
                                 (c.mixed ? ", mixed" : "");
        EXPECT_LT(shown->text().size(), 3000) << what;
        EXPECT_EQ(shown->grab().toImage(), PictureOfTheWhole(*shown, caption)) << what;
        EXPECT_LT(panelCaption->text().size(), 3000) << what;
        EXPECT_EQ(panelCaption->grab().toImage(), PictureOfTheWhole(*panelCaption, caption)) << what;
    }
    // Wider bounds show more of it.
    const qsizetype narrow = shown->text().size();
    label.Width = 600;
    EXPECT_GT(shown->text().size(), narrow);
    EXPECT_EQ(shown->grab().toImage(), PictureOfTheWhole(*shown, label.Caption()));
}

TEST_F(DialogWindowTest, AContainerHoldsItsChildrensWidgets) {
    auto& group = AddControl<vcl::TGroupBox>("Group", nullptr, 10, 10);
    group.Caption = "&Order";
    auto& panel = AddControl<vcl::TPanel>("Panel", &group, 5, 60);
    TQueltDataEntry& box = Add("Box", dtInteger, 20);
    // Add places the box on the form, so it is moved into the group before anything is shown.
    box.Parent = &group;
    box.Left = 7;
    auto& paid = AddControl<vcl::TCheckBox>("Paid", &panel, 3, 4);
    Show();

    QWidget& groupWidget = WidgetOf(group);
    ASSERT_NE(qobject_cast<QGroupBox*>(&groupWidget), nullptr);
    EXPECT_EQ(qobject_cast<QGroupBox*>(&groupWidget)->title(), "&Order");
    EXPECT_EQ(Peer(box).Widget().parentWidget(), &groupWidget);
    // Left and Top count from the parent, so (7, 20) holds within the group, not within the form.
    EXPECT_EQ(Peer(box).Widget().pos(), QPoint(7, 20));
    EXPECT_EQ(WidgetOf(paid).parentWidget(), &WidgetOf(panel));

    group.Enabled = false;
    // The check box sits two levels down, in the panel inside the group, so the state has to pass
    // through both containers.
    EXPECT_FALSE(WidgetOf(paid).isEnabled());
    group.Enabled = true;
    EXPECT_TRUE(WidgetOf(paid).isEnabled());
    group.Visible = false;
    EXPECT_FALSE(Peer(box).Widget().isVisible());
    group.Visible = true;
    EXPECT_TRUE(Peer(box).Widget().isVisible());

    // Moved out of the group, the box's widget goes with it.
    box.Parent = form;
    EXPECT_FALSE(groupWidget.isAncestorOf(&Peer(box).Widget()));
    EXPECT_TRUE(window.View().Surface().isAncestorOf(&Peer(box).Widget()));
    // Qt hides a widget when it is given another parent, so it has to be shown again after the
    // move.
    EXPECT_TRUE(Peer(box).Widget().isVisible());
}

TEST_F(DialogWindowTest, TheDefaultButtonLooksItButQtNeverClicksIt) {
    AddOrder();
    Show();
    auto* shown = qobject_cast<QPushButton*>(&WidgetOf(*ok));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isDefault());
    // An auto-default button would react to Enter by Qt's own rule in a dialog; the flag stays off
    // so that the form's rule decides alone.
    EXPECT_FALSE(shown->autoDefault());
    ok->Default = false;
    EXPECT_FALSE(shown->isDefault());
    // Enter on the focused Cancel button clicks that one, not the default.
    ok->Default = true;
    TypeInto(*quantity, "5");
    // The first Tab goes from the box to OK, the second to Cancel. The 5 is a valid number, so the
    // box lets the focus go.
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    ASSERT_EQ(form->ActiveControl(), cancel);
    // Drops the events of the tabbing, so that the counts below belong to Return alone.
    recorder.Clear();
    Press(Qt::Key_Return);
    EXPECT_EQ(Count("Cancel.OnClick"), 1);
    EXPECT_EQ(Count("OK.OnClick"), 0);
    EXPECT_EQ(form->ModalResult, vcl::mrCancel);
}

}  // namespace
}  // namespace quelt::testing
