// A corrected keystroke (a letter typed into an integer box, refused and
// put back) through the real widget, from the key event to the repainted
// peer, against the same keystroke through the input model alone, and
// against what Qt alone spends on a keystroke its edit line refuses.
//
// Run with a platform that needs no display:
//   QT_QPA_PLATFORM=offscreen quelt_window_benchmarks

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QIntValidator>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "quelt/QueltDataEntry.h"
#include "vcl/controls/UserInput.h"
#include "vclqt/FormWindow.h"

namespace quelt::bench {
namespace {

// An integer box showing "12" with the caret at its end: a typed letter is
// refused and the box is as before, so every iteration does the same work.
class IntegerBox {
public:
    IntegerBox() {
        box_->Name = "Quantity";
        box_->DataType = dtInteger;
        box_->Text = "12";
        box_->SelStart = 2;
    }
    ~IntegerBox() { delete form_; }
    IntegerBox(const IntegerBox&) = delete;
    IntegerBox& operator=(const IntegerBox&) = delete;

    vcl::TForm& Form() { return *form_; }
    TQueltDataEntry& Box() { return *box_; }
    bool Unchanged() const { return box_->Text() == "12" && box_->SelStart() == 2; }

private:
    vcl::TForm* form_ = vcl::New<vcl::TForm>(nullptr);
    TQueltDataEntry* box_ = vcl::New<TQueltDataEntry>(form_);
};

void CorrectedKeystrokeThroughTheInputModel(benchmark::State& state) {
    IntegerBox shown;
    for (auto _ : state) vcl::UserInput::Type(shown.Box(), "a");
    if (!shown.Unchanged()) state.SkipWithError("the keystroke was not corrected");
}
BENCHMARK(CorrectedKeystrokeThroughTheInputModel);

void CorrectedKeystrokeThroughTheWidget(benchmark::State& state) {
    IntegerBox shown;
    vclqt::FormWindow window;
    window.View().Bind(&shown.Form());
    if (!window.ShowActive()) state.SkipWithError("the window did not become active");
    vclqt::ControlPeer& peer = *window.View().PeerOf(shown.Box());
    QLineEdit& edit = *peer.EditLine();
    for (auto _ : state) {
        QTest::keyClick(&edit, 'a');
        peer.Widget().repaint();
    }
    if (!shown.Unchanged() || edit.text() != "12" || edit.cursorPosition() != 2)
        state.SkipWithError("the keystroke was not corrected in the widget");
}
BENCHMARK(CorrectedKeystrokeThroughTheWidget);

// What Qt spends on its own for a keystroke that a bare edit line refuses
// (its validator takes no letter) and the repaint, in an active window of
// the form window's size with the focus elsewhere, as in the case above: the
// least that any window layer on Qt can cost.
void RefusedKeystrokeInABareEditLine(benchmark::State& state) {
    QWidget window;
    QWidget elsewhere(&window);
    elsewhere.setFocusPolicy(Qt::ClickFocus);
    QLineEdit edit(&window);
    QIntValidator digits;
    edit.setValidator(&digits);
    edit.setGeometry(8, 8, 145, 22);
    edit.setText("12");
    window.resize(342, 440);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) state.SkipWithError("the window did not become active");
    elsewhere.setFocus();
    for (auto _ : state) {
        QTest::keyClick(&edit, 'a');
        edit.repaint();
    }
    if (edit.text() != "12") state.SkipWithError("the bare edit line took the letter");
}
BENCHMARK(RefusedKeystrokeInABareEditLine);

}  // namespace
}  // namespace quelt::bench

int main(int argc, char** argv) {
    quelt::QueltDataEntryStartup();
    int result = 0;
    {
        QApplication application(argc, argv);
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
            result = 1;
        } else {
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
        }
    }
    quelt::QueltDataEntryShutdown();
    return result;
}
