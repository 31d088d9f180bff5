// Page commands on many pages of a long document, and the page manager opening on it.
// Usage: VELDOMARK_BENCH_PDF=long.pdf page_commands_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "app/model/commands/changes.h"
#include "app/model/commands/open.h"
#include "app/model/commands/page_commands.h"
#include "app/tools/manager/page_cards.h"
#include "devtools/bench/app/agreeable_user.h"
#include "devtools/bench/app/bench_application.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

// Times page commands on a thousand pages, and the page manager's cards from construction to the
// first handled events. Each benchmark opens the document in a Session of its own, so changes made
// by one do not reach the next. Within a benchmark the document is shared by the iterations:
// rotations add up, while a deletion is undone before the next one.
class Session {
 public:
  Session() { OpenDocuments(workspace_, {qEnvironmentVariable("VELDOMARK_BENCH_PDF")}); }
  Workspace& Model() { return workspace_; }
  TDocItem& Document() { return *workspace_.documents.Active(); }

  /// Every other page of the first 2,000.
  static TIntegerList Thousand() {
    TIntegerList pages;
    // Pages 1, 3, 5 and so on to 1999, which makes 1000 separate pages and no run of neighbours.
    for (int page = 1; page <= 2000; page += 2) pages.push_back(page);
    return pages;
  }

 private:
  // Declared before the workspace, which is built from its path and is destroyed before the folder
  // goes.
  QTemporaryDir folder_;
  Agreeable user_;
  Workspace workspace_{{QApplication::applicationDirPath(), folder_.path(), folder_.path()}, user_, user_, user_};
};

void RotateThousand(benchmark::State& state) {
  Session session;
  for (auto _ : state) RotatePages(session.Model(), session.Document(), Session::Thousand(), true);
}

void DeleteThousand(benchmark::State& state) {
  Session session;
  for (auto _ : state) {
    DeletePages(session.Model(), session.Document(), Session::Thousand());
    // The undo brings the pages back for the next iteration to delete, and stays out of the
    // measured time.
    state.PauseTiming();
    Undo(session.Model(), session.Document());
    state.ResumeTiming();
  }
}

/// From the click to the first cards on the screen.
void OpenManager(benchmark::State& state) {
  Session session;
  std::vector<PageShape> shapes;
  {
    // The shapes are read once, before the timing, and the inner block ends the engine's scope
    // before any cards are built.
    const EngineScope engine(session.Document());
    shapes = ReadPageShapes(*engine, PageBox::kMedia);
  }
  const PageClipboard clipboard;
  for (auto _ : state) {
    PageCards cards(clipboard);
    cards.resize(1600, 900);
    cards.show();
    cards.ShowDocument(&session.Document(), shapes);
    QApplication::processEvents();
    benchmark::DoNotOptimize(cards.CardCount());
  }
}

BENCHMARK(RotateThousand)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteThousand)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenManager)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldomark::app

int main(int argc, char* argv[]) { return veldomark::app::RunWidgetBenchmarks(argc, argv); }
