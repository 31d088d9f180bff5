// What the user waits for, in the real window: the first page, scrolling, a change and its undo.
// Usage: VELDOMARK_BENCH_PDF=long.pdf window_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include "app/model/commands/changes.h"
#include "app/model/commands/close.h"
#include "devtools/bench/app/bench_application.h"
#include "devtools/bench/app/bench_window.h"
#include "devtools/bench/app/process_memory.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// The window of these benchmarks.
class Session : public BenchWindow {
 public:
  Session() : BenchWindow({1920, 1080}) {}
};

// Discards the document in the same timed step, so that each iteration opens it afresh in a window
// that is already there; the time includes the closing.
void FirstPage(benchmark::State& state) {
  Session session;
  for (auto _ : state) DiscardDocument(session.Model(), session.Open().Id());
}

/// One frame for each step of so many pixels.
void Scroll(benchmark::State& state) {
  Session session;
  session.Open();
  session.View().SetZoomMode(TZoomMode::kFitWidth);
  std::vector<double> frames;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    // The argument of the registration, 140 or 1000 pixels down.
    session.View().ScrollBy({0, static_cast<double>(state.range(0))});
    session.Paint();
    frames.push_back(timer.nsecsElapsed() / 1e6);
  }
  std::ranges::sort(frames);
  // With 2000 frames the median is at index 1000 and p95 at index 1900.
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["p95_ms"] = frames[frames.size() * 95 / 100];
  state.counters["worst_ms"] = frames.back();
  // The peak belongs to the whole process and never falls, so the run with 1000 pixels also
  // carries what the run with 140 reached before it.
  state.counters["peak_MB"] = PeakMegabytes();
}

// Draws a box on page 1 and reports that page alone as changed. It does not paint: OneChange does
// so itself, within its timing.
void Change(Session& session, TDocItem& document) {
  const EngineScope engine(document);
  engine->SelectPage(1);
  engine->DrawBox(10, 60, 50, 50, 1);
  UpdateDocument(session.Model(), document, "change", DocumentChange::OfPages({1}));
}

void OneChange(benchmark::State& state) {
  Session session;
  TDocItem& document = session.Open();
  for (auto _ : state) {
    Change(session, document);
    session.Paint();
  }
}

void OneUndo(benchmark::State& state) {
  Session session;
  TDocItem& document = session.Open();
  // One change for each iteration to come, made before the timing starts: five changes give the
  // five timed undos one each to take back.
  for (int i = 0; i < state.max_iterations; ++i) Change(session, document);
  for (auto _ : state) {
    Undo(session.Model(), document);
    session.Paint();
  }
}

BENCHMARK(FirstPage)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Scroll)->Arg(140)->Arg(1000)->Iterations(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(OneChange)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(OneUndo)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldomark::app

int main(int argc, char* argv[]) { return veldomark::app::RunWidgetBenchmarks(argc, argv); }
