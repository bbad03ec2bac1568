// The current build's number sanitisers, called on a control as the edit-time
// filter calls them, and the step-by-step real trimming they replace.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchmarkTexts.h"
#include "PasteBenchmarks.h"
#include "quelt/QueltDataEntry.h"
#include "current/IntegerPrefixScan.h"
#include "current/RealCeiling.h"
#include "current/RealPrefixScan.h"
#include "vcl/controls/Form.h"
#include "vcl/rtl/Locale.h"

namespace quelt::bench {
namespace {

// A control on a form, showing a text. With "." as the decimal character
// localising changes nothing, so every call trims the same text.
class ControlShowing {
public:
    explicit ControlShowing(const std::string& text) {
        vcl::SetUserDecimalSeparator(".");
        box_->SetTextBuf(text.c_str());
    }
    ~ControlShowing() {
        delete form_;
        vcl::SetUserDecimalSeparator(std::nullopt);
    }
    ControlShowing(const ControlShowing&) = delete;
    ControlShowing& operator=(const ControlShowing&) = delete;

    TQueltDataEntry& operator*() const { return *box_; }

private:
    vcl::TForm* form_ = vcl::New<vcl::TForm>(nullptr);
    TQueltDataEntry* box_ = vcl::New<TQueltDataEntry>(form_);
};

using TextMaker = std::string (*)(std::size_t);

std::size_t LengthOf(const benchmark::State& state) { return static_cast<std::size_t>(state.range(0)); }

void RealSanitiser(benchmark::State& state, TextMaker make) {
    const ControlShowing box(make(LengthOf(state)));
    for (auto _ : state) benchmark::DoNotOptimize((*box).ChangeTextToReal());
}

void IntegerSanitiser(benchmark::State& state, TextMaker make) {
    const ControlShowing box(make(LengthOf(state)));
    for (auto _ : state) benchmark::DoNotOptimize((*box).ChangeTextToInteger());
}

void RealTrimmingStepByStep(benchmark::State& state, TextMaker make) {
    vcl::SetUserDecimalSeparator(".");
    const std::string text = make(LengthOf(state));
    for (auto _ : state) benchmark::DoNotOptimize(LongestAcceptedRealPrefixStepByStep(text, RealCeiling));
    vcl::SetUserDecimalSeparator(std::nullopt);
}

void IntegerTrimmingStepByStep(benchmark::State& state, TextMaker make) {
    const std::string text = make(LengthOf(state));
    for (auto _ : state) benchmark::DoNotOptimize(LongestAcceptedIntegerPrefixStepByStep(text));
}

// A long run of fraction zeros with a digit that rounds past the ceiling:
// every leading part needs a conversion. At the end of the text, the search
// from the longest finds the answer one character down; halfway along, it
// takes about two conversions per halving.
void RealTrimmingAtAHalfway(benchmark::State& state, TextMaker make) {
    vcl::SetUserDecimalSeparator(".");
    const std::string text = make(LengthOf(state));
    for (auto _ : state) benchmark::DoNotOptimize(LongestAcceptedRealPrefix(text, kOneAndAHalf));
    vcl::SetUserDecimalSeparator(std::nullopt);
}

void RealTrimmingAtAHalfwayStepByStep(benchmark::State& state, TextMaker make) {
    vcl::SetUserDecimalSeparator(".");
    const std::string text = make(LengthOf(state));
    for (auto _ : state) benchmark::DoNotOptimize(LongestAcceptedRealPrefixStepByStep(text, kOneAndAHalf));
    vcl::SetUserDecimalSeparator(std::nullopt);
}

BENCHMARK_CAPTURE(RealSanitiser, OneThenZeros, OneThenZeros)->Apply(AllLengths);
BENCHMARK_CAPTURE(RealSanitiser, LongFraction, LongFraction)->Apply(AllLengths);
BENCHMARK_CAPTURE(RealSanitiser, DigitsThenLetter, DigitsThenLetter)->Apply(AllLengths);
BENCHMARK_CAPTURE(RealTrimmingStepByStep, OneThenZeros, OneThenZeros)->Apply(StepByStepLengths);
BENCHMARK_CAPTURE(RealTrimmingStepByStep, DigitsThenLetter, DigitsThenLetter)->Apply(StepByStepLengths);
BENCHMARK_CAPTURE(RealTrimmingAtAHalfway, AtTheEnd, HalfwayAboveOneAndAHalf)->Apply(AllLengths);
BENCHMARK_CAPTURE(RealTrimmingAtAHalfwayStepByStep, AtTheEnd, HalfwayAboveOneAndAHalf)->Apply(StepByStepLengths);
BENCHMARK_CAPTURE(RealTrimmingAtAHalfway, Midway, HalfwayAboveOneAndAHalfThenMore)->Apply(AllLengths);
BENCHMARK_CAPTURE(RealTrimmingAtAHalfwayStepByStep, Midway, HalfwayAboveOneAndAHalfThenMore)->Apply(StepByStepLengths);
// The same near the real ceiling, under the ceiling the control uses.
void RealTrimmingNearTheCeiling(benchmark::State& state, TextMaker make) {
    EnsureUnitRunning();
    vcl::SetUserDecimalSeparator(".");
    const std::string text = make(LengthOf(state));
    for (auto _ : state) benchmark::DoNotOptimize(LongestAcceptedRealPrefix(text, RealCeiling));
    vcl::SetUserDecimalSeparator(std::nullopt);
}

void RealTrimmingNearTheCeilingStepByStep(benchmark::State& state, TextMaker make) {
    EnsureUnitRunning();
    vcl::SetUserDecimalSeparator(".");
    const std::string text = make(LengthOf(state));
    for (auto _ : state) benchmark::DoNotOptimize(LongestAcceptedRealPrefixStepByStep(text, RealCeiling));
    vcl::SetUserDecimalSeparator(std::nullopt);
}

BENCHMARK_CAPTURE(RealTrimmingNearTheCeiling, Midway, HalfwayAboveTheCeilingThenMore)->Apply(AllLengths);
BENCHMARK_CAPTURE(RealTrimmingNearTheCeilingStepByStep, Midway, HalfwayAboveTheCeilingThenMore)
    ->Apply(StepByStepLengths);
BENCHMARK_CAPTURE(IntegerSanitiser, OneThenZeros, OneThenZeros)->Apply(AllLengths);
BENCHMARK_CAPTURE(IntegerSanitiser, DigitsThenLetter, DigitsThenLetter)->Apply(AllLengths);
BENCHMARK_CAPTURE(IntegerSanitiser, ZerosThenNines, ZerosThenNines)->Apply(AllLengths);
BENCHMARK_CAPTURE(IntegerTrimmingStepByStep, ZerosThenNines, ZerosThenNines)->Apply(StepByStepLengths);

}  // namespace
}  // namespace quelt::bench
