#include "app/tools/batch/batch_runner.h"

#include <QFileInfo>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/model/documents/engine_setup.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// How often the progress window is given a chance to handle its events.
constexpr auto kProgressInterval = std::chrono::milliseconds(50);

/// The state that the workers share with the thread that shows the progress.
class Run {
 public:
  explicit Run(size_t count) : results_(count) {}

  /// The next job to take, or none when all are taken or the run was stopped.
  std::optional<size_t> Take() {
    const size_t next = next_++;
    return !stopped_ && next < results_.size() ? std::optional(next) : std::nullopt;
  }
  void Finish(size_t job, int result) {
    const std::scoped_lock lock(mutex_);
    results_[job] = result;
    ++done_;
    changed_.notify_all();
  }
  void WorkerEnded() {
    const std::scoped_lock lock(mutex_);
    ++ended_;
    changed_.notify_all();
  }
  void Stop() { stopped_ = true; }

  /// Waits a little for news; gives the number of documents done so far.
  size_t Wait(size_t workers, bool& all_ended) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, kProgressInterval);
    all_ended = ended_ == workers;
    return done_;
  }
  std::vector<std::optional<int>> TakeResults() {
    const std::scoped_lock lock(mutex_);
    return std::move(results_);
  }

 private:
  std::atomic<size_t> next_ = 0;
  std::atomic<bool> stopped_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::optional<int>> results_;
  size_t done_ = 0;
  size_t ended_ = 0;
};

}  // namespace

std::vector<std::optional<int>> RunBatch(Progress& progress, const Settings& settings, const AppPaths& paths,
                                         const std::vector<BatchJob>& jobs, const BatchOperation& operation,
                                         const BatchRunSetup& setup) {
  if (jobs.empty()) return {};
  ProgressScope scope(progress, setup.progress);
  const size_t worker_count = std::min<size_t>(std::max(1, QThread::idealThreadCount()), jobs.size());
  Run run(jobs.size());
  {
    std::vector<std::jthread> workers;
    for (size_t w = 0; w < worker_count; ++w) {
      workers.emplace_back([&] {
        TZaltoPDF engine;
        SetupPDFLibrary(engine, settings, paths);
        while (const auto job = run.Take()) run.Finish(*job, operation(engine, jobs[*job]));
        run.WorkerEnded();
      });
    }
    for (bool all_ended = false; !all_ended;) {
      const size_t done = run.Wait(worker_count, all_ended);
      const size_t shown = std::min(done, jobs.size() - 1);
      scope.Say(setup.describe(jobs[shown].path, static_cast<int>(shown + 1), static_cast<int>(jobs.size())));
      if (!scope.Advance(static_cast<qint64>(done), static_cast<qint64>(jobs.size()))) run.Stop();
    }
  }
  return run.TakeResults();
}

QString OutputPathOf(const QString& path, const QString& ending) {
  const QFileInfo file(path);
  const QString suffix = file.suffix();
  if (suffix.isEmpty() || file.completeBaseName().isEmpty()) return path + ending;
  return path.left(path.size() - suffix.size() - 1) + ending;
}

}  // namespace veldomark::app
