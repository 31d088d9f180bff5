// A CMap in memory: how a string divides into codes, and the CID or the text of each code.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/cmaps/cmap_sections.h"
#include "engine/core/cmaps/code_ranges_by_length.h"
#include "engine/core/cmaps/packed_cid_ranges.h"

namespace veldomark {

enum class TPDFHalvikPDFLibraryCMapType { kToCode, kToUnicode, kGIDToCID };

/// A character code as it stands in a string.
struct CharCode {
  uint32_t value = 0;
  uint8_t length = 1;  ///< In bytes, 1 to 4.

  /// Word spacing applies to the single byte 32 only.
  bool IsWordSpace() const { return value == ' ' && length == 1; }
  bool operator==(const CharCode&) const = default;
};

/// What a code maps to: one CID, or the UTF-16 units of a text.
struct CMapValue {
  std::array<char16_t, 4> units{};
  uint8_t count = 0;

  std::u16string_view Text() const { return {units.data(), count}; }
};

struct THalvikPDFLibraryCMapRange {
  uint32_t start_code = 0;
  uint32_t end_code = 0;
  CMapValue value;          ///< Of `start_code`; its last unit counts up through the range.
  uint8_t code_length = 2;  ///< In bytes.
};

class THalvikPDFLibraryCMap {
 public:
  using Range = THalvikPDFLibraryCMapRange;

  const std::string& CMapName() const { return name_; }
  void SetCMapName(std::string name) { name_ = std::move(name); }
  TPDFHalvikPDFLibraryCMapType CMapType() const { return type_; }
  void SetCMapType(TPDFHalvikPDFLibraryCMapType type) { type_ = type; }
  bool IsVertical() const { return vertical_; }
  void SetVertical(bool vertical) { vertical_ = vertical; }

  /// The name given with "usecmap". Whoever loads the CMap resolves it and calls `SetUseCMap`.
  const std::string& UseCMapName() const { return use_cmap_name_; }
  void SetUseCMapName(std::string name) { use_cmap_name_ = std::move(name); }
  /// The parent, which answers for the codes and code spaces that this CMap lacks.
  const THalvikPDFLibraryCMap* UseCMap() const { return parent_.get(); }
  void SetUseCMap(std::shared_ptr<const THalvikPDFLibraryCMap> parent) { parent_ = std::move(parent); }

  /// Makes every code map to itself.
  void SetIdentityMapping() { identity_ = true; }
  bool IsIdentity() const { return identity_; }
  /// Some mapping has a one-byte code.
  bool SingleByteCMap() const { return single_byte_; }

  void AddCodespaceRange(CharCode low, uint32_t high);
  void AddCIDRange(CharCode low, uint32_t high, uint16_t first_cid);
  /// Keeps the first four units of `destination`; an empty one maps nothing.
  void AddBFRange(CharCode low, uint32_t high, std::u16string_view destination);

  /// Ranges of CIDs that stay where they lie, beside any that are added; a predefined CMap has these only.
  void SetPackedCIDRanges(PackedCIDRanges ranges, bool has_one_byte_codes);

  bool HasCIDRanges() const { return !cid_ranges_.Empty() || !packed_cid_ranges_.Empty(); }
  /// The ranges that were added, in their order, then the packed ones. Made on each call.
  std::vector<Range> CIDRanges() const;
  const std::vector<Range>& BFRanges() const { return bf_ranges_.Ranges(); }

  /// The code at the start of a non-empty string, by the code-space ranges.
  CharCode ReadCode(std::string_view text) const;
  /// Whether a code-space range holds the code, at its own length; ReadCode gives a code outside them too.
  bool InCodeSpace(CharCode code) const;

  /// The CID of a code when this is a CMap of CIDs, else its text. Of overlapping ranges of CIDs the first wins, as
  /// in the predefined CMaps; of those of text the last, as every reader of ToUnicode CMaps has it.
  std::optional<CMapValue> GetValue(uint32_t code) const;
  std::optional<uint16_t> GetCID(uint32_t code) const;
  /// The same for a code of a string, which tells <20> from <0020> in a CMap that maps both.
  std::optional<uint16_t> GetCID(CharCode code) const;
  std::optional<CMapValue> GetText(uint32_t code) const;
  /// The same for a code of a string, which tells <20> from <0020> in a CMap that maps both.
  std::optional<CMapValue> GetText(CharCode code) const;

  /// For a CMap whose codes are UTF-16: the character and CID of every code, sorted.
  std::vector<std::pair<char32_t, uint16_t>> GetCIDList() const;

  /// Mappings of codes to bytes, kept apart from the ranges.
  void AddMapping(uint32_t input_size, uint32_t code, std::string_view target) {
    sections_.Add(input_size, code, target);
  }
  bool ContainsCode(uint32_t input_size, uint32_t code) const;
  /// The target of the code, else of code 32; else a two-byte code maps to its own bytes.
  std::optional<std::string> GetMappingToByteArray(uint32_t input_size, uint32_t code) const;
  /// The target as a number, 0 when there is none. An `input_size` of 0 means any size.
  uint16_t GetMappingToWord(uint32_t input_size, uint32_t code) const;
  std::u16string GetMappingToWideString(uint32_t input_size, uint32_t code) const;
  /// Builds the search indexes that lookups would build, so that the CMap can be read from several threads.
  void BuildIndexes() const;

  /// The binary form of the mappings.
  void SaveToStream(Stream& stream) const { sections_.SaveToStream(stream); }
  void LoadFromStream(Stream& stream) { sections_.LoadFromStream(stream); }

 private:
  std::string name_;
  std::string use_cmap_name_;
  std::shared_ptr<const THalvikPDFLibraryCMap> parent_;
  TPDFHalvikPDFLibraryCMapType type_ = TPDFHalvikPDFLibraryCMapType::kToCode;
  bool identity_ = false;
  bool single_byte_ = false;
  bool vertical_ = false;
  std::vector<Range> codespace_ranges_;
  CodeRangesByLength<Range> cid_ranges_;
  PackedCIDRanges packed_cid_ranges_;
  CodeRangesByLength<Range> bf_ranges_{RangeOverlap::kLastWins};
  CMapSections sections_;
};

}  // namespace veldomark
