/*
 * The constructor makes two passes over the bytes, one for "obj" and one for "trailer", and fills
 * the two lists that the accessors return. For each "obj" the header is parsed backwards,
 * generation first and then object number, within a short window. No dictionary is decoded, and
 * the trailer texts are views, so the file's bytes must outlive the object.
 */
#include "engine/core/xref/raw_analyser.h"

#include <optional>

#include "engine/core/syntax.h"
#include "platform/system/numbers.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

constexpr size_t kLongestHeader = 47;

/// Takes white space, and then a number, off the end of `text`.
std::optional<int> TakeLastNumber(std::string_view& text) {
  // A number must be followed by white space, which is what turns away the "obj" in "endobj".
  const size_t end = text.find_last_not_of(kPdfWhitespace) + 1;
  if (end == text.size()) return std::nullopt;
  text = text.substr(0, end);
  const size_t start = text.find_last_not_of("0123456789") + 1;
  const std::string_view digits = text.substr(start);
  text = text.substr(0, start);
  return ParseInt(digits);
}

std::optional<TZovRawAnalyser::ObjectHeader> HeaderBefore(std::string_view file, size_t keyword) {
  const size_t window = keyword - std::min(keyword, kLongestHeader);
  std::string_view text = file.substr(window, keyword - window);
  const std::optional<int> gen_num = TakeLastNumber(text);
  const std::optional<int> obj_num = gen_num ? TakeLastNumber(text) : std::nullopt;
  // Something must stand before the number, so digits that reach the window's start, where they
  // may be cut, are refused. For "\n12 0 obj" the text left is "\n" and the position is 1.
  if (!obj_num || text.empty() ||
      (!Contains(kPdfWhitespace, text.substr(text.size() - 1)) && !text.ends_with("endobj"))) {
    return std::nullopt;
  }
  return TZovRawAnalyser::ObjectHeader{*obj_num, *gen_num, static_cast<int64_t>(window + text.size())};
}

}  // namespace

TZovRawAnalyser::TZovRawAnalyser(std::string_view file) {
  for (size_t keyword = file.find("obj"); keyword != file.npos; keyword = file.find("obj", keyword + 1)) {
    if (const auto header = HeaderBefore(file, keyword)) headers_.push_back(*header);
  }
  for (size_t keyword = file.find("trailer"); keyword != file.npos;) {
    const size_t next = file.find("trailer", keyword + 1);
    const std::string_view text = file.substr(keyword, next - keyword);
    if (const size_t start = text.find("<<"); start != text.npos) trailers_.push_back(text.substr(start));
    keyword = next;
  }
}

}  // namespace veldomark
