/*
 * Sets up the progress window of a command over many items and words the message shown at its end.
 */
#include "app/model/commands/long_run.h"

#include "app/model/translation.h"
#include "app/model/workspace.h"

namespace veldomark::app {
namespace {

/// Below this many items a command shows no progress window.
constexpr int kProgressFrom = 20;

}  // namespace

void TellEnd(Prompts& prompts, const LongRun& run, Msg finished, Msg interrupted) {
  if (run.Unfinished()) {
    prompts.Tell(Severity::kWarning, Format(interrupted.Text(), run.Done(), run.Total()));
  } else {
    prompts.Tell(Severity::kInformation, finished.Text());
  }
}

LongRun::LongRun(Workspace& workspace, qint64 total, const QString& text) : total_(total) {
  // A total of 20 opens the window; 19 leaves scope_ empty, and Advance then returns true on each
  // call, so a short run cannot be cancelled.
  if (total >= kProgressFrom) {
    scope_.emplace(workspace.progress,
                   ProgressSetup{.icon = Icon("document"), .title = Tr("Pages"), .text = text, .can_cancel = true});
  }
}

}  // namespace veldomark::app
