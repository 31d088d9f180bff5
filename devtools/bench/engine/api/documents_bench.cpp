// Adding, loading and saving objects must take time in proportion to their number.
#include <benchmark/benchmark.h>

#include "engine/api/zalto_pdf.h"

namespace veldomark {
namespace {

// Times creating many small annotation objects in an engine, and loading and saving a document
// that holds them. Fill runs inside the timed loop of AddObjects, but before it in LoadAndSave.
void Fill(TZaltoPDF& engine, int64_t count) {
  while (count-- > 0)
    engine.SetObjectFromString(engine.CreateNewObject(), "<</Type /Annot /Rect [0 0 10 10] /P 2 0 R>>");
}

void AddObjects(benchmark::State& state) {
  for (auto _ : state) {
    TZaltoPDF engine;
    Fill(engine, state.range(0));
  }
  state.SetComplexityN(state.range(0));
}

void LoadAndSave(benchmark::State& state) {
  TZaltoPDF engine;
  Fill(engine, state.range(0));
  const std::string file = engine.SaveToString();
  for (auto _ : state) {
    engine.LoadFromString(file, u"");
    benchmark::DoNotOptimize(engine.SaveToString());
    // Lets the document go before the next load, so that loaded copies do not gather in the
    // engine.
    engine.RemoveDocument(engine.SelectedDocument());
  }
  state.SetComplexityN(state.range(0));
}

// The sizes are 1,000, 10,000 and 100,000, fitted to a straight line.
BENCHMARK(AddObjects)->RangeMultiplier(10)->Range(1'000, 100'000)->Complexity(benchmark::oN);
BENCHMARK(LoadAndSave)->RangeMultiplier(10)->Range(1'000, 100'000)->Complexity(benchmark::oN);

}  // namespace
}  // namespace veldomark
