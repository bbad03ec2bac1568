// Showing a form of 10 to 40,000 boxes in a window, against a bare Qt form
// of as many edit lines and combo boxes built here the same way: the processor
// time from the window's making to its first painting, and the heap it holds
// then. Three boxes in four are integer boxes (an edit line), the fourth a
// boolean box (a drop-down list of two items), in rows of eight.
//
// The bare form stops at 20,000 widgets: a window of about 30,000 sibling
// widgets overflows the stack in Qt's painting.
//
// Run with a platform that needs no display:
//   QT_QPA_PLATFORM=offscreen quelt_window_benchmarks --benchmark_filter=Show

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <memory>
#include <string>

#include "quelt/QueltDataEntry.h"
#include "vclqt/FormWindow.h"

namespace quelt::bench {
namespace {

constexpr int kColumns = 8;
constexpr int kColumnWidth = 160;
constexpr int kRowHeight = 24;
constexpr int kListEvery = 4;

QRect PlaceOf(int i) { return QRect(8 + kColumnWidth * (i % kColumns), 8 + kRowHeight * (i / kColumns), 145, 22); }
bool IsList(int i) { return i % kListEvery == kListEvery - 1; }

double HeapBytes() {
    const struct mallinfo2 heap = ::mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

// The clock runs from the window's making to its first painting (what a
// window costs to take down is not part of showing it), and counts the
// processor time of this thread: on a shared, loaded machine the wall clock
// measures the neighbours.
class ShowClock {
public:
    ShowClock() : start_(Now()) {}
    double Seconds() const { return Now() - start_; }

private:
    static double Now() {
        timespec now{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }
    double start_;
};

void Report(benchmark::State& state, int count, double heapBytes) {
    state.counters["boxes"] = count;
    state.counters["heap_KiB_per_box"] = heapBytes / 1024.0 / count;
}

void ShowAFormOfBoxes(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    vcl::TForm* form = vcl::New<vcl::TForm>(nullptr);
    form->Name = "Many";
    for (int i = 0; i < count; ++i) {
        auto* box = vcl::New<TQueltDataEntry>(form);
        box->Name = "Box" + std::to_string(i);
        box->DataType = IsList(i) ? dtBoolean : dtInteger;
        if (!IsList(i)) box->Text = std::to_string(i);
        const QRect place = PlaceOf(i);
        box->Left = place.left();
        box->Top = place.top();
        box->Width = place.width();
    }
    double heap = 0;
    bool active = true;
    for (auto _ : state) {
        const double before = HeapBytes();
        const ShowClock clock;
        auto window = std::make_unique<vclqt::FormWindow>();
        window->View().Bind(form);
        active = window->ShowActive() && active;
        QApplication::processEvents();
        state.SetIterationTime(clock.Seconds());
        heap = HeapBytes() - before;
    }
    delete form;
    if (!active) state.SkipWithError("the window did not become active");
    Report(state, count, heap);
}
// Every size shows the same number of times, so that each figure is the
// same mix of a first showing, which pays for fresh memory, and later ones.
constexpr int kShowings = 3;
BENCHMARK(ShowAFormOfBoxes)->Arg(10)->Arg(1000)->Arg(10000)->Arg(20000)->Arg(40000)->Iterations(kShowings)
    ->UseManualTime()->Unit(benchmark::kMillisecond);

void ShowABareFormOfEditLines(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    double heap = 0;
    for (auto _ : state) {
        const double before = HeapBytes();
        const ShowClock clock;
        auto window = std::make_unique<QWidget>();
        for (int i = 0; i < count; ++i) {
            QWidget* widget = nullptr;
            if (IsList(i)) {
                auto* list = new QComboBox(window.get());
                list->addItems({"False", "True"});
                widget = list;
            } else {
                widget = new QLineEdit(QString::number(i), window.get());
            }
            widget->setGeometry(PlaceOf(i));
        }
        window->resize(1024, 700);
        window->show();
        window->activateWindow();
        QApplication::processEvents();
        state.SetIterationTime(clock.Seconds());
        heap = HeapBytes() - before;
    }
    Report(state, count, heap);
}
BENCHMARK(ShowABareFormOfEditLines)->Arg(10)->Arg(1000)->Arg(10000)->Arg(20000)->Iterations(kShowings)
    ->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelt::bench
