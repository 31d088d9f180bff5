/*
 * Maps a step's percentage onto the whole operation, first by the step's scale and offset, then by
 * the piece's share, so BeginStep and BeginPiece have to come before the reports they govern.
 */
#include "engine/api/progress.h"

#include <algorithm>

#include "platform/system/numbers.h"

namespace veldomark {

void ProgressReporter::BeginStep(double scale, int offset) {
  scale_ = scale;
  offset_ = offset;
}

void ProgressReporter::BeginPiece(int piece, int count) {
  piece_ = piece;
  piece_count_ = std::max(count, 1);
}

void ProgressReporter::DoProgress(int percent) {
  if (!handler_) return;
  // At 50 per cent of piece 2 of 4, with the default step, this is 50 / 4 + 100 / 4 = 12 + 25 =
  // 37.
  const int overall = RoundNearest(percent * scale_ + offset_) / piece_count_ + (piece_ - 1) * 100 / piece_count_;
  if (overall == last_) return;
  last_ = overall;
  handler_(overall);
}

void ProgressReporter::DoProgressDone() {
  if (handler_) handler_(100);
}

}  // namespace veldomark
