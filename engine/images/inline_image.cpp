/*
 * Takes an inline image out of a content stream: first its entries up to ID, then the extent of
 * its data, from which it makes a stream like that of an image XObject. The data may itself
 * contain the letters EI, so a length is worked out where possible and believed only if the end
 * operator follows it. Failing that, the end is searched for. All steps work with offsets into the
 * same content, and the caller's position ends up behind the operator.
 */
#include "engine/images/inline_image.h"

#include <algorithm>

#include "engine/core/content_lexer.h"
#include "engine/core/filters/filter_chain.h"
#include "engine/core/structure.h"
#include "engine/core/syntax.h"
#include "engine/graphics/color/color_space.h"
#include "engine/images/raster_image.h"
#include "platform/system/byte_order.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

constexpr size_t kNotFound = std::string_view::npos;
constexpr std::string_view kDataOperator = "ID";
constexpr std::string_view kEndOperator = "EI";

// Values are entered again under the full names, so later code need ask only for those.
constexpr std::pair<std::string_view, std::string_view> kAbbreviatedKeys[] = {{"BPC", "BitsPerComponent"},
                                                                              {"CS", "ColorSpace"},
                                                                              {"D", "Decode"},
                                                                              {"DP", "DecodeParms"},
                                                                              {"F", "Filter"},
                                                                              {"H", "Height"},
                                                                              {"I", "Interpolate"},
                                                                              {"IM", "ImageMask"},
                                                                              {"L", "Length"},
                                                                              {"W", "Width"}};

struct DataExtent {
  size_t begin;
  size_t end;
  size_t after_operator;
};

/// Reads up to and including ID. Null when something else than an entry comes first.
TPDFDictionary* ReadEntries(std::string_view content, size_t& position, TPDFStructure& store) {
  // Each call reads one object and moves `position` past it, so the order of the calls matters.
  const auto read_object = [&] {
    const auto [object, length] = store.DecodeWithLength(content.substr(position));
    position += length;
    return object;
  };
  TPDFDictionary* entries = store.NewDictionary();
  for (;;) {
    position = SkipWhitespaceAndComments(content, position);
    // Keys start with a slash, so ID cannot be mistaken for one here.
    if (content.substr(position).starts_with(kDataOperator)) break;
    if (ByteAt(content, position) != '/') return nullptr;
    // The key is read in a statement of its own, because the order in which arguments of one call
    // are evaluated is not fixed.
    const std::string_view key = NameOf(read_object());
    entries->Add(key, read_object());
  }
  position += kDataOperator.size();
  for (const auto& [abbreviation, key] : kAbbreviatedKeys) {
    if (TPDFObject* value = entries->FindRaw(abbreviation)) entries->Add(key, value);  // It wins over the long key.
  }
  return entries;
}

/// The data of a known length, if EI really follows it.
std::optional<DataExtent> TryLength(std::string_view content, size_t begin, size_t length) {
  // Comparing with what remains avoids the sum of begin and length, which could overflow for a
  // huge length. The first test keeps the subtraction from wrapping.
  if (begin > content.size() || length > content.size() - begin) return std::nullopt;
  size_t position = begin + length;
  while (position < content.size() && IsPdfWhitespace(content[position])) ++position;
  if (!IsInlineImageEndAt(content, position)) return std::nullopt;
  // White space before EI is passed over but does not count as data.
  return DataExtent{begin, begin + length, position + kEndOperator.size()};
}

DataExtent SearchEnd(std::string_view content, size_t begin) {
  const InlineImageEnd end = FindInlineImageEnd(content, begin);
  return {begin, end.data_end, end.after_operator};
}

/// The length up to the end-of-image marker, skipping the segments, which may hold a thumbnail with its own.
std::optional<size_t> JpegLength(std::string_view data) {
  if (!data.starts_with("\xFF\xD8")) return std::nullopt;
  // Goes from one FF byte to the next. Within coded data, FF 00 stands for a plain FF, and restart
  // markers have no segment; such cases advance by one byte only.
  for (size_t position = 2; (position = data.find('\xFF', position)) != kNotFound;) {
    const uint8_t marker = ByteAt(data, position + 1);
    if (marker == 0xD9) return position + 2;
    const bool has_segment = marker >= 0xC0 && marker != 0xFF && (marker < 0xD0 || marker > 0xD8);
    // The length of a segment includes its own two bytes but not the marker. A marker at 100 with
    // length 16 leads to 118.
    position += has_segment ? 2 + ReadBigEndian<uint16_t>(data, position + 2) : 1;
  }
  return std::nullopt;
}

std::optional<size_t> RawLength(const TPDFDictionary& entries, const TPDFDictionary* resources) {
  // One component of one bit holds for a stencil, which needs no colour space. Rows fill whole
  // bytes, so a stencil of 10 by 3 pixels takes 2 bytes a row, 6 in all.
  SampleLayout layout{entries.IntValue("Width"), entries.IntValue("Height"), 1, 1};
  if (!entries.BoolValue("ImageMask")) {
    ColorSpaceCache spaces;
    const ColorSpace* space = spaces.Find(entries.Find("ColorSpace"), resources);
    if (!space) return std::nullopt;
    layout.components = space->ComponentCount();
    layout.bits = entries.IntValue("BitsPerComponent", 8);
  }
  // The layout is checked before its size is computed, as the dimensions come straight from the
  // content.
  return layout.IsAllowed() ? std::optional(layout.RowSize() * layout.height) : std::nullopt;
}

/// The length that the data's own coding, or the dictionary, gives.
std::optional<size_t> KnownLength(std::string_view data, const TPDFDictionary& entries,
                                  const TPDFDictionary* resources) {
  const auto through = [&](char last) {
    const size_t position = data.find(last);
    // Includes the end marker. In "abc~>" the tilde is at 3 and the length is 5, as the '>'
    // belongs to it; for hexadecimal data '>' is the marker itself.
    return position == kNotFound ? std::nullopt : std::optional(position + 1 + (ByteAt(data, position + 1) == '>'));
  };
  const std::vector<FilterStep> filters = FiltersOf(entries);
  // Without a filter the dimensions settle the length, and a Length entry is not consulted.
  if (filters.empty()) return RawLength(entries, resources);
  if (const int length = entries.IntValue("Length"); length > 0) return length;
  // The first filter is the outermost coding, the one whose end shows in the content.
  if (filters[0].filter == Filter::kDCT) return JpegLength(data);
  if (filters[0].filter == Filter::kASCII85) return through('~');
  if (filters[0].filter == Filter::kASCIIHex) return through('>');
  return std::nullopt;
}

DataExtent FindData(std::string_view content, size_t position, const TPDFDictionary& entries,
                    const TPDFDictionary* resources) {
  // One white-space character follows ID. After a CR, an LF may be data or the rest of a line end.
  const bool line_end = content.substr(position).starts_with("\r\n");
  if (position < content.size() && IsPdfWhitespace(content[position])) ++position;
  // With a filter, the LF is taken as the rest of the line end. Without one, both readings are
  // tried below.
  if (line_end && entries.Has("Filter")) ++position;

  if (const std::optional<size_t> length = KnownLength(content.substr(position), entries, resources)) {
    const bool after_line_end = line_end && !entries.Has("Filter");
    if (auto extent = after_line_end ? TryLength(content, position + 1, *length) : std::nullopt) {
      // If the LF was data, starting after it puts the end one byte late, on the E of EI, and
      // TryLength still agrees. Asking for white space right at the end rejects that reading, and
      // the next attempt starts at the LF.
      if (IsPdfWhitespace(content[extent->end])) return *extent;
    }
    if (auto extent = TryLength(content, position, *length)) return *extent;
  }
  return SearchEnd(content, position);
}

}  // namespace

std::optional<TPDFInlineImage> ParseInlineImage(std::string_view content, size_t& position,
                                                const TPDFDictionary* resources) {
  // Keeps the substr calls from throwing when the position lies beyond the end.
  position = std::min(position, content.size());
  // The entries and the stream live in this store, so the result takes it along.
  auto store = std::make_shared<TPDFStructure>();
  TPDFDictionary* entries = ReadEntries(content, position, *store);
  if (!entries) return std::nullopt;
  const DataExtent data = FindData(content, position, *entries, resources);
  // Set before the test for empty data, so that the caller can go on after an image without any.
  position = data.after_operator;
  if (data.begin == data.end) return std::nullopt;
  TPDFStream* stream = store->NewStreamOver(content.substr(data.begin, data.end - data.begin), entries);
  return TPDFInlineImage{std::move(store), stream, resources};
}

}  // namespace veldomark
