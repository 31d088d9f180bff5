// A request from another thread that the long work of this one end early.
#pragma once

#include <atomic>

namespace veldomark {

/// While it lives, long work on this thread that asks for the innermost scope (drawing, extracting or listing a
/// page) ends soon after the flag, or that of a scope around it, becomes true, with what it has done so far. The
/// flags are borrowed; a null one is never set.
class [[nodiscard]] StopSignalScope {
 public:
  explicit StopSignalScope(const std::atomic<bool>* stop);
  ~StopSignalScope();
  StopSignalScope(const StopSignalScope&) = delete;
  StopSignalScope& operator=(const StopSignalScope&) = delete;

  /// The scope that lives innermost on this thread; null when none does.
  static const StopSignalScope* Innermost();

  /// Whether this scope's flag or that of one around it has been set.
  bool Requested() const {
    for (const StopSignalScope* scope = this; scope; scope = scope->outer_) {
      if (scope->stop_ && scope->stop_->load(std::memory_order_relaxed)) return true;
    }
    return false;
  }

 private:
  const std::atomic<bool>* stop_;
  const StopSignalScope* outer_;
};

/// Whether the innermost scope on this thread has been asked to stop; false outside every scope.
inline bool StopRequested() {
  const StopSignalScope* scope = StopSignalScope::Innermost();
  return scope && scope->Requested();
}

}  // namespace veldomark
