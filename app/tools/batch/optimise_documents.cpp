/*
 * Asks for agreement, then hands RunRows three things: the engine call for one file, the texts of
 * the progress display and the reading of a result code. The source path is only an input of the
 * call; the output goes to a separate path derived from it.
 */
#include "app/tools/batch/optimise_documents.h"

#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "app/tools/batch/batch_results.h"
#include "app/tools/batch/batch_runner.h"
#include "app/tools/batch/run_rows.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

bool OptimiseDocuments(Workspace& workspace, BatchDocumentList& list) {
  // The empty test comes first, so a list without documents returns false without a question.
  if (list.Empty() ||
      !workspace.prompts.Confirm(Tr("Désirez-vous appliquer l'optimisation Web ?") + "\n\n" +
                                 Tr("- Les documents sources ne sont pas modifiés") + '\n' +
                                 Tr("- Les documents optimisés sont nommés \"xxxxx_Linearized.pdf\""))) {
    return false;
  }
  constexpr int kDone = rewrite_result::kRewritten;
  constexpr int kNoOptions = 0;
  // Runs once per job with that job's own password; it captures nothing from the list.
  const BatchOperation optimise = [](TZaltoPDF& engine, const BatchJob& job) {
    return engine.LinearizeFile(ToWide(job.path), ToWide(job.password),
                                ToWide(OutputPathOf(job.path, "_Linearized.pdf")), kNoOptions);
  };
  const BatchRunSetup setup{
      .progress = {Icon("linearize"), Tr("Documents"), Tr("Optimisation Web des documents"), true},
      .describe =
          [](const QString& path, int number, int count) {
            return Tr("Optimisation du document \"%s\" en cours (%d/%d) ...", path, number, count);
          },
  };
  // Only kRewritten counts as success, but every code that comes back gets its text for the row.
  RunRows(workspace, list, optimise, setup, [](int result) {
    return RowOutcome{result == kDone, LinearizeResultText(result)};
  });
  return true;
}

}  // namespace veldomark::app
