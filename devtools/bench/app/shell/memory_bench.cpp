// What the window holds on a long document, step after step as a user goes: the time from opening it to the first
// settled picture and the memory then, after scrolling 50 pages, after a search of every page and after a second one,
// and after ten changes.
// Each figure is the resident size then, and the peak so far.
// Usage: VELDOMARK_BENCH_PDF=manual.pdf [VELDOMARK_BENCH_WORD=the] memory_bench
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "app/model/commands/changes.h"
#include "app/model/commands/close.h"
#include "app/model/search/document_search.h"
#include "app/shell/main_form.h"
#include "app/viewer/document_views.h"
#include "app/viewer/page_view.h"
#include "app/viewer/tile_cache.h"
#include "devtools/bench/app/bench_application.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

double ResidentMegabytes() {
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

class Session {
 public:
  Session() {
    window_.setWindowState({});
    window_.resize(1280, 1000);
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

void Note(benchmark::State& state, const std::string& step) {
  state.counters[step + "_MB"] = ResidentMegabytes();
  state.counters[step + "_peak_MB"] = PeakMegabytes();
}

void Change(Session& session, TDocItem& document, int at) {
  {
    const EngineScope engine(document);
    engine->SelectPage(1 + at % 3);
    engine->DrawBox(10 + 5 * at, 60, 50, 50, 1);
  }
  UpdateDocument(session.Model(), document, "change", DocumentChange::OfPages({1 + at % 3}));
  session.Paint();
}

void UserSteps(benchmark::State& state) {
  constexpr int kPagesScrolled = 50;
  constexpr int kChanges = 10;
  const QString word = qEnvironmentVariableIsEmpty("VELDOMARK_BENCH_WORD")
                           ? QString("the")
                           : qEnvironmentVariable("VELDOMARK_BENCH_WORD");
  for (auto _ : state) {
    Session session;
    Note(state, "0_window");
    QElapsedTimer clock;
    clock.start();
    TDocItem& document = session.Open();
    state.counters["1_open_ms"] = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    Note(state, "1_open");

    session.View().SetZoomMode(TZoomMode::kFitWidth);
    session.Paint();
    constexpr double kStepPixels = 300;  // A few turns of the wheel between pictures.
    while (session.View().Page() <= kPagesScrolled && session.View().CanScrollBy({0, kStepPixels})) {
      session.View().ScrollBy({0, kStepPixels});
      session.Paint();
    }
    Note(state, "2_scrolled");

    // The results of the first search give way to those of the second, as in the window.
    SearchOutcome outcome;
    for (const char* step : {"3_searched", "3_searched_again"}) {
      outcome = DocumentSearch(session.Model(), {{document.Id(), PageSelection::All()}}, {word, {.texts = true}}, {});
      Note(state, step);
    }
    state.counters["3_hits"] = outcome.results.HitCount();

    for (int at = 0; at < kChanges; ++at) Change(session, document, at);
    Note(state, "4_changed");
    DiscardDocument(session.Model(), document.Id());
  }
}

BENCHMARK(UserSteps)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldomark::app

int main(int argc, char* argv[]) { return veldomark::app::RunWidgetBenchmarks(argc, argv); }
