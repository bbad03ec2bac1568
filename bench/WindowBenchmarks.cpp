// A corrected keystroke (a letter typed into an integer box, refused and
// put back) through the real widget, from the key event to the repainted
// peer, against the same keystroke through the input model alone, and
// against what Qt alone spends on a keystroke its edit line refuses; and the
// same keystroke on forms of 10 to 5,000 boxes, which must cost what it
// costs on the smallest: only what the keystroke changed is brought up to
// date.
//
// Run with a platform that needs no display:
//   QT_QPA_PLATFORM=offscreen quelt_window_benchmarks

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QIntValidator>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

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

// The same keystroke with the line the host traces for it (its beep) in the
// window's event log, and the event loop's pass that writes the line there
// and paints the box: what a user of `show` waits for after a key. The log
// itself is drawn a little later, once for the lines of many keystrokes.
void CorrectedKeystrokeWithItsTraceLineInTheLog(benchmark::State& state) {
    IntegerBox shown;
    vclqt::FormWindow window;
    window.View().Bind(&shown.Form());
    if (!window.ShowActive()) state.SkipWithError("the window did not become active");
    vclqt::ControlPeer& peer = *window.View().PeerOf(shown.Box());
    QLineEdit& edit = *peer.EditLine();
    for (auto _ : state) {
        QTest::keyClick(&edit, 'a');
        window.Log().Append("beep");
        QApplication::processEvents();
        peer.Widget().repaint();
    }
    if (!shown.Unchanged() || edit.text() != "12") state.SkipWithError("the keystroke was not corrected");
    window.Log().ShowPending();
    // The log keeps the newest lines, at least its number of them.
    const qsizetype kept = window.Log().toPlainText().count("beep");
    const auto iterations = static_cast<qsizetype>(state.iterations());
    if (iterations <= vclqt::EventLog::kKeptLines ? kept != iterations
                                                  : kept < vclqt::EventLog::kKeptLines || kept > iterations)
        state.SkipWithError("the log does not hold a line for each keystroke");
}
BENCHMARK(CorrectedKeystrokeWithItsTraceLineInTheLog);

// The corrected keystroke into the first of `range(0)` integer boxes, the
// others showing texts of their own.
void CorrectedKeystrokeOnAFormOfBoxes(benchmark::State& state) {
    IntegerBox shown;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 1; i < count; ++i) {
        auto* other = vcl::New<TQueltDataEntry>(&shown.Form());
        other->Name = "Other" + std::to_string(i);
        other->DataType = dtInteger;
        other->Text = std::to_string(i);
        other->Left = 160 * (i % 8);
        other->Top = 24 * (i / 8 + 1);
    }
    vclqt::FormWindow window;
    window.View().Bind(&shown.Form());
    if (!window.ShowActive()) state.SkipWithError("the window did not become active");
    QApplication::processEvents();
    vclqt::ControlPeer& peer = *window.View().PeerOf(shown.Box());
    QLineEdit& edit = *peer.EditLine();
    // The keystroke up to the widget's repaint request; the painting is
    // Qt's, and its cost on a form of many siblings is measured on the bare
    // form below.
    for (auto _ : state) QTest::keyClick(&edit, 'a');
    if (!shown.Unchanged() || edit.text() != "12" || edit.cursorPosition() != 2)
        state.SkipWithError("the keystroke was not corrected in the widget");
    state.counters["boxes"] = static_cast<double>(count);
}
BENCHMARK(CorrectedKeystrokeOnAFormOfBoxes)->Arg(10)->Arg(1000)->Arg(5000);

// What Qt spends on its own for a keystroke that a bare edit line refuses
// (its validator takes no letter) and the repaint, in an active window of
// the form window's size with the focus elsewhere, as in the case above: the
// least that any window layer on Qt can cost.
class BareEditLine {
public:
    BareEditLine() {
        elsewhere_.setFocusPolicy(Qt::ClickFocus);
        edit_.setValidator(&digits_);
        edit_.setGeometry(8, 8, 145, 22);
        edit_.setText("12");
        window_.resize(342, 440);
        window_.show();
        window_.activateWindow();
        active_ = QTest::qWaitForWindowActive(&window_);
        elsewhere_.setFocus();
    }
    bool Active() const { return active_; }
    QLineEdit& Edit() { return edit_; }

private:
    QWidget window_;
    QWidget elsewhere_{&window_};
    QLineEdit edit_{&window_};
    QIntValidator digits_;
    bool active_ = false;
};

// `pass` runs the event loop once after each keystroke, as a window does.
void RefusedKeystrokeInABareEditLine(benchmark::State& state, bool pass) {
    BareEditLine bare;
    if (!bare.Active()) state.SkipWithError("the window did not become active");
    QLineEdit& edit = bare.Edit();
    for (auto _ : state) {
        QTest::keyClick(&edit, 'a');
        if (pass) QApplication::processEvents();
        edit.repaint();
    }
    if (edit.text() != "12") state.SkipWithError("the bare edit line took the letter");
}
BENCHMARK_CAPTURE(RefusedKeystrokeInABareEditLine, alone, false);
BENCHMARK_CAPTURE(RefusedKeystrokeInABareEditLine, and_a_pass_of_the_loop, true);

// The same on a bare Qt form of `range(0)` sibling edit lines: what Qt's own
// painting of siblings adds as a form grows, beside which the window layer
// adds nothing that grows.
void RefusedKeystrokeInABareFormOfEditLines(benchmark::State& state) {
    QWidget window;
    QWidget elsewhere(&window);
    elsewhere.setFocusPolicy(Qt::ClickFocus);
    QIntValidator digits;
    const auto count = static_cast<int>(state.range(0));
    std::vector<QLineEdit*> edits;
    for (int i = 0; i < count; ++i) {
        auto* line = new QLineEdit(&window);
        line->setValidator(&digits);
        line->setGeometry(8 + 160 * (i % 8), 8 + 24 * (i / 8), 145, 22);
        line->setText(i == 0 ? "12" : QString::number(i));
        edits.push_back(line);
    }
    window.resize(342, 440);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) state.SkipWithError("the window did not become active");
    elsewhere.setFocus();
    QApplication::processEvents();
    QLineEdit& edit = *edits.front();
    for (auto _ : state) {
        QTest::keyClick(&edit, 'a');
        edit.repaint();
    }
    if (edit.text() != "12") state.SkipWithError("the bare edit line took the letter");
    state.counters["boxes"] = static_cast<double>(count);
}
BENCHMARK(RefusedKeystrokeInABareFormOfEditLines)->Arg(10)->Arg(1000)->Arg(5000);

}  // namespace
}  // namespace quelt::bench

int main(int argc, char** argv) {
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
    return result;
}
