/*
 * Finds a code's glyph procedure through the name that the encoding gives the code, and keeps the
 * decoded content for later calls.
 */
#include "engine/fonts/type3_rasterizer.h"

#include "engine/core/objects.h"

namespace veldomark {

TPDFType3Rasterizer::TPDFType3Rasterizer(TPDFDictionary& font, const GlyphNameVector& encoding)
    : font_(font),
      encoding_(encoding),
      font_matrix_(font.Has("FontMatrix") ? font.MatrixValue("FontMatrix") : Matrix::Scaling(0.001, 0.001)) {}

TPDFStream* TPDFType3Rasterizer::GetCharProcStream(CharCode code) const {
  return font_.FindPath<TPDFStream>({"CharProcs", encoding_[static_cast<uint8_t>(code.value)]});
}

const std::string& TPDFType3Rasterizer::GetCharProc(CharCode code, size_t most_bytes) {
  std::optional<std::string>& procedure = procedures_[static_cast<uint8_t>(code.value)];
  // The first call's `most_bytes` therefore holds for this code from then on, and a code without a
  // stream is remembered as an empty string.
  if (!procedure) {
    const TPDFStream* stream = GetCharProcStream(code);
    procedure = stream ? stream->GetDecodedStream(most_bytes) : std::string();
    procedure_bytes_ += procedure->capacity();
  }
  return *procedure;
}

}  // namespace veldomark
