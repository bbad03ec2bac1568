// The application object and modal forms in real windows: every way a
// modal show ends gives its result, a form shown modally over another
// blocks the one below from real mouse events, and a form viewed on a plain
// widget keeps the form's size.

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <string>

#include "vcl/controls/ButtonControls.h"
#include "vcl/controls/ComboBox.h"
#include "vclqt/Application.h"
#include "vclqt/playback/InputEvents.h"
#include "vclqt/playback/WidgetInput.h"

namespace quelt::testing {
namespace {

class ApplicationTest : public ::testing::Test {
protected:
    int argc = 1;
    char name[16] = "application";
    char* argv[2] = {name, nullptr};
    vclqt::TApplication application{argc, argv};

    void SetUp() override { application.Initialize(); }

public:
    // A dialog with a box, the default OK button, the Cancel button and
    // buttons that close it with another result: by their ModalResult
    // (Retry) and by a program's write in a handler (Abort).
    struct Dialog {
        vcl::TForm* form;
        vcl::TButton* ok;
        vcl::TButton* cancel;
        vcl::TButton* retry;
        vcl::TButton* abort;
    };

protected:
    vcl::TButton& AddButton(vcl::TForm& form, const std::string& buttonName, int left, vcl::TModalResult result) {
        auto* button = vcl::New<vcl::TButton>(&form);
        button->Name = buttonName;
        button->Parent = &form;
        button->Caption = buttonName;
        button->Left = left;
        button->Top = 40;
        button->ModalResult = result;
        return *button;
    }
    Dialog MakeDialog(const std::string& formName) {
        auto* form = application.CreateForm<vcl::TForm>();
        form->Name = formName;
        form->Caption = formName;
        form->Width = 400;
        form->Height = 80;
        auto* box = vcl::New<vcl::TComboBox>(form);
        box->Name = "Box";
        box->Parent = form;
        Dialog dialog{form, &AddButton(*form, "OK", 0, vcl::mrOk), &AddButton(*form, "Cancel", 80, vcl::mrCancel),
                      &AddButton(*form, "Retry", 160, vcl::mrRetry), &AddButton(*form, "Abort", 240, vcl::mrNone)};
        dialog.ok->Default = true;
        dialog.cancel->Cancel = true;
        dialog.abort->OnClick = [form](vcl::TObject*) { form->ModalResult = vcl::mrAbort; };
        return dialog;
    }

    // A real click through the window system's path, which a modal window
    // blocks for the windows below it.
    static void ClickThroughTheWindow(vclqt::FormWindow& window, vcl::TControl& control) {
        QWidget& widget = window.View().PeerOf(control)->Widget();
        const QPoint at = widget.mapTo(&window, vclqt::playback::ClickPointOf(widget));
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }
};

struct Ending {
    const char* how;
    std::function<void(vclqt::FormWindow&, const ApplicationTest::Dialog&)> end;
    vcl::TModalResult expected;
};

TEST_F(ApplicationTest, EachWayAModalShowEndsGivesItsResult) {
    using Window = vclqt::FormWindow;
    using D = Dialog;
    const Ending endings[] = {
        {"OK clicked", [](Window& w, const D& d) { vclqt::WidgetInput(w.View()).Click(*d.ok); }, vcl::mrOk},
        {"Cancel clicked", [](Window& w, const D& d) { vclqt::WidgetInput(w.View()).Click(*d.cancel); }, vcl::mrCancel},
        {"Enter", [](Window& w, const D& d) { vclqt::WidgetInput(w.View()).Key(*d.form, vcl::DialogKey::Enter); },
         vcl::mrOk},
        {"Escape", [](Window& w, const D& d) { vclqt::WidgetInput(w.View()).Key(*d.form, vcl::DialogKey::Escape); },
         vcl::mrCancel},
        {"a button's ModalResult", [](Window& w, const D& d) { vclqt::WidgetInput(w.View()).Click(*d.retry); },
         vcl::mrRetry},
        {"a handler's ModalResult", [](Window& w, const D& d) { vclqt::WidgetInput(w.View()).Click(*d.abort); },
         vcl::mrAbort},
        {"the window's close", [](Window& w, const D&) { w.windowHandle()->close(); }, vcl::mrCancel},
    };
    const Dialog dialog = MakeDialog("Dialog");
    for (const Ending& ending : endings) {
        bool shown = false;
        application.SetShownHandler([&](vcl::TForm& form, vclqt::FormWindow& window) {
            shown = true;
            EXPECT_EQ(&form, dialog.form);
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
            // The input comes once the dialog waits for it.
            QTimer::singleShot(0, &window, [&ending, &window, &dialog] { ending.end(window, dialog); });
        });
        // The same form shown again starts without the last result.
        EXPECT_EQ(dialog.form->ShowModal(), ending.expected) << ending.how;
        EXPECT_TRUE(shown) << ending.how;
        EXPECT_EQ(application.WindowOf(*dialog.form), nullptr) << ending.how;
        EXPECT_FALSE(dialog.form->ShowingModal()) << ending.how;
    }
}

TEST_F(ApplicationTest, AModalFormBlocksTheOneBelowItUntilItCloses) {
    const Dialog outer = MakeDialog("Outer");
    const Dialog inner = MakeDialog("Inner");
    int outerClicks = 0;
    outer.ok->OnClick = [&](vcl::TObject*) { ++outerClicks; };
    vcl::TModalResult innerResult = vcl::mrNone;
    // Retry on the outer dialog opens the inner one, then clicks the outer
    // OK for real once the inner one has closed.
    outer.retry->ModalResult = vcl::mrNone;
    outer.retry->OnClick = [&](vcl::TObject*) {
        innerResult = inner.form->ShowModal();
        vclqt::FormWindow* below = application.WindowOf(*outer.form);
        QTimer::singleShot(0, below, [&, below] { ClickThroughTheWindow(*below, *outer.ok); });
    };
    application.SetShownHandler([&](vcl::TForm& form, vclqt::FormWindow& window) {
        if (&form == outer.form) {
            QTimer::singleShot(0, &window, [&] { vclqt::WidgetInput(window.View()).Click(*outer.retry); });
            return;
        }
        QTimer::singleShot(0, &window, [&] {
            vclqt::FormWindow& below = *application.WindowOf(*outer.form);
            EXPECT_EQ(QApplication::activeModalWidget(), &window);
            // Clicks on the dialog below reach nothing of it.
            ClickThroughTheWindow(below, *outer.ok);
            ClickThroughTheWindow(below, *outer.cancel);
            EXPECT_EQ(outerClicks, 0);
            EXPECT_EQ(outer.form->ModalResult(), vcl::mrNone);
            // The same click on the dialog on top reaches it.
            ClickThroughTheWindow(window, *inner.ok);
        });
    });
    EXPECT_EQ(outer.form->ShowModal(), vcl::mrOk);
    EXPECT_EQ(innerResult, vcl::mrOk);
    EXPECT_EQ(outerClicks, 1);
}

TEST_F(ApplicationTest, RunShowsTheMainFormUntilItsWindowCloses) {
    const Dialog main = MakeDialog("Main");
    const Dialog other = MakeDialog("Other");
    EXPECT_EQ(application.MainForm(), main.form);
    std::vector<std::string> shown;
    application.SetShownHandler([&](vcl::TForm& form, vclqt::FormWindow& window) {
        shown.push_back(form.Name() + " " + window.windowTitle().toStdString());
        QTimer::singleShot(0, &window, [&window] { window.windowHandle()->close(); });
    });
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(shown, std::vector<std::string>{"Main Main"});
    EXPECT_EQ(other.form->ShowingModal(), false);
}

TEST_F(ApplicationTest, AFormShownModallyCannotBeShownModallyAgainUntilItCloses) {
    const Dialog dialog = MakeDialog("Dialog");
    application.SetShownHandler([&](vcl::TForm& form, vclqt::FormWindow& window) {
        EXPECT_TRUE(form.ShowingModal());
        EXPECT_THROW(form.ShowModal(), vcl::EInvalidOperation);
        QTimer::singleShot(0, &window, [&] { vclqt::WidgetInput(window.View()).Click(*dialog.ok); });
    });
    EXPECT_EQ(dialog.form->ShowModal(), vcl::mrOk);
    EXPECT_FALSE(dialog.form->ShowingModal());
}

TEST(ModalShowTest, ShowModalWithoutAnApplicationIsRefused) {
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    form->Name = "Lonely";
    ASSERT_EQ(vcl::ModalShow(), nullptr);
    EXPECT_THROW(form->ShowModal(), vcl::EInvalidOperation);
}

// A form viewed on a plain widget, which the program shows as a window of
// its own, makes a window of the form's size: the controls beyond the
// form's bounds widen it, nothing else does.
TEST(PlainWidgetViewTest, AFormOnAPlainWidgetKeepsTheFormsSize) {
    struct Case {
        int width, height, buttonLeft, buttonTop;
        QSize expected;
    };
    const Case cases[] = {
        {300, 200, 10, 10, QSize(300, 200)},
        {900, 700, 10, 10, QSize(900, 700)},
        {200, 100, 250, 150, QSize(250 + 75, 150 + 25)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
        form->Width = c.width;
        form->Height = c.height;
        auto* button = vcl::New<vcl::TButton>(form.get());
        button->Parent = form.get();
        button->Left = c.buttonLeft;
        button->Top = c.buttonTop;
        button->Width = 75;
        button->Height = 25;
        QWidget surface;
        vclqt::FormView view(surface);
        view.Bind(form.get());
        surface.show();
        QApplication::processEvents();
        EXPECT_EQ(surface.size(), c.expected) << c.width << "x" << c.height;
        // What Qt does to a window not sized yet: the size of its children.
        surface.adjustSize();
        EXPECT_EQ(surface.size(), c.expected) << c.width << "x" << c.height;
        // The form grows: the window follows while the user has not sized it.
        form->Width = c.expected.width() + 50;
        QApplication::processEvents();
        EXPECT_EQ(surface.width(), c.expected.width() + 50);
        view.Bind(nullptr);
    }
}

}  // namespace
}  // namespace quelt::testing
