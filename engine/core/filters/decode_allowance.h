// The memory that the decodes in progress in the whole process may hold together.
#pragma once

#include <cstddef>

namespace veldomark {

/// The application runs an engine on each core, and each decode may give up to kMaxDecodedSize: a few files that
/// expand without end, read at once, would take the machine. A decode therefore takes the room for its output from
/// one allowance of the process before it writes there, and stops, with a partial result, when none is left. What
/// it holds goes back when it ends, since its result then belongs to a caller with bounds of its own.
class DecodeAllowance {
 public:
  DecodeAllowance() = default;
  ~DecodeAllowance() { GiveBack(held_); }
  DecodeAllowance(const DecodeAllowance&) = delete;
  DecodeAllowance& operator=(const DecodeAllowance&) = delete;

  /// Takes as much of `bytes` as the process can spare, and returns it.
  size_t TakeUpTo(size_t bytes);
  /// Returns `bytes` of what this holds.
  void GiveBack(size_t bytes);

  /// A quarter of the machine's memory, and no more than two of the largest decodes.
  static size_t ProcessLimit();
  /// What the process's decodes hold now.
  static size_t InUse();

 private:
  size_t held_ = 0;
};

}  // namespace veldomark
