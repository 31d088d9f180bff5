// A progress window for a command that runs over many items.
#pragma once

#include <optional>

#include "app/model/interaction.h"
#include "app/model/translation.h"

namespace veldomark::app {

struct Workspace;

/// Shown only for long runs; its cancel button ends the run and keeps what was done.
class LongRun {
 public:
  LongRun(Workspace& workspace, qint64 total, const QString& text);
  /// False once the user has cancelled.
  bool Advance() { return !scope_ || scope_->Advance(++done_, total_); }
  ProgressScope* Scope() { return scope_ ? &*scope_ : nullptr; }
  /// The items counted by Advance; after a cancel, the one that saw it is counted as done.
  qint64 Done() const { return done_; }
  qint64 Total() const { return total_; }
  /// Whether the run ended before its last item was counted.
  bool Unfinished() const { return done_ < total_; }

 private:
  std::optional<ProgressScope> scope_;
  qint64 total_;
  qint64 done_ = 0;
};

/// Tells `finished` after a whole run; after a cancel, `interrupted` with the items done and their total.
void TellEnd(Prompts& prompts, const LongRun& run, Msg finished, Msg interrupted);

}  // namespace veldomark::app
