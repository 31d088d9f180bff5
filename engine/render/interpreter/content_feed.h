// The decoded bytes of content streams, read in order a piece at a time.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/content_joint.h"
#include "engine/core/filters/decoded_reader.h"

namespace veldomark {

class TPDFStream;

/// The streams of a page are one content, joined as ContentJoiner says. The feed reads as far as it is asked: what
/// reads it pays for every byte from the page's work, which bounds it.
class ContentFeed {
 public:
  explicit ContentFeed(std::vector<const TPDFStream*> streams);
  ~ContentFeed();

  /// Fills the buffer and returns the count, which is short only at the end.
  size_t Read(std::span<char> buffer);
  /// Up to `most` bytes, fewer only at the end.
  std::string ReadUpTo(size_t most);
  bool Ended() const { return ended_; }
  /// How far through the encoded data the feed has read, from 0 to 1.
  double Progress() const;

 private:
  bool OpenNext();

  std::vector<const TPDFStream*> streams_;
  size_t next_ = 0;  ///< The stream after the one being read.
  std::unique_ptr<DecodedReader> reader_;
  ContentJoiner joiner_;
  std::string_view joint_due_;
  size_t given_ = 0;
  bool ended_ = false;
};

}  // namespace veldomark
