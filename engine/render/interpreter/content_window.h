// What the lexer of a run sees of its content: all of it, or a window that moves along a feed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/interpreter/content_feed.h"
#include "engine/render/interpreter/content_readings.h"

namespace veldomark {

class ContentWindow {
 public:
  /// Content that is in memory whole, and outlives the window.
  explicit ContentWindow(std::string_view whole) : whole_(whole) {}
  /// Content that the window keeps alive, as a form's that a cache may forget while it runs.
  explicit ContentWindow(std::shared_ptr<const std::string> whole) : whole_(*whole), owner_(std::move(whole)) {}
  /// Content whose tokens `reading` gives, once its bytes have come (ContentReading::WaitForBytes).
  explicit ContentWindow(std::shared_ptr<ContentReading> reading)
      : whole_(*reading->Bytes()), owner_(reading->Bytes()), reading_(std::move(reading)) {}
  /// Content that goes on in `feed` after `first`, which was read from it.
  ContentWindow(std::unique_ptr<ContentFeed> feed, std::string first)
      : feed_(std::move(feed)), held_(std::move(first)) {}

  /// False while more can be read.
  bool IsComplete() const { return !feed_ || feed_->Ended(); }
  bool IsWhole() const { return !feed_; }
  std::string_view Bytes() const { return feed_ ? std::string_view(held_) : whole_; }
  /// The shared reading of the content's tokens; null when the lexer of the run is to cut them.
  const std::shared_ptr<ContentReading>& Reading() const { return reading_; }
  /// Where the bytes start in the content.
  size_t Origin() const { return origin_; }
  /// Drops the bytes before `keep`, and reads on until `ahead` bytes past it are held or the content ends.
  void Slide(size_t keep, size_t ahead);
  /// How far through the content `position` lies, from 0 to 1.
  double Progress(size_t position) const;

 private:
  std::string_view whole_;
  std::shared_ptr<const std::string> owner_;
  std::shared_ptr<ContentReading> reading_;
  std::unique_ptr<ContentFeed> feed_;
  std::string held_;
  size_t origin_ = 0;
};

}  // namespace veldomark
