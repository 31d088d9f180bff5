#include "engine/api/content_operators.h"

#include <algorithm>
#include <new>

#include "engine/api/content_operator_reader.h"
#include "engine/core/content_lexer.h"
#include "engine/core/syntax.h"
#include "engine/fonts/font_collection.h"
#include "engine/render/interpreter/content_run.h"
#include "engine/render/interpreter/resource_cache.h"
#include "platform/system/numbers.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

constexpr std::string_view kNumberStart = "+-.0123456789";

ContentOperatorList OutOfMemory() {
  ContentOperatorList list;
  list.complete = false;
  list.out_of_memory = true;
  list.error = "out of memory";
  return list;
}

}  // namespace

namespace {

ContentOperatorList Read(std::string_view content, const Matrix& start, std::span<const size_t> stream_starts,
                         ContentOperatorBatches* batches, size_t batch_size,
                         std::optional<ContentReadStop> stop = std::nullopt) {
  ContentOperatorList list;
  list.content = content;
  try {
    // The interpreter as it lists a page, without a drawing, and here without resources too: what it does with an
    // operator then depends on the content alone.
    TPDFPintura canvas;
    TPDFFontCollection fonts;
    ResourceCache resources;
    const TGDIPlusSettings settings;
    RenderSession session{canvas, fonts, resources, settings, OptionalContentFilter({})};
    ContentOperatorReader reader(list, content, stream_starts, batches, batch_size);
    if (stop) reader.StopAt(*stop);
    session.listener = &reader;
    const bool read = InterpretContent(session, content, {.listed = true}, {.ctm = start});
    if (list.out_of_memory) return OutOfMemory();
    reader.Flush();
    if (list.stopped) {
      // What follows was not read, as asked; but a content that ends inside a string, an array or a dictionary
      // fails as it does read whole, since what is written after it would be taken in.
      reader.CheckEnd();
      return list;
    }
    if (!read) {
      list.complete = false;
      list.error = session.error;
      list.error_offset = reader.LastEnd();
      return list;
    }
    reader.CheckEnd();
    if (list.complete && !session.error.empty()) list.error = session.error;  // The work ran out: the rest is unread.
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
  return list;
}

}  // namespace

ContentOperatorList ReadContentOperators(std::string_view content, const Matrix& start,
                                         std::span<const size_t> stream_starts) {
  return Read(content, start, stream_starts, nullptr, 0);
}

ContentOperatorList ReadContentOperatorsInBatches(std::string_view content, const Matrix& start,
                                                  std::span<const size_t> stream_starts,
                                                  ContentOperatorBatches& batches, size_t batch_size) {
  return Read(content, start, stream_starts, &batches, std::max<size_t>(batch_size, 1));
}

ContentOperatorList ReadContentOperatorsInBatches(std::string_view content, const Matrix& start,
                                                  std::span<const size_t> stream_starts,
                                                  ContentOperatorBatches& batches, size_t batch_size,
                                                  ContentReadStop stop) {
  return Read(content, start, stream_starts, &batches, std::max<size_t>(batch_size, 1), stop);
}

ContentOperatorList ReadContentOperatorsToEnd(std::string_view content, const Matrix& start) {
  size_t end = content.size();
  while (end > 0 && IsContentWhitespace(content[end - 1])) --end;
  ContentOperatorList list = Read(content, start, {}, nullptr, 0, ContentReadStop{end});
  if (list.stopped && list.stopped->offset != end) list.stopped.reset();
  return list;
}

bool ContentUsesTextPlacesInForce(std::string_view content) {
  // Every operator that could names itself with one of these; most content that draws no text has none of them.
  if (content.find_first_of("T'\"D") == std::string_view::npos) return false;
  ContentLexer lexer(content);
  for (ContentToken token = lexer.Next(); token.kind != ContentTokenKind::kEnd; token = lexer.Next()) {
    if (token.kind != ContentTokenKind::kKeyword) continue;
    const std::string_view name = token.text;
    if (name == "BT" || name == "Tm") return false;
    if (name == "Td" || name == "TD" || name == "T*" || name == "Tj" || name == "TJ" || name == "'" || name == "\"" ||
        name == "Do")
      return true;
  }
  return false;
}

bool ContentReadEnd::SameFor(const ContentReadEnd& other) const {
  return marked_content == other.marked_content && levels == other.levels;
}

std::optional<double> ReadContentNumber(std::string_view token) {
  // A number with letters in it is none: the interpreter drops the operands before it.
  if (token.empty() || kNumberStart.find(token.front()) == std::string_view::npos) return std::nullopt;
  if (std::ranges::any_of(token, [](char c) { return IsAsciiLetter(static_cast<unsigned char>(c)); })) {
    return std::nullopt;
  }
  // One without digits, such as a lone "-" that some producers leave in a "TJ" array, is drawn as 0.
  return ParseDecimalNumber(token) + 0.0;
}

bool IsContentWhitespace(char c) { return IsPdfWhitespace(c); }

}  // namespace veldomark
