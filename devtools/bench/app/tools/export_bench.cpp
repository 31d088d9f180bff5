// Exporting the first pages of a long document to PNG files at 150 dpi, as the export command does.
// Usage: VELDOMARK_BENCH_PDF=long.pdf [VELDOMARK_BENCH_PAGES=500] export_bench
// Compare with: pdftoppm -r 150 -png -f 1 -l 500 long.pdf out
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <numeric>

#include "app/model/commands/open.h"
#include "app/model/summaries/properties.h"
#include "app/tools/export/export_pages.h"
#include "app/tools/export/export_settings.h"
#include "devtools/bench/app/agreeable_user.h"

namespace veldomark::app {
namespace {

constexpr int kDefaultPages = 500;
constexpr int kDpi = 150;

/// Keeps what it was told, to show why an export wrote nothing.
class Listener : public Agreeable {
 public:
  void Tell(Severity, const QString& text) override { told = text; }
  QString told;
};

void ExportPngPages(benchmark::State& state) {
  // The program's folder, where the renderer lies, is known only to an application object.
  int argc = 1;
  char name[] = "export_bench";
  char* argv[] = {name, nullptr};
  const QCoreApplication application(argc, argv);
  QTemporaryDir folder;
  Listener user;
  Workspace workspace{{QApplication::applicationDirPath(), folder.path(), folder.path()}, user, user, user};
  QTemporaryDir output;
  workspace.options.Register<ExportRequest>([&output](ExportRequest& request) {
    request.folder = output.path();
    request.replace = true;
    request.settings.dpi = kDpi;
    return true;
  });
  OpenDocuments(workspace, {qEnvironmentVariable("VELDOMARK_BENCH_PDF")});
  if (workspace.documents.Count() == 0) return state.SkipWithError("VELDOMARK_BENCH_PDF does not open");
  const TDocItem& document = workspace.documents.At(0);
  const int wanted = qEnvironmentVariableIntValue("VELDOMARK_BENCH_PAGES");
  const int pages = std::min(wanted > 0 ? wanted : kDefaultPages, document.Summary<PropertiesSummary>().page_count);
  TIntegerList targets(pages);
  std::iota(targets.begin(), targets.end(), 1);
  for (auto _ : state)
    TExportCommands(workspace).ExportPagesToFile({{document.Id(), targets}}, ExportFormat::kPng, "PNG");
  if (!user.told.isEmpty()) state.SetLabel(user.told.toStdString());
  state.counters["files"] = static_cast<double>(QDir(output.path()).entryList(QDir::Files).size());
  state.counters["pages_per_second"] = benchmark::Counter(
      static_cast<double>(pages) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(ExportPngPages)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace veldomark::app
