// The glyphs of a Type 3 font, which are content streams for the interpreter to run.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/cmaps/cmap.h"
#include "engine/core/encodings/encoding_vectors.h"
#include "platform/system/geometry.h"

namespace veldomark {

class TPDFDictionary;
class TPDFStream;

class TPDFType3Rasterizer {
 public:
  /// `encoding` must outlive the rasterizer.
  TPDFType3Rasterizer(TPDFDictionary& font, const GlyphNameVector& encoding);

  /// The font dictionary, which also holds the "Resources" of the procedures.
  TPDFDictionary& Dict() const { return font_; }
  /// Glyph space to text space.
  const Matrix& FontMatrix() const { return font_matrix_; }

  /// The stream of a code's glyph procedure, null when it has none.
  TPDFStream* GetCharProcStream(CharCode code) const;
  /// Its content, decoded once and no further than `most_bytes`; empty when there is none.
  const std::string& GetCharProc(CharCode code, size_t most_bytes);

  /// What the rasterizer takes in memory with the procedures decoded so far.
  size_t Bytes() const { return sizeof(*this) + procedure_bytes_; }

 private:
  TPDFDictionary& font_;
  const GlyphNameVector& encoding_;
  Matrix font_matrix_;
  std::array<std::optional<std::string>, kSimpleFontCodes> procedures_;
  size_t procedure_bytes_ = 0;
};

}  // namespace veldomark
