// The designer on large forms, as a user drives it: opening a form of 1,000
// or 10,000 integer boxes (rows of eight, as Qt Designer's baseline of as many
// line edits), moving one control by an arrow key and undoing that, moving
// 1,000 selected controls by an arrow key, and selecting all. Each time runs
// from the user's key (or the open) until the events it caused are handled
// and the window painted, and counts the processor time of this thread: on
// a shared, loaded machine the wall clock measures the neighbours. Each
// figure also says how many times the whole form's text was written.
//
// Run with a platform that needs no display:
//   QT_QPA_PLATFORM=offscreen quelt_designer_benchmarks

#include <benchmark/benchmark.h>
#include <time.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

#include "MainWindow.h"

namespace formdesigner::bench {
// One designer window for all benchmarks, the package installed; it goes
// before the application does.
std::unique_ptr<MainWindow> window;

namespace {

constexpr int kColumns = 8;
constexpr int kColumnWidth = 160;
constexpr int kRowHeight = 24;
constexpr int kSelectedForMove = 1000;

double ThreadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Answers every question so that nothing waits for a hand: unsaved changes
// are dropped, a refusal is printed.
class Unattended final : public UserPrompts {
public:
    void Inform(QWidget*, const QString&, const QString& message) override {
        std::fprintf(stderr, "designer told: %s\n", message.toUtf8().constData());
    }
    UnsavedChoice AskUnsaved(QWidget*, const QString&) override { return UnsavedChoice::Discard; }
};

// A form file of `count` integer boxes named Box0, Box1, ... in rows of
// eight, written once per count.
std::string FormOfBoxes(int count) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("designer-bench-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(count) + ".qfm"))
            .string();
    if (std::filesystem::exists(path)) return path;
    std::ofstream file(path);
    const int rows = (count + kColumns - 1) / kColumns;
    file << "object Many: TForm\n  Left = 0\n  Top = 0\n  Width = " << 16 + kColumns * kColumnWidth
         << "\n  Height = " << 16 + rows * kRowHeight << "\n  Caption = 'Many'\n";
    for (int i = 0; i < count; ++i)
        file << "  object Box" << i << ": TQueltDataEntry\n    Left = " << 8 + kColumnWidth * (i % kColumns)
             << "\n    Top = " << 8 + kRowHeight * (i / kColumns)
             << "\n    Width = 145\n    Height = 22\n    TabOrder = " << i << "\n    Text = '" << i
             << "'\n    DataType = dtInteger\n  end\n";
    file << "end\n";
    return path;
}

MainWindow& Window() {
    static Unattended prompts;
    if (!window) {
        window = std::make_unique<MainWindow>(prompts);
        window->show();
        if (!window->InstallPackage(PACKAGE)) std::fprintf(stderr, "the package did not install\n");
        QApplication::processEvents();
    }
    return *window;
}

// The number of boxes of the form the window shows; none for another form.
int shownCount = -1;

// The window shows the form of `count` boxes, opened anew only when another
// count was open.
void ShowForm(int count) {
    int& shown = shownCount;
    if (shown == count) return;
    Window().OpenFormFile(FormOfBoxes(count));
    QApplication::processEvents();
    shown = count;
}

vcl::TControl& Box(int i) {
    return dynamic_cast<vcl::TControl&>(*Window().Document().Form().FindComponent("Box" + std::to_string(i)));
}

double WallSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Times what the hand does until the window has handled and painted it; the
// wall clock too, as a counter, to set beside a baseline timed by hand.
template <class Act>
void Timed(benchmark::State& state, Act&& act) {
    const double start = ThreadSeconds();
    const double wallStart = WallSeconds();
    act();
    QApplication::processEvents();
    state.SetIterationTime(ThreadSeconds() - start);
    state.counters["wall_ms"] += (WallSeconds() - wallStart) * 1e3;
}

void Report(benchmark::State& state, std::uint64_t textsBefore) {
    state.counters["controls"] = static_cast<double>(state.range(0));
    state.counters["wall_ms"] = benchmark::Counter(state.counters["wall_ms"], benchmark::Counter::kAvgIterations);
    state.counters["texts_written_per_iteration"] =
        static_cast<double>(Window().Document().FormTextsWritten() - textsBefore) / static_cast<double>(state.iterations());
}

void ArrowKey(Qt::Key key) { QTest::keyClick(&Window().Surface().Overlay(), key, Qt::AltModifier); }

void OpenAForm(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const std::string path = FormOfBoxes(count);
    const std::uint64_t texts = Window().Document().FormTextsWritten();
    for (auto _ : state) {
        Window().NewForm();
        QApplication::processEvents();
        Timed(state, [&] { Window().OpenFormFile(path); });
        if (Window().Document().Form().Components().size() != static_cast<std::size_t>(count)) state.SkipWithError("the form did not open");
    }
    Report(state, texts);
    Window().NewForm();
    QApplication::processEvents();
    shownCount = -1;
}

void MoveOneControlByAnArrowKey(benchmark::State& state) {
    ShowForm(static_cast<int>(state.range(0)));
    Window().Document().Select(&Box(1));
    QApplication::processEvents();
    const std::uint64_t texts = Window().Document().FormTextsWritten();
    const std::int32_t left = Box(1).Left();
    for (auto _ : state) Timed(state, [&] { ArrowKey(Qt::Key_Right); });
    if (Box(1).Left() != left + static_cast<std::int32_t>(state.iterations())) state.SkipWithError("the control did not move");
    Report(state, texts);
}

void UndoAMoveOfOneControl(benchmark::State& state) {
    ShowForm(static_cast<int>(state.range(0)));
    Window().Document().Select(&Box(1));
    QApplication::processEvents();
    const std::uint64_t texts = Window().Document().FormTextsWritten();
    const std::int32_t top = Box(1).Top();
    for (auto _ : state) {
        ArrowKey(Qt::Key_Down);
        QApplication::processEvents();
        Timed(state, [&] { QTest::keyClick(&Window(), Qt::Key_Z, Qt::ControlModifier); });
    }
    if (Box(1).Top() != top) state.SkipWithError("the move was not undone");
    Report(state, texts);
}

void MoveThousandSelectedControlsByAnArrowKey(benchmark::State& state) {
    ShowForm(static_cast<int>(state.range(0)));
    std::vector<vcl::TComponent*> selected;
    for (int i = 0; i < kSelectedForMove; ++i) selected.push_back(&Box(i));
    Window().Document().Select(selected);
    QApplication::processEvents();
    const std::uint64_t texts = Window().Document().FormTextsWritten();
    const std::int32_t left = Box(kSelectedForMove - 1).Left();
    for (auto _ : state) Timed(state, [&] { ArrowKey(Qt::Key_Right); });
    if (Box(kSelectedForMove - 1).Left() != left + static_cast<std::int32_t>(state.iterations()))
        state.SkipWithError("the controls did not move");
    Report(state, texts);
}

void SelectAll(benchmark::State& state) {
    ShowForm(static_cast<int>(state.range(0)));
    const std::uint64_t texts = Window().Document().FormTextsWritten();
    for (auto _ : state) {
        Window().Document().Select(&Box(1));
        QApplication::processEvents();
        // The command the menu and Ctrl+A run.
        Timed(state, [&] { Window().Surface().Commands().SelectAll(); });
    }
    if (Window().Document().Selected().Members().size() != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("not every control was selected");
    Report(state, texts);
}

void Counts(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(OpenAForm)->Apply(Counts)->Iterations(2);
BENCHMARK(MoveOneControlByAnArrowKey)->Apply(Counts)->Iterations(10);
BENCHMARK(UndoAMoveOfOneControl)->Apply(Counts)->Iterations(10);
BENCHMARK(MoveThousandSelectedControlsByAnArrowKey)->Apply(Counts)->Iterations(4);
BENCHMARK(SelectAll)->Apply(Counts)->Iterations(4);

}  // namespace
}  // namespace formdesigner::bench

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    formdesigner::bench::window.reset();
    return 0;
}
