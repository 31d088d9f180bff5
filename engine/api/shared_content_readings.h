// Long page contents cut into tokens once for engines on several threads that draw parts of the same pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace veldomark {

class ContentReadings;

/// Handed to each engine that loads the same bytes (TZaltoPDF::ShareContentReadings), under a number for those
/// bytes: the first drawing of a long page's content cuts it into tokens, and the others take them, meanwhile too.
/// What it keeps stays within `most_bytes`, the least recently used going first, plus the readings that drawings are
/// using.
class SharedContentReadings {
 public:
  explicit SharedContentReadings(size_t most_bytes);
  ~SharedContentReadings();
  SharedContentReadings(const SharedContentReadings&) = delete;
  SharedContentReadings& operator=(const SharedContentReadings&) = delete;

  /// Drops what was read under `owner`, once no engine draws from those bytes any more.
  void Forget(uint64_t owner);
  /// What the readings kept take in memory.
  size_t HeldBytes() const;

  const std::shared_ptr<ContentReadings>& Readings() const { return readings_; }

 private:
  std::shared_ptr<ContentReadings> readings_;
};

}  // namespace veldomark
