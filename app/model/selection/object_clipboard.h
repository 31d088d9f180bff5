// Page objects copied in the editor. They stay inside the program rather than on the system's clipboard, until the
// next copy or the end of the program.
#pragma once

#include <QStringList>
#include <deque>

namespace veldomark::app {

/// One copied object, described by lines of "key=value" that the editor writes when copying and reads when pasting.
struct TClipItem {
  QStringList properties;
};

class TClipList {
 public:
  /// An empty item at the end. References to the items stay good until the list is cleared.
  TClipItem& Add() { return items_.emplace_back(); }
  void Clear() { items_.clear(); }

  int Count() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  /// In the order they were added, which is the order of pasting.
  const TClipItem& At(int index) const { return items_.at(index); }
  TClipItem& At(int index) { return items_.at(index); }

 private:
  std::deque<TClipItem> items_;
};

}  // namespace veldomark::app
