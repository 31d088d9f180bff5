// What the window holds on a long document, step after step as a user goes: the time from opening it to the first
// settled picture and the memory then, after scrolling 50 pages and a second later, after a search of every page and
// after a second one, and after ten changes.
// Each figure is the resident size then, and the peak so far.
// Usage: VELDOMARK_BENCH_PDF=manual.pdf [VELDOMARK_BENCH_WORD=the] memory_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include "app/model/commands/changes.h"
#include "app/model/commands/close.h"
#include "app/model/search/document_search.h"
#include "devtools/bench/app/bench_application.h"
#include "devtools/bench/app/bench_window.h"
#include "devtools/bench/app/process_memory.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// The window of this benchmark.
class Session : public BenchWindow {
 public:
  Session() : BenchWindow({1280, 1000}) {}
};

void Note(benchmark::State& state, const std::string& step) {
  state.counters[step + "_MB"] = ResidentMegabytes();
  state.counters[step + "_peak_MB"] = PeakMegabytes();
}

/// A second in which the user reads and the window does what it does when left alone.
void Rest() {
  constexpr qint64 kRestMs = 1000;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < kRestMs) QApplication::processEvents(QEventLoop::AllEvents, 50);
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
    Rest();
    Note(state, "2_scrolled_rested");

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
