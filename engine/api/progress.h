// Folds the progress of an operation's steps, and of its pieces, into one percentage.
#pragma once

#include <functional>

namespace veldomark {

class ProgressReporter {
 public:
  void SetHandler(std::function<void(int percent)> handler) { handler_ = std::move(handler); }

  /// The next step covers `scale` of the operation, starting at `offset` per cent.
  void BeginStep(double scale = 1, int offset = 0);
  /// For an operation that repeats over several files; `piece` counts from 1.
  void BeginPiece(int piece, int count);

  /// Takes a percentage of the current step. The handler hears only of changes.
  void DoProgress(int percent);
  void DoProgressDone();

 private:
  std::function<void(int)> handler_;
  double scale_ = 1;
  int offset_ = 0;
  int piece_ = 1;
  int piece_count_ = 1;
  int last_ = 0;
};

}  // namespace veldomark
