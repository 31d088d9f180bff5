// The one guard against cycles and excessive depth in walks over a file's links.
#pragma once

#include <unordered_set>

namespace veldomark {

/// Remembers objects by address; a store hands out the same address for an indirect object every time.
class VisitedSet {
 public:
  /// Deeper than any sound file, and shallow enough for the stack.
  static constexpr int kMaxDepth = 256;

  /// One level of a recursive walk; false when the node must not be entered.
  class [[nodiscard]] Level {
   public:
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    ~Level() {
      if (!set_) return;
      --set_->depth_;
      if (forgotten_) set_->seen_.erase(forgotten_);
    }
    explicit operator bool() const { return set_ != nullptr; }

   private:
    friend VisitedSet;
    Level(VisitedSet* set, const void* forgotten) : set_(set), forgotten_(forgotten) {}

    VisitedSet* set_;
    const void* forgotten_;
  };

  explicit VisitedSet(int max_depth = kMaxDepth) : max_depth_(max_depth) {}

  /// For loops: true the first time that a node is offered.
  bool Add(const void* node) { return node && seen_.insert(node).second; }
  bool Contains(const void* node) const { return seen_.contains(node); }

  /// For recursion that visits each node once: `if (const auto level = visited.EnterOnce(node)) ...`.
  Level EnterOnce(const void* node) { return {Descend(node), nullptr}; }
  /// For recursion that may come to a node again, but never from inside itself, as when drawing forms.
  Level Enter(const void* node) { return {Descend(node), node}; }

 private:
  VisitedSet* Descend(const void* node) {
    if (depth_ >= max_depth_ || !Add(node)) return nullptr;
    ++depth_;
    return this;
  }

  std::unordered_set<const void*> seen_;
  int max_depth_;
  int depth_ = 0;
};

}  // namespace veldomark
