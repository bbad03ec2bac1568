// The legacy build's number validators, and the pass-by-pass trimming they
// replace.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchmarkTexts.h"
#include "legacy/NumberValidators.h"

namespace quelt::bench {
namespace {

// Each benchmark makes its text once, before the timed loop, and then times a single validator on
// it. A validator and its StepByStep counterpart get the same text maker, so their times can be
// compared wherever their two sets of lengths overlap.
constexpr char kDecimalChar = '.';

using TextMaker = std::string (*)(std::size_t);

// Reads the first argument of the run, so each registration needs an Apply that supplies one.
std::size_t LengthOf(const benchmark::State& state) { return static_cast<std::size_t>(state.range(0)); }

// The validator's type is deduced, so its return type need not be named here.
template <class IntegerTrimming>
void Integer(benchmark::State& state, IntegerTrimming trim, TextMaker make) {
    const std::string text = make(LengthOf(state));
    // Without DoNotOptimize the compiler could drop a call whose result is unused.
    for (auto _ : state) benchmark::DoNotOptimize(trim(text));
}

template <class RealTrimming>
void Real(benchmark::State& state, RealTrimming trim, TextMaker make) {
    const std::string text = make(LengthOf(state));
    for (auto _ : state) benchmark::DoNotOptimize(trim(text, kDecimalChar));
}

std::string Digits(std::size_t length) { return TextOfLength("", "1234567890", length); }

// The first Digits is only the label in the reported name, Integer/Digits/<length>; the last is
// the function that makes the text.
BENCHMARK_CAPTURE(Integer, Digits, legacy::LongestAcceptedInteger, Digits)->Apply(AllLengths);
BENCHMARK_CAPTURE(Integer, DigitsStepByStep, legacy::LongestAcceptedIntegerStepByStep, Digits)
    ->Apply(StepByStepLengths);
BENCHMARK_CAPTURE(Real, OneThenLongExponent, legacy::LongestAcceptedReal, OneThenLongExponent)->Apply(AllLengths);
BENCHMARK_CAPTURE(Real, OneThenLongExponentStepByStep, legacy::LongestAcceptedRealStepByStep, OneThenLongExponent)
    ->Apply(StepByStepLengths);
BENCHMARK_CAPTURE(Real, LongFraction, legacy::LongestAcceptedReal, LongFraction)->Apply(AllLengths);
BENCHMARK_CAPTURE(Real, DigitsThenLetter, legacy::LongestAcceptedReal, DigitsThenLetter)->Apply(AllLengths);
BENCHMARK_CAPTURE(Real, DigitsThenLetterStepByStep, legacy::LongestAcceptedRealStepByStep, DigitsThenLetter)
    ->Apply(StepByStepLengths);

}  // namespace
}  // namespace quelt::bench
