/*
 * LocateStreamData finds the "stream" keyword, steps over its line end and tests the stated length
 * by looking for "endstream" just behind the data. When that fails or no length is given,
 * MeasureData searches for the end and trims the line end before it. The searches work on indexes
 * into windows of the source, so each result adds the window's start to become a position in the
 * source.
 */
#include "engine/core/xref/stream_locator.h"

#include "engine/core/syntax.h"

namespace veldomark {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kStream = "stream";
constexpr std::string_view kEndStream = "endstream";
// The literal begins with a NUL, so without the sv suffix the view would be empty.
constexpr std::string_view kBlanks = "\0\t\f "sv;
constexpr int64_t kKeywordWindow = 512;
constexpr int64_t kEndWindow = 64;

std::optional<int64_t> FindEndKeywordAt(const ByteSource& source, int64_t position) {
  std::string buffer;
  const std::string_view text = source.Read(position, kEndWindow, buffer);
  const size_t keyword = text.find_first_not_of(kPdfWhitespace);
  if (keyword == text.npos || !text.substr(keyword).starts_with(kEndStream)) return std::nullopt;
  return position + static_cast<int64_t>(keyword + kEndStream.size());
}

StreamExtent MeasureData(const ByteSource& source, int64_t start, int64_t search_limit) {
  std::string buffer;
  std::string_view data = source.Read(start, search_limit - start, buffer);
  // Cutting at "endobj" first keeps the search from running on to the "endstream" of a later
  // object.
  data = data.substr(0, data.find("endobj"));
  const size_t keyword = data.find(kEndStream);
  const int64_t end = start + static_cast<int64_t>(keyword == data.npos ? data.size() : keyword + kEndStream.size());

  data = data.substr(0, keyword);
  // Blanks belong to the data unless they only indent the keyword on its line.
  const std::string_view line_end = data.substr(0, data.find_last_not_of(kBlanks) + 1);
  // At most one line end is dropped: "abc\r\n  endstream" gives length 3 and an end 16 past the
  // start, while "abc  endstream" keeps its blanks and gives length 5.
  if (line_end.ends_with('\n') || line_end.ends_with('\r')) {
    data = line_end.substr(0, line_end.size() - (line_end.ends_with("\r\n") ? 2 : 1));
  }
  return {.start = start, .length = std::ssize(data), .end = end};
}

}  // namespace

std::optional<StreamExtent> LocateStreamData(const ByteSource& source, int64_t dictionary_end,
                                             std::optional<int64_t> stated_length, int64_t search_limit) {
  std::string buffer;
  const std::string_view text = source.Read(dictionary_end, kKeywordWindow, buffer);
  // Stopping at "obj", which "endobj" also contains, keeps out the keyword of a following object.
  const size_t keyword = text.substr(0, text.find("obj")).find(kStream);
  if (keyword == text.npos || text.substr(0, keyword).ends_with("end")) return std::nullopt;

  const size_t after_keyword = keyword + kStream.size();
  const size_t line_end = std::min(text.find_first_not_of(kBlanks, after_keyword), text.size());
  const std::string_view rest = text.substr(line_end);
  const size_t line_end_size = rest.starts_with("\r\n") ? 2 : rest.starts_with('\n') || rest.starts_with('\r');
  const int64_t start = dictionary_end + static_cast<int64_t>(line_end + line_end_size);

  // Comparing with the bytes that are left, before anything is added to the length, avoids
  // overflow when it is huge.
  if (stated_length && *stated_length >= 0 && *stated_length <= source.Size() - start) {
    if (const std::optional<int64_t> end = FindEndKeywordAt(source, start + *stated_length)) {
      const bool well_formed = text.find_first_not_of(kPdfWhitespace) == keyword && line_end == after_keyword &&
                               rest.substr(0, line_end_size).ends_with('\n');
      return StreamExtent{start, *stated_length, *end, well_formed};
    }
  }
  return MeasureData(source, start, search_limit);
}

}  // namespace veldomark
