/*
 * Turns the list's rows into jobs, runs them and writes the results back by index: jobs[i],
 * results[i] and row i must mean the same document, so the list must not be reordered during a
 * run.
 */
#include "app/tools/batch/run_rows.h"

namespace veldomark::app {

void RunRows(Workspace& workspace, BatchDocumentList& list, const BatchOperation& operation, const BatchRunSetup& setup,
             const std::function<RowOutcome(int result)>& outcome) {
  std::vector<BatchJob> jobs;
  for (int row = 0; row < std::ssize(list.Rows()); ++row) jobs.push_back({list.Rows()[row].path, list.PasswordOf(row)});
  const auto results = RunBatch(workspace.progress, *workspace.settings, workspace.paths, jobs, operation, setup);
  for (int row = 0; row < std::ssize(results); ++row) {
    if (!results[row]) continue;
    const RowOutcome done = outcome(*results[row]);
    list.SetOutcome(row, done.succeeded, done.status);
  }
}

}  // namespace veldomark::app
