// The code-to-bytes mappings of a CMap, and their binary form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldomark {

class Stream;

/// The mappings of one code size and one target size.
struct THalvikPDFLibraryCMapSection {
  uint32_t input_size = 0;
  uint32_t target_size = 0;
  std::vector<uint32_t> inputs;  ///< Ascending.
  std::string targets;           ///< `target_size` bytes for each input.

  std::optional<std::string_view> Find(uint32_t code) const;
};

class CMapSections {
 public:
  void Add(uint32_t input_size, uint32_t code, std::string_view target);

  /// The target in the first section of that input size (0: any) that holds the code or, failing it, `substitute`.
  std::optional<std::string_view> Find(uint32_t input_size, uint32_t code,
                                       std::optional<uint32_t> substitute = std::nullopt) const;

  void SaveToStream(Stream& stream) const;
  /// Replaces the mappings. Reading stops at a section of impossible size.
  void LoadFromStream(Stream& stream);

 private:
  std::vector<THalvikPDFLibraryCMapSection> sections_;
};

}  // namespace veldomark
