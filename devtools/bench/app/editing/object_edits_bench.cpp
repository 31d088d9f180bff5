// Restyling and deleting 200 selected objects of one dense page: one content rewrite and one change each, from the
// call to the change recorded.
// Usage: VELDOMARK_BENCH_PDF=manual.pdf VELDOMARK_BENCH_PAGE=12 object_edits_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/editing/properties/object_property_edits.h"
#include "app/editing/writers/object_removal.h"
#include "app/model/commands/changes.h"
#include "app/model/commands/open.h"
#include "app/model/documents/doc_item.h"
#include "devtools/bench/app/agreeable_user.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

// An upper limit: a page with only 150 suitable objects gives a selection of 150, which the
// `objects` counter shows.
constexpr int kSelected = 200;

class Session {
 public:
  // Opens the file through the same command as the application does, with a user who answers at
  // once. A failure shows only in Loaded(), which must be checked before Document() is used.
  Session() {
    OpenDocuments(workspace_, {qEnvironmentVariable("VELDOMARK_BENCH_PDF")});
    // An unset or unreadable variable gives 0, which is raised to page 1.
    page_ = std::max(1, qEnvironmentVariableIntValue("VELDOMARK_BENCH_PAGE"));
  }
  bool Loaded() const { return workspace_.documents.Active() != nullptr; }
  Workspace& Model() { return workspace_; }
  TDocItem& Document() { return *workspace_.documents.Active(); }
  int Page() const { return page_; }

  /// The page's list, and the first texts and path segments that the editor may change.
  std::pair<PageObjectList, std::vector<int>> Selection() {
    const EditorContext context(Document(), page_);
    ContentTree tree = ContentTree::Load(context.Engine().GetPageContentToString());
    PageObjectList list;
    GetObjectsList(list, context.Engine(), context.Page(), workspace_.settings->extraction, tree, true);
    // Holds indexes into list.Objects(), ascending, so the two are returned together and one is
    // meaningless without the other.
    std::vector<int> chosen;
    for (int i = 0; i < std::ssize(list.Objects()) && std::ssize(chosen) < kSelected; ++i) {
      const PageObject& object = list.Objects()[i];
      if (object.editable && (object.kind == ObjectKind::kText || object.kind == ObjectKind::kVector))
        chosen.push_back(i);
    }
    return {std::move(list), std::move(chosen)};
  }

 private:
  QTemporaryDir folder_;
  Agreeable user_;
  // Declared after the folder and the user because its initializer uses both. The one user serves
  // as prompts, progress and desktop.
  Workspace workspace_{{QApplication::applicationDirPath(), folder_.path(), folder_.path()}, user_, user_, user_};
  int page_ = 1;
};

// Has to run before the Undo, while the history still stands as the edit left it: 3 snapshots
// before and 4 now count as one change. Each pass overwrites the counters, so the last one is
// reported.
void Count(benchmark::State& state, Session& session, std::size_t before, std::size_t objects) {
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["changes"] = static_cast<double>(session.Document().History().Snapshots().size() - before);
}

void RestyleSelection(benchmark::State& state) {
  Session session;
  if (!session.Loaded()) return state.SkipWithError("set VELDOMARK_BENCH_PDF to a PDF file");
  // Taken once for all passes, which works because each pass is undone before the next.
  auto [list, chosen] = session.Selection();
  PropertyEdit edit{.row = InspectorRow::kBorderColor};
  edit.value.border_color = EditorColor{255};
  for (auto _ : state) {
    state.PauseTiming();
    const std::size_t before = session.Document().History().Snapshots().size();
    state.ResumeTiming();
    ApplyObjectProperty(session.Model(), session.Document(), session.Page(), list, chosen, edit);
    state.PauseTiming();
    Count(state, session, before, chosen.size());
    // Puts the colours back outside the timing, so that the next pass again has something to
    // change.
    Undo(session.Model(), session.Document());
    state.ResumeTiming();
  }
}

void DeleteSelection(benchmark::State& state) {
  Session session;
  if (!session.Loaded()) return state.SkipWithError("set VELDOMARK_BENCH_PDF to a PDF file");
  for (auto _ : state) {
    state.PauseTiming();
    // Listed anew for each pass while the clock stands still, so only the deletion itself is
    // measured.
    auto [list, chosen] = session.Selection();
    const std::size_t before = session.Document().History().Snapshots().size();
    state.ResumeTiming();
    DeleteSelectedObjects(session.Model(), session.Document(), session.Page(), list, chosen);
    state.PauseTiming();
    Count(state, session, before, chosen.size());
    Undo(session.Model(), session.Document());
    // The clock must run again before the loop turns, as the next pass begins by pausing it.
    state.ResumeTiming();
  }
}

// A fixed count bounds the untimed work too; left to itself, the library repeats until enough
// measured time has gathered, however long the pauses take.
BENCHMARK(RestyleSelection)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DeleteSelection)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace veldomark::app
