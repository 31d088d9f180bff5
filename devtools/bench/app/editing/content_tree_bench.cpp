// Reading pages' content into operator trees, and writing one moved text, over a long document.
// Usage: VELDOMARK_BENCH_PDF=long.pdf content_tree_bench
#include <benchmark/benchmark.h>

#include <QString>
#include <QTransform>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/editing/content/content_tree.h"
#include "app/editing/writers/geometry_writer.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// Every page's content, read once.
struct Document {
  Document() {
    const char* path = std::getenv("VELDOMARK_BENCH_PDF");
    // Leaves `contents` empty, which is how the benchmarks tell that there is nothing to measure.
    if (!path || !engine.LoadFromFile(QString(path).toStdU16String(), u"")) return;
    for (int page = 1; page <= engine.PageCount(); ++page) {
      engine.SelectPage(page);
      contents.push_back(engine.GetPageContentToString());
    }
    // Compares by length in bytes, and the first of equals wins: sizes 10, 40, 40 give 1. This is
    // an index into `contents`, one less than the page number.
    dense = static_cast<int>(std::ranges::max_element(contents, {}, &std::string::size) - contents.begin());
  }

  TZaltoPDF engine;
  std::vector<std::string> contents;
  int dense = 0;
};

Document& Shared() {
  // Loaded by the first benchmark that runs and shared by the rest. Moving a text changes the
  // engine's page, but `contents` keeps what was read at the start.
  static Document document;
  return document;
}

void TreeOfEveryPage(benchmark::State& state) {
  Document& document = Shared();
  if (document.contents.empty()) return state.SkipWithError("VELDOMARK_BENCH_PDF names no readable file");
  std::vector<double> times;
  for (auto _ : state) {
    // Keeps the figures below to the last pass, so that `pages` counts each page once.
    times.clear();
    for (const std::string& content : document.contents) {
      const auto start = std::chrono::steady_clock::now();
      // The tree is a temporary that dies with this statement, so the time includes freeing it.
      benchmark::DoNotOptimize(ContentTree::Load(content));
      times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  }
  std::ranges::sort(times);
  state.counters["pages"] = static_cast<double>(times.size());
  // The upper median: of four sorted times it takes the third. The check for empty contents above
  // keeps this index and back() valid.
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["worst_ms"] = times.back();
}
BENCHMARK(TreeOfEveryPage)->Iterations(1)->Unit(benchmark::kMillisecond);

void TreeOfTheDensestPage(benchmark::State& state) {
  Document& document = Shared();
  if (document.contents.empty()) return state.SkipWithError("VELDOMARK_BENCH_PDF names no readable file");
  for (auto _ : state) benchmark::DoNotOptimize(ContentTree::Load(document.contents[document.dense]));
  state.counters["bytes"] = static_cast<double>(document.contents[document.dense].size());
}
BENCHMARK(TreeOfTheDensestPage)->Unit(benchmark::kMillisecond);

/// From the call to the moved text stored in the page, as a drag ends: the tree was read when the page's objects
/// were listed.
void MoveOneTextOnTheDensestPage(benchmark::State& state) {
  Document& document = Shared();
  if (document.contents.empty()) return state.SkipWithError("VELDOMARK_BENCH_PDF names no readable file");
  // The engine counts pages from 1, `dense` from 0.
  document.engine.SelectPage(document.dense + 1);
  ContentTree tree = ContentTree::Load(document.contents[document.dense]);
  // Finds the first operator that positions text, in the order of the tree's nodes.
  const auto text = std::ranges::find_if(
      tree.Nodes(), [](const ContentNode& node) { return node.op == "Tm" || node.op == "Td" || node.op == "TD"; });
  if (text == tree.Nodes().end()) return state.SkipWithError("no text is placed on the page");
  const int index = static_cast<int>(text - tree.Nodes().begin());
  // The writer is asked for objects by identifier, so the node needs one before the loop; any name
  // would do if the calls below used the same.
  tree.SetObjectId(index, "text");
  for (auto _ : state) {
    // Starts from the unmoved tree each time, so moves do not add up: every pass stores the
    // original content with the text shifted once by 9 and -9.
    const GeometryWriter writer(tree);
    const ContentWrite write =
        writer.ApplyTextGeometry("text", writer.CurrentPlacement("text") * QTransform::fromTranslate(9, -9));
    // Edits apply to the bytes that the tree was read from; an empty result means that they could
    // not be applied.
    const auto edited = write.edits.ApplyTo(tree.Bytes());
    if (!edited) return state.SkipWithError("the move was refused");
    document.engine.SetPageContentFromString(*edited);
  }
}
BENCHMARK(MoveOneTextOnTheDensestPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldomark::app
