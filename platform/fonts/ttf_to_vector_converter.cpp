/*
 * Collects a glyph's outline as scaled lines and cubic curves. The face traces the glyph into a
 * CurveCollector, which appends to the converter's own collection, so contours pile up over
 * several calls until Clear.
 */
#include "platform/fonts/ttf_to_vector_converter.h"

#include "platform/fonts/font_face.h"
#include "platform/fonts/installed_fonts.h"

namespace veldomark {
namespace {

class CurveCollector final : public OutlineSink {
 public:
  CurveCollector(TFontCurveCollection& curves, double scale) : curves_(curves), scale_(scale) {}

  void MoveTo(Point to) override { curves_.push_back({Reach(to), {}}); }
  // Parts go to the newest contour, so a MoveTo must have come first.
  void LineTo(Point to) override { curves_.back().parts.emplace_back(TFontLine{Reach(to)}); }
  void QuadraticTo(Point control, Point to) override {
    // The same curve as a cubic: from (0,0) with control (30,60) to (60,0), the controls become
    // (20,40) and (40,40). The points stay unscaled here, because CubicTo scales them.
    CubicTo((control * 2 + current_) * (1.0 / 3), (control * 2 + to) * (1.0 / 3), to);
  }
  void CubicTo(Point control_a, Point control_b, Point to) override {
    curves_.back().parts.emplace_back(TFontSpline{control_a * scale_, control_b * scale_, Reach(to)});
  }
  void CloseContour() override {}

 private:
  /// Makes a point the current one, and returns it scaled.
  Point Reach(Point to) {
    current_ = to;
    return to * scale_;
  }

  TFontCurveCollection& curves_;
  double scale_;
  Point current_;
};

}  // namespace

TTTFToVectorConverter::TTTFToVectorConverter() : TTTFToVectorConverter(FindInstalledFont({"Arial"}), 28) {}

void TTTFToVectorConverter::GetCharacterGlyphs(uint32_t code, CodeKind kind) {
  if (!face_) return;
  const GlyphIndex glyph = kind == CodeKind::kGlyphIndex ? code : face_->GlyphOfCharacter(code);
  const double scale = size_ / kUnitsPerEm;
  char_width_ = face_->Advance(glyph) * scale;
  CurveCollector collector(curves_, scale);
  face_->TraceOutline(glyph, collector);
}

}  // namespace veldomark
