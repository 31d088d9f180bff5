// Work on pages and drawing must grow in proportion to its amount: each benchmark reports the growth that fits it.
#include <benchmark/benchmark.h>

#include "engine/api/zalto_pdf.h"

namespace veldomark {
namespace {

// Times selecting pages, adding pages with text, drawing boxes and drawing a long table, at four
// sizes each. SelectEveryPage prepares its file once and loads it in each round, asking for one
// page fewer than the size because a new document already has one. The others build their document
// from nothing inside the timed loop, two of them through Repeat.
void SelectEveryPage(benchmark::State& state) {
  TZaltoPDF engine;
  engine.NewPages(static_cast<int>(state.range(0)) - 1);
  const std::string file = engine.SaveToString();
  for (auto _ : state) {
    engine.LoadFromString(file, u"");
    for (int page = 1; page <= engine.PageCount(); ++page) engine.SelectPage(page);
    engine.RemoveDocument(engine.SelectedDocument());
  }
  state.SetComplexityN(state.range(0));
}

/// Times `step` done the benchmark's number of times in a new document.
template <typename Step>
void Repeat(benchmark::State& state, Step step) {
  for (auto _ : state) {
    TZaltoPDF engine;
    for (int i = 0; i < state.range(0); ++i) step(engine);
  }
  state.SetComplexityN(state.range(0));
}

void AddPagesWithText(benchmark::State& state) {
  Repeat(state, [](TZaltoPDF& engine) {
    engine.NewPage();
    engine.DrawText(72, 72, u"Some text");
  });
}

void DrawBoxes(benchmark::State& state) {
  Repeat(state, [](TZaltoPDF& engine) { engine.DrawBox(10, 20, 30, 40, 2); });
}

// Each draw starts at the row after the last one drawn, and a new page is added as long as a draw
// returns more than 0.
void DrawTable(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TZaltoPDF engine;
    const int table = engine.CreateTable(rows, 3);
    engine.SetTableColumnWidth(table, 1, 3, 150);
    // Runs through the cells row by row, counting both from 1: cell 4 is row 2, column 2.
    for (int cell = 0; cell < rows * 3; ++cell)
      engine.SetTableCellContent(table, cell / 3 + 1, cell % 3 + 1, u"A <b>cell</b>");
    while (engine.DrawTableRows(table, 50, 750, 700, engine.GetTableLastDrawnRow(table) + 1, 0) > 0) engine.NewPage();
  }
  state.SetComplexityN(rows);
}

// Four even steps up to the largest: 5,000 gives 1,250, 2,500, 3,750 and 5,000.
template <int kLargest>
void UpTo(benchmark::internal::Benchmark* benchmark) {
  benchmark->DenseRange(kLargest / 4, kLargest, kLargest / 4)->Unit(benchmark::kMillisecond)->Complexity();
}

BENCHMARK(SelectEveryPage)->Apply(UpTo<5000>);
BENCHMARK(AddPagesWithText)->Apply(UpTo<5000>);
BENCHMARK(DrawBoxes)->Apply(UpTo<50000>);
BENCHMARK(DrawTable)->Apply(UpTo<10000>);

}  // namespace
}  // namespace veldomark
