// How the streams of a page's Contents make one content: the one rule that drawing, listing, extraction and every
// reading of a page's content for a write follow.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veldomark {

class TPDFDictionary;
class TPDFStream;

/// The streams of a page are one content, read one after the other. The end of a stream ends the token in it as a
/// line end does: a number, a name or an operator cut in two reads as two, as every reader reads it, and a comment
/// ends, so that a stream added to a page is drawn. Producers that cut their content at a fixed size cut strings too,
/// and mean one string: a literal string, or an inline image's data, that a stream leaves open goes on in the next
/// with nothing between.
class ContentJoiner {
 public:
  /// The next decoded bytes of the stream being read.
  void Add(std::string_view bytes);
  /// The stream being read ends and another follows: what stands between them, a line end or nothing. It counts as
  /// added.
  std::string_view Joint();

 private:
  /// Passes over the tokens that `open_` ends, so that it keeps only what later bytes may still change: the last
  /// token, with the operator before it for an inline image's data, or a comment that goes on.
  void Settle();

  std::string open_;
  size_t settled_size_ = 0;  ///< The size of `open_` once it was last settled.
};

/// The streams that a page's Contents give, in order: its one stream, or those of its array.
std::vector<const TPDFStream*> ContentStreamsOf(const TPDFDictionary& page);

/// The decoded bytes of `streams` joined as ContentJoiner says, as far as the first `most` of them. `starts`, when
/// given, gets where each stream after the first starts in them.
std::string JoinContentStreams(std::span<const TPDFStream* const> streams, size_t most = SIZE_MAX,
                               std::vector<size_t>* starts = nullptr);

}  // namespace veldomark
