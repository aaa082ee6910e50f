// The form reader on descriptions of one form with many components: labels,
// and a combo box (a windowed control, in the tab order) after every tenth,
// the last one named by the form's ActiveControl (a reference resolved after
// the tree is read), loaded and freed. The time per component must stay flat
// from 1,000 to 20,000 components.

#include "vcl/backend/headless/HeadlessBackend.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/streaming/Reader.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace vcl;

namespace {

std::string ManyComponents(int count)
{
    std::string text = "object Many: TForm\n  Width = 800\n  Height = 600\n  ActiveControl = Combo"
        + std::to_string((count - 1) / 10 * 10) + "\n";
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        if (i % 10 == 0)
            text += "  object Combo" + n + ": TComboBox\n    Left = 200\n    Top = " + std::to_string(i % 500) + "\n  end\n";
        text += "  object Label" + n + ": TLabel\n    Left = " + std::to_string(i % 700) + "\n    Top = "
            + std::to_string(i % 500) + "\n    Caption = 'Label " + n + "'\n";
        text += "  end\n";
    }
    return text + "end\n";
}

// A headless application for the benchmark's run.
class TBenchApplication {
public:
    TBenchApplication()
    {
        backend::SetBackend(std::make_unique<backend::THeadlessBackend>(1024, 768));
        FApplication = std::make_unique<TApplication>();
    }
    ~TBenchApplication()
    {
        FApplication.reset();
        backend::SetBackend(nullptr);
    }

private:
    std::unique_ptr<TApplication> FApplication;
};

void CountPerComponent(benchmark::State& state, int labels)
{
    const int components = labels + (labels + 9) / 10;
    state.counters["per component"] = benchmark::Counter(
        static_cast<double>(components), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(components);
}

// From the text to the loaded form.
void ReadManyComponents(benchmark::State& state)
{
    TBenchApplication application;
    const int labels = static_cast<int>(state.range(0));
    const std::string text = ManyComponents(labels);
    for (auto _ : state) {
        auto* form = new TForm(Application);
        LoadComponentFromText(form, text);
        benchmark::DoNotOptimize(form);
        state.PauseTiming();
        delete form;
        state.ResumeTiming();
    }
    CountPerComponent(state, labels);
}
BENCHMARK(ReadManyComponents)->RangeMultiplier(2)->Range(1000, 16000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

// Freeing the loaded form with all its components.
void FreeManyComponents(benchmark::State& state)
{
    TBenchApplication application;
    const int labels = static_cast<int>(state.range(0));
    const std::string text = ManyComponents(labels);
    for (auto _ : state) {
        state.PauseTiming();
        auto* form = new TForm(Application);
        LoadComponentFromText(form, text);
        state.ResumeTiming();
        delete form;
    }
    CountPerComponent(state, labels);
}
BENCHMARK(FreeManyComponents)->RangeMultiplier(2)->Range(1000, 16000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

}
