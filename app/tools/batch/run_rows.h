// Running a batch over the rows of its list, and writing each outcome back into its row.
#pragma once

#include "app/model/workspace.h"
#include "app/tools/batch/batch_document_list.h"
#include "app/tools/batch/batch_runner.h"

namespace veldomark::app {

struct RowOutcome {
  bool succeeded = false;
  QString status;
};

/// Rows that a cancelled run did not reach keep their former state.
void RunRows(Workspace& workspace, BatchDocumentList& list, const BatchOperation& operation, const BatchRunSetup& setup,
             const std::function<RowOutcome(int result)>& outcome);

}  // namespace veldomark::app
