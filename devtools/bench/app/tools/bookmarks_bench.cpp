// The bookmark editor on a long document: opening it on the outline, and generating bookmarks from every page.
// Usage: VELDOMARK_BENCH_PDF=long.pdf bookmarks_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/model/commands/open.h"
#include "app/tools/bookmarks/bookmark_form.h"
#include "app/tools/bookmarks/bookmark_generator.h"
#include "devtools/bench/app/agreeable_user.h"
#include "devtools/bench/app/bench_application.h"

namespace veldomark::app {
namespace {

class Session {
 public:
  Session() { OpenDocuments(workspace_, {qEnvironmentVariable("VELDOMARK_BENCH_PDF")}); }
  Workspace& Model() { return workspace_; }
  TDocItem& Document() { return *workspace_.documents.Active(); }

 private:
  QTemporaryDir folder_;
  Agreeable user_;
  Workspace workspace_{{QApplication::applicationDirPath(), folder_.path(), folder_.path()}, user_, user_, user_};
};

/// From the click to the tree on the screen.
void OpenEditor(benchmark::State& state) {
  Session session;
  session.Document().Summary<BookmarksSummary>();
  for (auto _ : state) {
    BookmarkEditor editor(session.Model(), session.Document());
    editor.Open();
    TBookmarkForm form(session.Model(), editor, nullptr);
    form.show();
    QApplication::processEvents();
    state.counters["bookmarks"] = editor.Tree().Count();
  }
}

/// Headings of 12 points and more, at two levels.
void GenerateFromAllPages(benchmark::State& state) {
  Session session;
  const TBuildLevelNode any{.use_font = false, .use_indent = false, .use_color = false};
  TBuildLevelNode chapter = any, section = any;
  chapter.font_size = 20;
  chapter.font_size_tol = 6;
  section.font_size = 13;
  section.font_size_tol = 1;
  const std::vector<LevelNode> levels{{chapter, {{section, {}}}}};
  for (auto _ : state) {
    BookmarkTree tree;
    const GenerationResult result = BuildRun(session.Model(), session.Document(), tree, levels);
    state.counters["created"] = result.created;
  }
}

BENCHMARK(OpenEditor)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(GenerateFromAllPages)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldomark::app

int main(int argc, char* argv[]) { return veldomark::app::RunWidgetBenchmarks(argc, argv); }
