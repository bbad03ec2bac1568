// Reading and writing forms of many controls: the cost should grow with the
// number of controls, not with its square (each name is checked against its
// siblings', each control's tab order against the order it is written in).
// The controls sit on the form as their parent; where the form stores a tab
// order for each, it is the reverse of the writing order.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormStreaming.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Form.h"

namespace {

constexpr const char* kFormFileName = "bench.qfm";
constexpr int kSpacing = 8;

enum class TabOrders { AsWritten, Reversed };

// A form holding `count` combo boxes, each with a name of its own and a few
// stored properties.
std::unique_ptr<vcl::TForm> FormOfControls(int count) {
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    form->Name = "Form";
    for (int i = 0; i < count; ++i) {
        auto* box = vcl::New<vcl::TComboBox>(form.get());
        box->Name = "Box" + std::to_string(i + 1);
        box->Parent = form.get();
        box->Left = i % 100 * kSpacing;
        box->Top = i / 100 * kSpacing;
        box->Text = "item " + std::to_string(i);
    }
    return form;
}

// The text of such a form as the writer writes it, with the tab order as
// asked.
std::string TextOfForm(int count, TabOrders tabOrders) {
    vcl::forms::FormObject document = vcl::forms::WriteComponents(*FormOfControls(count));
    if (tabOrders == TabOrders::Reversed)
        for (std::size_t i = 0; i < document.children.size(); ++i)
            document.children[i].properties.push_back(
                {"TabOrder", vcl::forms::FormValue::FromInteger(static_cast<std::int64_t>(count - 1 - i)), 0});
    return vcl::forms::WriteForm(document);
}

const vcl::forms::MethodLookup kNoMethods = [](const std::string&) { return std::nullopt; };

std::unique_ptr<vcl::TForm> ReadText(const std::string& text) {
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    vcl::forms::ReadComponents(vcl::forms::ParseForm(text, kFormFileName), *form, kNoMethods, kFormFileName);
    return form;
}

void RegisterClasses() { vcl::RegisterClass<vcl::TComboBox>(); }

void Report(benchmark::State& state, int count, const std::string& text) {
    state.SetComplexityN(count);
    state.counters["controls"] = count;
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["per_control"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Parsing the text and creating the form's components from it; the form is
// destroyed outside the measured time.
void ReadForm(benchmark::State& state, TabOrders tabOrders) {
    RegisterClasses();
    const int count = static_cast<int>(state.range(0));
    const std::string text = TextOfForm(count, tabOrders);
    for (auto _ : state) {
        std::unique_ptr<vcl::TForm> form = ReadText(text);
        benchmark::DoNotOptimize(form->Components().data());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    Report(state, count, text);
}

// Writing a read form's components and their text.
void WriteForm(benchmark::State& state, TabOrders tabOrders) {
    RegisterClasses();
    const int count = static_cast<int>(state.range(0));
    const std::unique_ptr<vcl::TForm> form = ReadText(TextOfForm(count, tabOrders));
    std::string text;
    for (auto _ : state) {
        text = vcl::forms::WriteForm(vcl::forms::WriteComponents(*form));
        benchmark::DoNotOptimize(text.data());
    }
    Report(state, count, text);
}

// Destroying a read form: each component leaves its owner's list.
void BM_DestroyForm(benchmark::State& state) {
    RegisterClasses();
    const int count = static_cast<int>(state.range(0));
    const std::string text = TextOfForm(count, TabOrders::AsWritten);
    const vcl::forms::FormObject document = vcl::forms::ParseForm(text, kFormFileName);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
        vcl::forms::ReadComponents(document, *form, kNoMethods, kFormFileName);
        state.ResumeTiming();
        form.reset();
    }
    state.SetComplexityN(count);
}

void Counts(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();
}

BENCHMARK_CAPTURE(ReadForm, TabOrderAsWritten, TabOrders::AsWritten)->Apply(Counts);
BENCHMARK_CAPTURE(ReadForm, TabOrderStored, TabOrders::Reversed)->Apply(Counts);
BENCHMARK_CAPTURE(WriteForm, TabOrderAsWritten, TabOrders::AsWritten)->Apply(Counts);
BENCHMARK_CAPTURE(WriteForm, TabOrderStored, TabOrders::Reversed)->Apply(Counts);
BENCHMARK(BM_DestroyForm)->Apply(Counts);

}  // namespace
