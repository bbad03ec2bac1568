// Reading forms of many controls: the cost should grow with the number of
// controls, not with its square (each name is checked against its siblings').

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

// The text of a form holding `count` combo boxes, each with a name of its
// own and a few stored properties, as the writer writes it.
std::string FormOfControls(int count) {
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    form->Name = "Form";
    for (int i = 0; i < count; ++i) {
        auto* box = vcl::New<vcl::TComboBox>(form.get());
        box->Name = "Box" + std::to_string(i + 1);
        box->Left = i % 100 * kSpacing;
        box->Top = i / 100 * kSpacing;
        box->Text = "item " + std::to_string(i);
    }
    return vcl::forms::WriteForm(vcl::forms::WriteComponents(*form));
}

void RegisterClasses() { vcl::RegisterClass<vcl::TComboBox>(); }

// Parsing the text and creating the form's components from it; the form is
// destroyed outside the measured time.
void BM_ReadForm(benchmark::State& state) {
    RegisterClasses();
    const int count = static_cast<int>(state.range(0));
    const std::string text = FormOfControls(count);
    const vcl::forms::MethodLookup noMethods = [](const std::string&) { return std::nullopt; };
    for (auto _ : state) {
        std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
        vcl::forms::ReadComponents(vcl::forms::ParseForm(text, kFormFileName), *form, noMethods, kFormFileName);
        benchmark::DoNotOptimize(form->Components().data());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
    state.counters["controls"] = count;
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadForm)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

// Destroying a read form: each component leaves its owner's list.
void BM_DestroyForm(benchmark::State& state) {
    RegisterClasses();
    const int count = static_cast<int>(state.range(0));
    const std::string text = FormOfControls(count);
    const vcl::forms::MethodLookup noMethods = [](const std::string&) { return std::nullopt; };
    const vcl::forms::FormObject document = vcl::forms::ParseForm(text, kFormFileName);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
        vcl::forms::ReadComponents(document, *form, noMethods, kFormFileName);
        state.ResumeTiming();
        form.reset();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_DestroyForm)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
