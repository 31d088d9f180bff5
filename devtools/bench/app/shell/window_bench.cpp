// What the user waits for, in the real window: the first page, scrolling, a change and its undo.
// Usage: VELDOMARK_BENCH_PDF=long.pdf window_bench
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "app/model/commands/changes.h"
#include "app/model/commands/close.h"
#include "app/shell/main_form.h"
#include "app/viewer/document_views.h"
#include "devtools/bench/app/bench_application.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

class Session {
 public:
  Session() {
    window_.setWindowState({});
    window_.resize(1920, 1080);
    window_.show();
    Paint();
  }

  /// Until the workers have drawn what the views asked for, and the views have shown it.
  void Paint() {
    QApplication::processEvents();
    while (Tiles().Busy()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
  }
  TileCache& Tiles() { return window_.findChild<DocumentViews*>()->PageTiles(); }
  Workspace& Model() { return window_.Parts().workspace; }
  PageView& View() { return *window_.findChild<DocumentViews*>()->Active(); }

  TDocItem& Open() {
    window_.Open({qEnvironmentVariable("VELDOMARK_BENCH_PDF")});
    Paint();
    return *Model().documents.Active();
  }

 private:
  QTemporaryDir folder_;
  TMainForm window_{{QApplication::applicationDirPath(), folder_.path(), folder_.path()}};
};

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
    session.View().ScrollBy({0, static_cast<double>(state.range(0))});
    session.Paint();
    frames.push_back(timer.nsecsElapsed() / 1e6);
  }
  std::ranges::sort(frames);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["p95_ms"] = frames[frames.size() * 95 / 100];
  state.counters["worst_ms"] = frames.back();
  state.counters["peak_MB"] = usage.ru_maxrss / 1024.0;
}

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
