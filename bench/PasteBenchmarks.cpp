// Whole pastes into a control, as the user makes them: every shape of long
// text, both number types, the "." and a decimal comma, beside one strtold
// and one memcpy of the same text in the same run, with the memory each paste
// takes; and a keystroke that the filter takes back. Compiled into the
// benchmarks of each build, against its own library and package.

#include "PasteBenchmarks.h"

#include <benchmark/benchmark.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>

#include "AllocationCounting.h"
#include "BenchmarkTexts.h"
#include "quelt/QueltDataEntry.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/UserInput.h"
#include "vcl/rtl/Locale.h"

namespace quelt::bench {

namespace {

class UnitRunning {
public:
    UnitRunning() { QueltDataEntryStartup(); }
    ~UnitRunning() { QueltDataEntryShutdown(); }
    UnitRunning(const UnitRunning&) = delete;
    UnitRunning& operator=(const UnitRunning&) = delete;
};

}  // namespace

void EnsureUnitRunning() { static const UnitRunning unit; }

namespace {

using TextMaker = std::string (*)(std::size_t);

struct Shape {
    const char* name;
    TextMaker make;
};

const Shape kShapes[] = {
    {"OneThenDots", OneThenDots},
    {"HalfwayAboveTheCeilingThenMore", HalfwayAboveTheCeilingThenMore},
    {"OneThenZeros", OneThenZeros},
    {"LongFraction", LongFraction},
    {"ZerosThenNines", ZerosThenNines},
    {"DigitsThenLetter", DigitsThenLetter},
    {"NumberThenJunk", NumberThenJunk},
    {"OneThenLongExponent", OneThenLongExponent},
};

struct DecimalCharacter {
    const char* name;
    const char* separator;
};

const DecimalCharacter kDecimalCharacters[] = {{"Point", "."}, {"Comma", ","}};

struct NumberType {
    const char* name;
    TDataType type;
};

const NumberType kNumberTypes[] = {{"Integer", dtInteger}, {"Real", dtReal}};

std::size_t LengthOf(const benchmark::State& state) { return static_cast<std::size_t>(state.range(0)); }

locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

void Strtold(benchmark::State& state, TextMaker make) {
    const std::string text = make(LengthOf(state));
    for (auto _ : state) {
        char* end = nullptr;
        benchmark::DoNotOptimize(strtold_l(text.c_str(), &end, CLocale()));
        benchmark::DoNotOptimize(end);
    }
}

void Memcpy(benchmark::State& state, TextMaker make) {
    const std::string text = make(LengthOf(state));
    std::string copy(text.size(), ' ');
    for (auto _ : state) {
        std::memcpy(copy.data(), text.data(), text.size());
        benchmark::ClobberMemory();
    }
}

// A control of the given type on a form, under the given decimal separator.
class NumberBox {
public:
    NumberBox(TDataType type, const char* separator) {
        EnsureUnitRunning();
        vcl::SetUserDecimalSeparator(separator);
        box_->DataType = type;
    }
    ~NumberBox() {
        delete form_;
        vcl::SetUserDecimalSeparator(std::nullopt);
    }
    NumberBox(const NumberBox&) = delete;
    NumberBox& operator=(const NumberBox&) = delete;

    TQueltDataEntry& operator*() const { return *box_; }

private:
    vcl::TForm* form_ = vcl::New<vcl::TForm>(nullptr);
    TQueltDataEntry* box_ = vcl::New<TQueltDataEntry>(form_);
};

// The memory of one more paste, beyond what was live before it: the peak in
// bytes per character of the text, and the allocations of the text's size.
void CountPasteMemory(benchmark::State& state, TQueltDataEntry& box, const std::string& text) {
    StartAllocationTally(text.size());
    vcl::UserInput::Edit(box, text);
    const AllocationTally tally = EndAllocationTally();
    state.counters["peak_per_char"] = static_cast<double>(tally.peakBytesAbove) / static_cast<double>(text.size());
    state.counters["text_sized_allocs"] = static_cast<double>(tally.allocationsOfAtLeast);
}

void Paste(benchmark::State& state, TextMaker make, NumberType type, DecimalCharacter decimal) {
    const NumberBox box(type.type, decimal.separator);
    const std::string text = make(LengthOf(state));
    for (auto _ : state) vcl::UserInput::Edit(*box, text);
    CountPasteMemory(state, *box, text);
}

// A keystroke at the end of a typing-sized number that the filter takes back:
// the write-back, its nested pass, the beep and the caret.
void CorrectedKeystroke(benchmark::State& state, NumberType type, DecimalCharacter decimal) {
    const NumberBox box(type.type, decimal.separator);
    const std::string number = type.type == dtInteger ? "-000000001234567890" : "3.14159265358979323";
    vcl::UserInput::Edit(*box, number);
    for (auto _ : state) vcl::UserInput::Type(*box, "x");
}

void PasteLengths(benchmark::internal::Benchmark* b) {
    for (std::int64_t length : kLongLengths) b->Arg(length);
    b->Unit(benchmark::kMicrosecond);
}

std::string Joined(std::initializer_list<std::string> parts) {
    std::string name;
    for (const std::string& part : parts) name += (name.empty() ? "" : "/") + part;
    return name;
}

const bool registered = [] {
    for (const Shape& shape : kShapes) {
        const TextMaker make = shape.make;
        benchmark::RegisterBenchmark(Joined({"Strtold", shape.name}).c_str(),
                                     [make](benchmark::State& state) { Strtold(state, make); })
            ->Apply(PasteLengths);
        benchmark::RegisterBenchmark(Joined({"Memcpy", shape.name}).c_str(),
                                     [make](benchmark::State& state) { Memcpy(state, make); })
            ->Apply(PasteLengths);
        for (const NumberType& type : kNumberTypes)
            for (const DecimalCharacter& decimal : kDecimalCharacters)
                benchmark::RegisterBenchmark(Joined({"Paste", shape.name, type.name, decimal.name}).c_str(),
                                             [make, type, decimal](benchmark::State& state) {
                                                 Paste(state, make, type, decimal);
                                             })
                    ->Apply(PasteLengths);
    }
    benchmark::RegisterBenchmark("Strtold/TypingSizedNumber", [](benchmark::State& state) {
        Strtold(state, [](std::size_t) { return std::string("3.141592653589793238"); });
    })->Arg(kTypingLength);
    for (const NumberType& type : kNumberTypes)
        for (const DecimalCharacter& decimal : kDecimalCharacters)
            benchmark::RegisterBenchmark(
                Joined({"CorrectedKeystroke", type.name, decimal.name}).c_str(),
                [type, decimal](benchmark::State& state) { CorrectedKeystroke(state, type, decimal); })
                ->Arg(kTypingLength);
    return true;
}();

}  // namespace
}  // namespace quelt::bench
