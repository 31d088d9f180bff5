// Saving a project of twenty documents and opening it again.
// Usage: VELDOMARK_BENCH_PDF=file.pdf project_bench
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "app/model/commands/open.h"
#include "app/model/project/project_commands.h"
#include "app/model/workspace.h"
#include "devtools/bench/app/agreeable_user.h"

namespace veldomark::app {
namespace {

// Fills a temporary folder with numbered copies of one PDF, opens them all in one workspace, and
// times the project commands on it. Each benchmark function builds its own Session, so neither
// relies on what the other left behind. Saving and opening meet at one path: the Saver answers the
// request for a file name with it, and Session::Project() gives the same path to OpenProject and
// to the size counter.
constexpr int kDocuments = 20;

/// Saves the project under the name it is given.
class Saver : public Agreeable {
 public:
  explicit Saver(QString path) : path_(std::move(path)) {}
  std::optional<QString> AskFileToSave(const FileRequest&) override { return path_; }

 private:
  QString path_;
};

class Session {
 public:
  Session() {
    QStringList copies;
    for (int n = 1; n <= kDocuments; ++n) {
      copies += folder_.filePath(QString("document %1.pdf").arg(n));
      QFile::copy(qEnvironmentVariable("VELDOMARK_BENCH_PDF"), copies.back());
    }
    OpenDocuments(workspace_, copies);
  }
  Workspace& Model() { return workspace_; }
  QString Project() const { return folder_.filePath("bench.wox"); }

 private:
  // The order of these members matters: the two below take their paths from the folder, and
  // destruction in reverse ends the workspace before the folder is removed.
  QTemporaryDir folder_;
  Saver user_{folder_.filePath("bench.wox")};
  Workspace workspace_{{QCoreApplication::applicationDirPath(), folder_.path(), folder_.path()}, user_, user_, user_};
};

void SaveProject(benchmark::State& state) {
  Session session;
  for (auto _ : state) TProjectCommands(session.Model()).SaveProject();
  state.counters["documents"] = session.Model().documents.Count();
  state.counters["megabytes"] = static_cast<double>(QFile(session.Project()).size()) / (1 << 20);
}

void OpenProject(benchmark::State& state) {
  Session session;
  // Saved once before the timed loop, which needs a project file to open.
  TProjectCommands(session.Model()).SaveProject();
  for (auto _ : state) TProjectCommands(session.Model()).OpenProject(session.Project());
  state.counters["documents"] = session.Model().documents.Count();
}

BENCHMARK(SaveProject)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OpenProject)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace veldomark::app
