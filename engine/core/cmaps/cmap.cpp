/*
 * Cuts strings into character codes and maps each code to a CID or to text. The Add methods fill
 * lists of ranges; ReadCode then takes a code off a string by the code-space ranges, and GetCID,
 * GetText or GetValue looks it up. A code that the CMap's own ranges leave unanswered goes on to
 * the parent, unless the identity mapping has answered first. The byte mappings in `sections_` are
 * a separate store, which the range lookups do not consult.
 */
#include "engine/core/cmaps/cmap.h"

#include "platform/system/byte_order.h"

namespace veldomark {
namespace {

using Range = THalvikPDFLibraryCMapRange;

/// Every code is tried against every code-space range; real CMaps have a handful.
constexpr size_t kMaxCodespaceRanges = 256;
constexpr uint32_t kMaxCID = 0xFFFF;

/// How many leading bytes of the text lie within the bounds that the range sets for each byte.
size_t MatchingBytes(const Range& range, std::string_view text) {
  // Each byte has bounds of its own, so this differs from comparing whole numbers. With <8140> to
  // <9FFC>, the text 82 20 gives 1: as a number 8220 lies between the two, but its second byte 20
  // is below 40.
  size_t count = 0;
  for (; count < range.code_length && count < text.size(); ++count) {
    const size_t shift = 8 * (range.code_length - 1 - count);
    const auto byte = static_cast<uint8_t>(text[count]);
    if (byte < (range.start_code >> shift & 0xFF) || byte > (range.end_code >> shift & 0xFF)) break;
  }
  return count;
}

CharCode BigEndianCode(std::string_view text, size_t length) {
  // A string that ends inside a code gives a shorter code: of two bytes wanted with only 81 left,
  // the result is the value 0x81 with length 1.
  length = std::min(length, text.size());
  return {ReadBigEndian<uint32_t>(text, 0, length), static_cast<uint8_t>(length)};
}

CMapValue ValueInRange(const Range& range, uint32_t code) {
  CMapValue value = range.value;
  // The value must have at least one unit, or this index falls before the array. Code-space ranges
  // have none and must not come here.
  char16_t& last = value.units[value.count - 1];
  // Only the last unit counts up, and it wraps at 16 bits without a carry into the unit before. A
  // range from 0x20 with first CID 1 gives 0x41 the CID 1 + 0x21 = 34.
  last = static_cast<char16_t>(last + (code - range.start_code));
  return value;
}

char32_t CharacterOfUTF16Code(uint32_t code) {
  constexpr uint32_t kFirstPair = 0xD800DC00;
  if (code < kFirstPair) return code;
  // A surrogate pair read as one number: 0xD840DC0B gives 0x40 * 0x400 + 0x0B + 0x10000 = 0x2000B.
  return ((code >> 16) - 0xD800) * 0x400 + ((code & 0xFFFF) - 0xDC00) + 0x10000;
}

}  // namespace

void THalvikPDFLibraryCMap::AddCodespaceRange(CharCode low, uint32_t high) {
  if (codespace_ranges_.size() >= kMaxCodespaceRanges) return;
  // Keeps the list sorted by code length, with ranges of equal length in the order they were
  // added. ReadCode depends on this to stop early.
  const auto longer = std::ranges::upper_bound(codespace_ranges_, low.length, {}, &Range::code_length);
  codespace_ranges_.insert(longer, {low.value, high, {}, low.length});
}

void THalvikPDFLibraryCMap::AddCIDRange(CharCode low, uint32_t high, uint16_t first_cid) {
  single_byte_ |= low.length == 1;
  const Range range{low.value, high, {{first_cid}, 1}, low.length};
  cid_ranges_.Add(range);
}

void THalvikPDFLibraryCMap::SetPackedCIDRanges(PackedCIDRanges ranges, bool has_one_byte_codes) {
  packed_cid_ranges_ = ranges;
  single_byte_ |= has_one_byte_codes;
}

std::vector<Range> THalvikPDFLibraryCMap::CIDRanges() const {
  std::vector<Range> ranges = cid_ranges_.Ranges();
  ranges.reserve(ranges.size() + packed_cid_ranges_.Size());
  for (size_t index = 0; index < packed_cid_ranges_.Size(); ++index) {
    const PackedCIDRange packed = packed_cid_ranges_[index];
    ranges.push_back({packed.first_code, packed.last_code, {{packed.first_cid}, 1}, packed.code_length});
  }
  return ranges;
}

void THalvikPDFLibraryCMap::AddBFRange(CharCode low, uint32_t high, std::u16string_view destination) {
  single_byte_ |= low.length == 1;
  CMapValue value;
  // `copy` stops at the four units that fit and returns how many it took, so the count always
  // matches the stored units.
  value.count = static_cast<uint8_t>(destination.copy(value.units.data(), value.units.size()));
  // ValueInRange needs a last unit to count up, so a value without units must not reach the list.
  if (value.count == 0) return;
  const Range range{low.value, high, value, low.length};
  bf_ranges_.Add(range);
}

CharCode THalvikPDFLibraryCMap::ReadCode(std::string_view text) const {
  // The shortest range that holds the leading bytes gives the code. A code outside the code space is as long as the
  // range whose bounds hold most of its leading bytes, the shorter of two that hold as many, or else one byte.
  size_t length = 0;
  const Range* closest = nullptr;
  size_t closest_match = 0;
  bool any_range = false;
  for (const auto* cmap = this; cmap; cmap = cmap->UseCMap()) {
    for (const Range& range : cmap->codespace_ranges_) {  // Shortest first.
      any_range = true;
      // The ranges are sorted by length, so the rest of this list cannot give a shorter code. A
      // parent's list is still searched, as it may hold one.
      if (length && range.code_length >= length) break;
      const size_t match = MatchingBytes(range, text);
      if (match == range.code_length) {
        length = match;
      } else if (match > closest_match ||
                 (match == closest_match && closest && range.code_length < closest->code_length)) {
        closest = &range;
        closest_match = match;
      }
    }
  }
  if (length) return BigEndianCode(text, length);
  if (closest) return BigEndianCode(text, closest->code_length);
  // Without any code-space range, codes have two bytes unless this CMap has been given one-byte
  // codes.
  return BigEndianCode(text, any_range || single_byte_ ? 1 : 2);
}

bool THalvikPDFLibraryCMap::InCodeSpace(CharCode code) const {
  bool any_range = false;
  for (const auto* cmap = this; cmap; cmap = cmap->UseCMap()) {
    for (const Range& range : cmap->codespace_ranges_) {
      any_range = true;
      if (range.code_length != code.length) continue;
      std::string bytes;
      // Turns the number back into bytes so that the test is the same byte-by-byte one that
      // ReadCode makes.
      AppendBigEndian(bytes, code.value, code.length);
      if (MatchingBytes(range, bytes) == range.code_length) return true;
    }
  }
  // Must agree with the default length in ReadCode, or codes read without code-space ranges would
  // count as outside.
  return !any_range && code.length == (single_byte_ ? 1 : 2);
}

std::optional<CMapValue> THalvikPDFLibraryCMap::GetValue(uint32_t code) const {
  // The type matters when a CMap has ranges of both kinds: a ToUnicode CMap then answers with
  // text.
  const bool maps_cids = type_ != TPDFHalvikPDFLibraryCMapType::kToUnicode && HasCIDRanges();
  if (!identity_ && !maps_cids) return GetText(code);
  const auto cid = GetCID(code);
  return cid ? std::optional(CMapValue{{*cid}, 1}) : std::nullopt;
}

std::optional<uint16_t> THalvikPDFLibraryCMap::GetCID(uint32_t code) const {
  // Keeps the low 16 bits of the code.
  if (identity_) return static_cast<uint16_t>(code);
  if (const Range* range = cid_ranges_.Find(code)) return ValueInRange(*range, code).units[0];
  if (const auto cid = packed_cid_ranges_.Find(code)) return cid;
  return parent_ ? parent_->GetCID(code) : std::nullopt;
}

std::optional<uint16_t> THalvikPDFLibraryCMap::GetCID(CharCode code) const {
  // A range of the code's own length goes first. Failing that, the number alone decides, which
  // also brings in the identity mapping, the packed ranges and the parent.
  const Range* range = cid_ranges_.Find(code.value, code.length);
  return range ? ValueInRange(*range, code.value).units[0] : GetCID(code.value);
}

std::optional<CMapValue> THalvikPDFLibraryCMap::GetText(uint32_t code) const {
  if (identity_) return CMapValue{{static_cast<char16_t>(code)}, 1};
  if (const Range* range = bf_ranges_.Find(code)) return ValueInRange(*range, code);
  return parent_ ? parent_->GetText(code) : std::nullopt;
}

std::optional<CMapValue> THalvikPDFLibraryCMap::GetText(CharCode code) const {
  const Range* range = bf_ranges_.Find(code.value, code.length);
  return range ? ValueInRange(*range, code.value) : GetText(code.value);
}

std::vector<std::pair<char32_t, uint16_t>> THalvikPDFLibraryCMap::GetCIDList() const {
  std::vector<std::pair<char32_t, uint16_t>> list;
  for (const Range& range : CIDRanges()) {
    const uint32_t first_cid = range.value.units[0];
    // Stops where the CID would pass 0xFFFF and wrap. A range of 256 codes with first CID 0xFFF0
    // gives 16 pairs, and no range gives more than 65536, however wide its bounds are.
    const uint32_t last_offset = std::min(range.end_code - range.start_code, kMaxCID - first_cid);
    for (uint32_t offset = 0; offset <= last_offset; ++offset) {
      list.emplace_back(CharacterOfUTF16Code(range.start_code + offset), first_cid + offset);
    }
  }
  std::ranges::sort(list);
  return list;
}

bool THalvikPDFLibraryCMap::ContainsCode(uint32_t input_size, uint32_t code) const {
  return identity_ || sections_.Find(input_size, code);
}

std::optional<std::string> THalvikPDFLibraryCMap::GetMappingToByteArray(uint32_t input_size, uint32_t code) const {
  if (!identity_) {
    if (const auto target = sections_.Find(input_size, code, ' ')) return std::string(*target);
  }
  // Reached by an identity CMap, or when neither the code nor code 32 has a target. Only two-byte
  // codes stand for themselves: 0x1234 gives the bytes 12 34.
  if (input_size != 2) return std::nullopt;
  return std::string{static_cast<char>(code >> 8), static_cast<char>(code)};
}

uint16_t THalvikPDFLibraryCMap::GetMappingToWord(uint32_t input_size, uint32_t code) const {
  // Takes the first two bytes of a longer target; a target of one byte is the number itself.
  return static_cast<uint16_t>(BigEndianCode(sections_.Find(input_size, code).value_or(""), 2).value);
}

std::u16string THalvikPDFLibraryCMap::GetMappingToWideString(uint32_t input_size, uint32_t code) const {
  const std::string_view target = sections_.Find(input_size, code).value_or("");
  std::u16string text;
  // An odd byte at the end becomes a unit of its own: 00 41 42 gives U+0041 and U+0042.
  for (size_t at = 0; at < target.size(); at += 2)
    text += static_cast<char16_t>(BigEndianCode(target.substr(at), 2).value);
  return text;
}

void THalvikPDFLibraryCMap::BuildIndexes() const {
  // Ranges added later need another call before threads share the CMap. The parent's indexes are
  // not built here, so it needs a call of its own.
  cid_ranges_.BuildIndexNow();
  bf_ranges_.BuildIndexNow();
}

}  // namespace veldomark
