// The pixel-by-pixel decoding procedures of ITU-T T.88: generic regions (6.2) and their refinement (6.3).
#pragma once

#include <array>
#include <cstdint>

#include "engine/images/codecs/jbig2/arithmetic.h"
#include "engine/images/codecs/jbig2/bilevel.h"
#include "platform/system/bit_reader.h"

namespace veldomark::jbig2 {

/// Where an adaptive pixel of a template lies, seen from the pixel being decoded.
struct Offset {
  int x = 0;
  int y = 0;

  bool operator==(const Offset&) const = default;
};

struct GenericCoding {
  int template_number = 0;
  bool typical_prediction = false;
  std::array<Offset, 4> adaptive{};
  const Bilevel* skip = nullptr;  ///< Pixels that are white without being coded.

  /// A template with its adaptive pixels in their usual places.
  static GenericCoding Nominal(int template_number);
  void ReadAdaptivePixels(BitReader& bits);
  Contexts NewContexts() const;
};

/// Decodes into `region`, which must be white.
void DecodeGenericRegion(const GenericCoding& coding, ArithmeticDecoder& decoder, Contexts& contexts, Bilevel& region);

/// Decodes Group 4 fax data into `region` and gives the number of bytes it took.
size_t DecodeMmrRegion(std::string_view data, Bilevel& region);

struct RefinementCoding {
  int template_number = 0;
  bool typical_prediction = false;
  std::array<Offset, 2> adaptive{};

  void ReadAdaptivePixels(BitReader& bits);
  Contexts NewContexts() const;
};

/// The picture that a refinement improves, with the position of its top left corner in the result.
struct Reference {
  const Bilevel& picture;
  int64_t x = 0;
  int64_t y = 0;
};

/// Decodes into `region`, which must be white.
void DecodeRefinementRegion(const RefinementCoding& coding, const Reference& reference, ArithmeticDecoder& decoder,
                            Contexts& contexts, Bilevel& region);

}  // namespace veldomark::jbig2
