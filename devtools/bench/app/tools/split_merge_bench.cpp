// Splitting a long document into single pages, and merging those back into one.
// Usage: VELDOMARK_BENCH_PDF=long.pdf split_merge_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/model/commands/open.h"
#include "app/tools/merge/document_merger.h"
#include "app/tools/split/document_splitter.h"
#include "devtools/bench/app/agreeable_user.h"
#include "devtools/bench/app/bench_application.h"

namespace veldomark::app {
namespace {

// Measures splitting the file named by VELDOMARK_BENCH_PDF into one-page documents, and merging
// such documents into one. Each Session opens the file in a workspace of its own. SplitIntoPages
// serves both benchmarks: as timed work in the first, where the session is also made inside the
// loop, and as preparation before the loop in the second.
class Session {
 public:
  Session() { OpenDocuments(workspace_, {qEnvironmentVariable("VELDOMARK_BENCH_PDF")}); }
  Workspace& Model() { return workspace_; }
  DocumentId Source() const { return workspace_.documents.At(0).Id(); }

 private:
  QTemporaryDir folder_;
  Agreeable user_;
  // Declared after the folder and the user, since its initializer uses both; members go in reverse
  // order, so the workspace is gone before its folder is.
  Workspace workspace_{{QApplication::applicationDirPath(), folder_.path(), folder_.path()}, user_, user_, user_};
};

std::vector<DocumentId> SplitIntoPages(Session& session) {
  const SplitSettings single{.method = SplitMethod::kPageCount, .page_count = 1};
  return SplitDocuments(session.Model(), {session.Source()}, PrepareSplit(session.Model(), {session.Source()}, single))
      .made;
}

void SplitIntoSinglePages(benchmark::State& state) {
  for (auto _ : state) {
    Session session;
    state.counters["documents"] = static_cast<double>(SplitIntoPages(session).size());
  }
}

void MergeSinglePages(benchmark::State& state) {
  Session session;
  const DocumentIds pages = SplitIntoPages(session);
  for (auto _ : state) {
    const std::optional<DocumentId> merged = MergeDocuments(session.Model(), {.order = pages, .name = "Merged"});
    state.counters["documents"] = static_cast<double>(pages.size());
    state.PauseTiming();
    // Removed with the clock stopped, so that another round would again start with only the source
    // and its pages open.
    if (merged) session.Model().documents.Remove(*merged);
    state.ResumeTiming();
  }
}

BENCHMARK(SplitIntoSinglePages)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MergeSinglePages)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldomark::app

int main(int argc, char* argv[]) { return veldomark::app::RunWidgetBenchmarks(argc, argv); }
