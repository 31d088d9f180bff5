// A search for a word that occurs about once a page, over the whole of a long document: the time to the first hit, to
// all of them, and the peak memory, with the pages spread over one engine for each core.
// Usage: VELDOMARK_BENCH_PDF=long.pdf [VELDOMARK_BENCH_WORD=default] search_bench
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "app/model/commands/open.h"
#include "app/model/search/document_search.h"
#include "app/model/workspace.h"
#include "devtools/bench/app/agreeable_user.h"
#include "devtools/bench/app/process_memory.h"
#include "platform/system/heap.h"

namespace veldomark::app {
namespace {

void SearchAWord(benchmark::State& state, bool lines) {
  QTemporaryDir folder;
  Agreeable user;
  Workspace workspace({QCoreApplication::applicationDirPath(), folder.path(), folder.path()}, user, user, user);
  OpenDocuments(workspace, {qEnvironmentVariable("VELDOMARK_BENCH_PDF")});
  const TDocItem& document = *workspace.documents.Active();
  const QString word = qEnvironmentVariableIsEmpty("VELDOMARK_BENCH_WORD")
                           ? QString("default")
                           : qEnvironmentVariable("VELDOMARK_BENCH_WORD");
  const SearchQuery query{word, {.texts = true, .select_line = lines}};
  double first_ms = 0;
  int hits = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    first_ms = -1;
    const SearchOutcome outcome =
        DocumentSearch(workspace, {{document.Id(), PageSelection::All()}}, query, [&](const auto&, const auto&) {
          if (first_ms < 0) first_ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        });
    hits = outcome.results.HitCount();
  }
  state.counters["hits"] = hits;
  state.counters["first_ms"] = first_ms;
  state.counters["peak_MB"] = PeakMegabytes();
  state.counters["threads"] = QThread::idealThreadCount();
}

BENCHMARK_CAPTURE(SearchAWord, lines, true)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchAWord, words, false)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldomark::app

int main(int argc, char* argv[]) {
  veldomark::PrepareHeap();
  benchmark::Initialize(&argc, argv);
  if (!QFile::exists(qEnvironmentVariable("VELDOMARK_BENCH_PDF"))) qFatal("Set VELDOMARK_BENCH_PDF to a long PDF file");
  const QCoreApplication application(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
}
