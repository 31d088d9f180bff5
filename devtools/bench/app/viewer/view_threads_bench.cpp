// What the user waits for in the page view, drawn by one worker against all cores: from opening a file to its first
// page shown and to every visible tile shown, and scrolling through 200 pages with each step shown whole.
// Usage: VELDOMARK_BENCH_PDF=long.pdf view_threads_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include "app/model/commands/close.h"
#include "app/model/commands/open.h"
#include "app/viewer/document_views.h"
#include "devtools/bench/app/agreeable_user.h"
#include "devtools/bench/app/bench_application.h"

namespace veldomark::app {
namespace {

class Session {
 public:
  explicit Session(int threads) : views_(workspace_, threads) {
    views_.resize(1920, 1080);
    views_.show();
    QApplication::processEvents();
  }

  PageView& View() { return *views_.Active(); }
  TileCache& Tiles() { return views_.PageTiles(); }
  Workspace& Model() { return workspace_; }

  /// Paints `area` of the view until none of its tiles is missing.
  void Settle(const QRect& area) {
    for (;;) {
      const qint64 misses = Tiles().Misses();
      View().viewport()->grab(area);
      if (Tiles().Misses() == misses) return;
      while (Tiles().Busy()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
  }

 private:
  QTemporaryDir folder_;
  Agreeable user_;
  Workspace workspace_{{QApplication::applicationDirPath(), folder_.path(), folder_.path()}, user_, user_, user_};
  DocumentViews views_;
};

int Threads(const benchmark::State& state) {
  return state.range(0) == 0 ? QThread::idealThreadCount() : static_cast<int>(state.range(0));
}

void FirstPage(benchmark::State& state) {
  Session session(Threads(state));
  std::vector<double> first, all;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    OpenDocuments(session.Model(), {qEnvironmentVariable("VELDOMARK_BENCH_PDF")});
    QApplication::processEvents();
    PageView& view = session.View();
    session.Settle(view.ItemRect(view.Page() - 1).toAlignedRect() & view.viewport()->rect());
    first.push_back(timer.nsecsElapsed() / 1e6);
    session.Settle(view.viewport()->rect());
    all.push_back(timer.nsecsElapsed() / 1e6);
    state.PauseTiming();
    DiscardDocument(session.Model(), session.Model().documents.Active()->Id());
    QApplication::processEvents();
    state.ResumeTiming();
  }
  std::ranges::sort(first);
  std::ranges::sort(all);
  state.counters["threads"] = Threads(state);
  state.counters["first_page_ms"] = first[first.size() / 2];
  state.counters["all_visible_ms"] = all[all.size() / 2];
}

/// A page at a time at the width of the window, every visible tile shown before the next step.
void Scroll200Pages(benchmark::State& state) {
  Session session(Threads(state));
  OpenDocuments(session.Model(), {qEnvironmentVariable("VELDOMARK_BENCH_PDF")});
  QApplication::processEvents();
  PageView& view = session.View();
  view.SetZoomMode(TZoomMode::kFitWidth);
  constexpr int kPages = 200;
  std::vector<double> rounds;
  for (auto _ : state) {
    view.ScrollTo({});
    QElapsedTimer timer;
    timer.start();
    for (int page = 0; page < kPages && page < view.PageCount(); ++page) {
      view.ScrollBy({0, view.ItemRect(page).height()});
      QApplication::processEvents();
      session.Settle(view.viewport()->rect());
    }
    rounds.push_back(timer.nsecsElapsed() / 1e6 / kPages);
  }
  std::ranges::sort(rounds);
  state.counters["threads"] = Threads(state);
  state.counters["ms_per_page"] = rounds[rounds.size() / 2];
}

// 1 is one worker; 0 is one for each core.
BENCHMARK(FirstPage)->Arg(1)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Scroll200Pages)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace veldomark::app

int main(int argc, char* argv[]) { return veldomark::app::RunWidgetBenchmarks(argc, argv); }
