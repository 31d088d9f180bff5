// Running one operation over the documents of a batch list, on every core.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "app/model/interaction.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

struct AppPaths;
struct Settings;

/// One document of a run: its path and the password that opens it, in the clear for the engine only.
struct BatchJob {
  QString path;
  QString password;
};

/// Works on one document in the given engine, which is the worker's own, and returns the engine's result.
using BatchOperation = std::function<int(TZaltoPDF& engine, const BatchJob& job)>;

struct BatchRunSetup {
  ProgressSetup progress;
  /// The progress text while a document is under way, from its path, its number from 1, and the count.
  std::function<QString(const QString& path, int number, int count)> describe;
};

/// Runs `operation` over `jobs` with one engine for each worker thread, each set up as the application's engines
/// are. The results come in the order of `jobs`; those that the progress window's cancel button left undone are empty.
std::vector<std::optional<int>> RunBatch(Progress& progress, const Settings& settings, const AppPaths& paths,
                                         const std::vector<BatchJob>& jobs, const BatchOperation& operation,
                                         const BatchRunSetup& setup);

/// The path with its extension replaced by `ending`, such as "_Signed.pdf"; appended when it has none.
QString OutputPathOf(const QString& path, const QString& ending);

}  // namespace veldomark::app
