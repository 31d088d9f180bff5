#include "engine/core/content_joint.h"

#include <algorithm>

#include "engine/core/content_lexer.h"
#include "engine/core/filters/filter_chain.h"
#include "engine/core/objects.h"

namespace veldomark {
namespace {

/// Tokens that end this near the end of what was read may be read otherwise once more follows: an inline image's end
/// is judged by the content after it.
constexpr size_t kUnsettledMargin = 256;
/// Bytes are settled once this many have come, and again each time they have doubled since.
constexpr size_t kLeastSettled = size_t{1} << 16;
/// What stays open longer than this is let go: the interpreter holds no longer token either.
constexpr size_t kLongestOpen = size_t{1} << 26;
/// Dictionaries nested deeper than this in one that a stream leaves open are not looked into.
constexpr int kDeepestDictionary = 16;
constexpr std::string_view kLineEnd = "\n";

ContentToken LastToken(std::string_view content) {
  ContentLexer lexer(content);
  ContentToken last;
  for (ContentToken token = lexer.Next(); token.kind != ContentTokenKind::kEnd; token = lexer.Next()) last = token;
  return last;
}

/// Whether `token`, the last of what was read, leaves a literal string open, also one in a dictionary that it opens.
bool LeavesStringOpen(const ContentToken& token, int depth = 0) {
  if (token.complete) return false;
  if (token.kind == ContentTokenKind::kLiteralString) return true;
  return token.kind == ContentTokenKind::kDictionary && depth < kDeepestDictionary &&
         LeavesStringOpen(LastToken(token.text.substr(2)), depth + 1);
}

/// Where the comment that `blanks` (blanks and comments only) leave open starts; npos when they leave none.
size_t OpenComment(std::string_view blanks) {
  const size_t line_end = blanks.find_last_of("\r\n");
  return blanks.find('%', line_end == std::string_view::npos ? 0 : line_end + 1);
}

}  // namespace

void ContentJoiner::Add(std::string_view bytes) {
  open_.append(bytes);
  if (open_.size() >= std::max(kLeastSettled, 2 * settled_size_)) Settle();
}

void ContentJoiner::Settle() {
  ContentLexer lexer(open_);
  size_t keep = std::string_view::npos, previous_start = 0, last_end = 0;
  for (ContentToken token = lexer.Next(); token.kind != ContentTokenKind::kEnd; token = lexer.Next()) {
    // An inline image's data is read as such only after its ID.
    const size_t start = token.kind == ContentTokenKind::kInlineImageData ? previous_start : token.start;
    if (keep == std::string_view::npos && (!token.complete || token.End() + kUnsettledMargin > open_.size())) {
      keep = start;
    }
    previous_start = token.start;
    last_end = token.End();
  }
  if (keep == std::string_view::npos) {
    const size_t comment = OpenComment(std::string_view(open_).substr(last_end));
    keep = comment == std::string_view::npos ? open_.size() : last_end + comment;
  }
  open_.erase(0, keep);
  if (open_.size() > kLongestOpen) open_.clear();
  settled_size_ = open_.size();
}

std::string_view ContentJoiner::Joint() {
  Settle();
  const ContentToken last = LastToken(open_);
  if ((last.kind == ContentTokenKind::kInlineImageData && !last.complete) || LeavesStringOpen(last)) return {};
  open_.append(kLineEnd);
  return kLineEnd;
}

std::vector<const TPDFStream*> ContentStreamsOf(const TPDFDictionary& page) {
  if (const auto* stream = page.Find<TPDFStream>("Contents")) return {stream};
  std::vector<const TPDFStream*> streams;
  if (const auto* array = page.Find<TPDFArray>("Contents")) {
    for (int i = 0; i < array->Count(); ++i) {
      if (const auto* stream = array->At<TPDFStream>(i)) streams.push_back(stream);
    }
  }
  return streams;
}

std::string JoinContentStreams(std::span<const TPDFStream* const> streams, size_t most, std::vector<size_t>* starts) {
  std::string content;
  ContentJoiner joiner;
  for (size_t i = 0; i < streams.size(); ++i) {
    if (i > 0) content += joiner.Joint();
    if (content.size() >= most) break;
    if (i > 0 && starts) starts->push_back(content.size());
    const TPDFStream& stream = *streams[i];
    std::string part = most == SIZE_MAX
                           ? stream.GetDecodedStream()
                           : DecodeFiltersUpTo(stream.Stream(), FiltersOf(*stream.Dictionary()), most - content.size());
    // A lone stream, as most pages have, is joined to nothing.
    if (streams.size() > 1) joiner.Add(part);
    content += part;
  }
  return content;
}

}  // namespace veldomark
