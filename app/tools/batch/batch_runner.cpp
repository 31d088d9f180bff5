#include "app/tools/batch/batch_runner.h"

#include <QFileInfo>
#include <QThread>
#include <memory>

#include "app/model/documents/engine_setup.h"
#include "app/model/util/page_workers.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
std::vector<std::optional<int>> RunBatch(Progress& progress, const Settings& settings, const AppPaths& paths,
                                         const std::vector<BatchJob>& jobs, const BatchOperation& operation,
                                         const BatchRunSetup& setup) {
  if (jobs.empty()) return {};
  ProgressScope scope(progress, setup.progress);
  const int count = static_cast<int>(jobs.size());
  std::vector<std::optional<int>> results(jobs.size());
  const auto make_work = [&]() -> PageWork {
    auto engine = std::make_shared<TZaltoPDF>();  // The worker's own, which ends with it.
    SetupPDFLibrary(*engine, settings, paths);
    return [engine, &jobs, &operation, &results](int job) {
      results[job] = operation(*engine, jobs[job]);
      return PageOutcome{PageOutcome::State::kDone};
    };
  };
  RunInWorkers(count, QThread::idealThreadCount(), make_work, [&](int done) {
    const int shown = std::min(done, count - 1);
    scope.Say(setup.describe(jobs[shown].path, shown + 1, count));
    return scope.Advance(done, count);
  });
  return results;
}

QString OutputPathOf(const QString& path, const QString& ending) {
  const QFileInfo file(path);
  const QString suffix = file.suffix();
  if (suffix.isEmpty() || file.completeBaseName().isEmpty()) return path + ending;
  return path.left(path.size() - suffix.size() - 1) + ending;
}

}  // namespace veldomark::app
