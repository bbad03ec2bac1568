// Freeing the controls of a form one by one, in creation order and newest
// first: each leaves its owner's list, and its parent's lists where it sits
// on the form, and either order should cost the same for each control
// however many the form holds.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Form.h"

namespace {

enum class Order { Creation, Reverse };
enum class Placing { OwnedOnly, OnTheForm };

void FreeControls(benchmark::State& state, Order order, Placing placing) {
    const auto count = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
        std::vector<vcl::TComboBox*> boxes(count);
        for (auto& box : boxes) {
            box = vcl::New<vcl::TComboBox>(form.get());
            if (placing == Placing::OnTheForm) box->Parent = form.get();
        }
        state.ResumeTiming();
        if (order == Order::Creation)
            for (vcl::TComboBox* box : boxes) box->Release();
        else
            for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) (*box)->Release();
        benchmark::DoNotOptimize(form->Components().size());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    state.counters["per_control"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Counts(benchmark::internal::Benchmark* b) {
    b->Arg(1'000)->Arg(10'000)->Arg(30'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();
}

BENCHMARK_CAPTURE(FreeControls, CreationOrder, Order::Creation, Placing::OwnedOnly)->Apply(Counts);
BENCHMARK_CAPTURE(FreeControls, Reverse, Order::Reverse, Placing::OwnedOnly)->Apply(Counts);
BENCHMARK_CAPTURE(FreeControls, CreationOrderOnTheForm, Order::Creation, Placing::OnTheForm)->Apply(Counts);
BENCHMARK_CAPTURE(FreeControls, ReverseOnTheForm, Order::Reverse, Placing::OnTheForm)->Apply(Counts);

}  // namespace
