// The editor's reading of a page (its objects and its content tree) over every page of a long document, and one
// text retyped and one moved on its densest page, from the call to the content stored.
// Usage: VELDOMARK_BENCH_PDF=long.pdf page_objects_bench
#include <benchmark/benchmark.h>

#include <QString>
#include <algorithm>
#include <chrono>
#include <vector>

#include "app/editing/content/content_nodes.h"
#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/editing/writers/object_move.h"
#include "app/editing/writers/text_retype.h"
#include "app/model/settings/settings.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/heap.h"

namespace veldomark::app {
namespace {

using Clock = std::chrono::steady_clock;

// Keeps the fraction: 1,500 microseconds give 1.5.
double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

class Document {
 public:
  Document() {
    const QString path = qEnvironmentVariable("VELDOMARK_BENCH_PDF");
    // The engine answers 1 for success; anything else leaves Loaded() false, and the benchmarks
    // skip themselves.
    loaded_ = engine_.LoadFromFile(path.toStdU16String(), u"") == 1;
    engine_.SetMeasurementUnits(0);
    engine_.SetOrigin(0);
    engine_.UseUnsafeContentStreams(1);
  }
  bool Loaded() const { return loaded_; }
  TZaltoPDF& Engine() { return engine_; }

  // One reading of a page. The parts belong together: objects are looked up in the tree and the
  // forms of the same reading, so they must not be mixed with those of another.
  struct Page {
    PageFrame frame;
    ContentTree tree;
    /// The forms that only this page draws, which the editor edits too.
    std::vector<ContentTree> forms;
    std::vector<PageObject> objects;
  };
  Page Read(int number) {
    Page page;
    page.frame = SelectEditorPage(engine_, number).value_or(PageFrame{});
    page.tree = ContentTree::Load(engine_.GetPageContentToString());
    // Needs the tree loaded just before, and fills `forms` through the pointer.
    page.objects = ListPageObjects(engine_, page.frame, ExtractionSettings{}, page.tree, &page.forms);
    return page;
  }

 private:
  TZaltoPDF engine_;
  bool loaded_ = false;
};

Document& Shared() {
  // One engine serves all benchmarks of a run, so what the retype and move benchmarks store is
  // still there for those that follow.
  static Document document;
  return document;
}

void BM_ReadEveryPage(benchmark::State& state) {
  Document& document = Shared();
  if (!document.Loaded()) return state.SkipWithError("set VELDOMARK_BENCH_PDF to a PDF file");
  const int pages = document.Engine().PageCount();
  std::vector<double> times;
  for (auto _ : state) {
    times.clear();
    for (int page = 1; page <= pages; ++page) {
      const Clock::time_point start = Clock::now();
      // The page read is a temporary freed at the end of this statement, so its release is part of
      // the time.
      benchmark::DoNotOptimize(document.Read(page));
      times.push_back(Milliseconds(Clock::now() - start));
    }
  }
  std::sort(times.begin(), times.end());
  state.counters["pages"] = pages;
  // The upper median: of four sorted times it takes the third.
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["worst_ms"] = times.back();
}
BENCHMARK(BM_ReadEveryPage)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The page with the most listed objects, and its longest editable text.
struct Dense {
  // Page 0 with text -1 means that no page has an editable text; real pages count from 1 and texts
  // from 0.
  int page = 0;
  int text = -1;
};
Dense DensestPage(Document& document) {
  Dense dense;
  std::size_t most = 0;
  for (int page = 1; page <= document.Engine().PageCount(); ++page) {
    const Document::Page read = document.Read(page);
    // The first page wins a tie, and a page without objects never gets past this.
    if (read.objects.size() <= most) continue;
    int text = -1;
    for (int i = 0; i < static_cast<int>(read.objects.size()); ++i) {
      const PageObject& o = read.objects[i];
      // Only a longer title replaces the one found, so the earliest of equals stays: lengths 5, 9,
      // 9 choose the second.
      if (o.kind == ObjectKind::kText && o.editable && (text < 0 || o.title.size() > read.objects[text].title.size()))
        text = i;
    }
    // A page without editable text is passed over and leaves `most` alone: 900 objects without
    // such a text lose to 400 with one.
    if (text < 0) continue;
    most = read.objects.size();
    dense = {page, text};
  }
  return dense;
}

template <typename Edit>
void MeasureEdit(benchmark::State& state, Edit edit) {
  Document& document = Shared();
  if (!document.Loaded()) return state.SkipWithError("set VELDOMARK_BENCH_PDF to a PDF file");
  // Searching reads the whole document, so it is done once per kind of edit: each lambda has its
  // own type, hence its own copy of this function and of the static.
  static const Dense dense = DensestPage(document);
  if (dense.page == 0) return state.SkipWithError("no editable text");
  for (auto _ : state) {
    state.PauseTiming();
    // Read again each time because the previous edit changed the stored content, and a tree from
    // before it would no longer match. `dense.text` is reused as it is, so an edit must leave the
    // order of the listing alone.
    Document::Page page = document.Read(dense.page);
    PageObject object = page.objects[dense.text];
    state.ResumeTiming();
    if (!edit(document.Engine(), page, object)) return state.SkipWithError("the edit was refused");
  }
  state.counters["page"] = dense.page;
  state.counters["objects"] = static_cast<double>(document.Read(dense.page).objects.size());
}

void BM_RetypeOnDensePage(benchmark::State& state) {
  MeasureEdit(state, [](TZaltoPDF& engine, Document::Page& page, PageObject& object) {
    // Reversing gives new text of the same length and from the same characters, so no character is
    // needed that the title did not have already.
    QString reversed = object.title;
    std::reverse(reversed.begin(), reversed.end());
    const ContentTree* tree = ContentOf(object, page.tree, page.forms);
    // A missing tree counts as a refused edit, and the benchmark stops with an error.
    return tree && RetypeText(engine, page.frame, *tree, object, reversed).stored;
  });
}
BENCHMARK(BM_RetypeOnDensePage)->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_MoveOnDensePage(benchmark::State& state) {
  MeasureEdit(state, [](TZaltoPDF& engine, Document::Page& page, PageObject& object) {
    const CanvasPage canvas = CanvasOf(page.frame);
    // The box comes from the object as just read, so moves build on each other: a left edge at 100
    // goes to 109, then from there to 118.
    const Rect box = BlockBoxOf(canvas, object).value_or(Rect{});
    const ContentTree* tree = ContentOf(object, page.tree, page.forms);
    return tree && ApplyBlockGeometry(engine, page.frame, *tree, canvas,
                                      {box.x0 + 9, box.y0 + 9, box.x1 + 9, box.y1 + 9}, object)
                       .stored;
  });
}
BENCHMARK(BM_MoveOnDensePage)->Unit(benchmark::kMicrosecond)->Iterations(20);

/// What a write pays before its writers run: every listed object's identifier given to its node of a tree just read.
void BM_MarkObjectsOnDensePage(benchmark::State& state) {
  Document& document = Shared();
  if (!document.Loaded()) return state.SkipWithError("set VELDOMARK_BENCH_PDF to a PDF file");
  static const Dense dense = DensestPage(document);
  if (dense.page == 0) return state.SkipWithError("no editable text");
  // One reading is enough here, since marking changes only the trees and stores nothing in the
  // engine.
  Document::Page page = document.Read(dense.page);
  for (auto _ : state) {
    state.PauseTiming();
    // Parsed from a copy of the bytes, so that each pass marks a tree that carries no identifiers
    // from the pass before.
    ContentTree tree = ContentTree::Load(std::string(page.tree.Bytes()));
    state.ResumeTiming();
    MarkContentNodes(page.objects, tree);
    // The lookup is timed along with the marking, and using its result keeps the work from being
    // optimized away.
    benchmark::DoNotOptimize(tree.FindObject(page.objects[dense.text].id));
    state.PauseTiming();
    // Frees the tree while the clock stands still; otherwise its destructor would run inside the
    // measured time.
    tree = {};
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(page.objects.size());
}
BENCHMARK(BM_MarkObjectsOnDensePage)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace veldomark::app

int main(int argc, char** argv) {
  // Comes first, so that the heap is prepared before the library and the shared document allocate
  // from it.
  veldomark::PrepareHeap();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
