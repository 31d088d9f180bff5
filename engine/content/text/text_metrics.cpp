/*
 * Measures text and reads the font's dimensions without writing anything to the page. Widths go
 * through TextMeasurer, so they agree with the layout code; the other values come from the font's
 * metrics in thousandths of the size, and ToPoints converts them for all but GetTextMetrics.
 */
#include "engine/content/text/text_metrics.h"

#include <cstdlib>

#include "engine/content/text/typesetter.h"
#include "engine/fonts/pdf_font.h"

namespace veldomark {
namespace {

FontMetrics MetricsOf(const TPDFPainter& painter) {
  return painter.SelFont() ? painter.SelFont()->Metrics() : FontMetrics();
}

// At size 12, 750 glyph units become 750 * 12 / 1000 = 9 points. Neither horizontal scaling nor
// rise enters here.
double ToPoints(const TPDFPainter& painter, double glyph_units) {
  return glyph_units * painter.TextSize() / kGlyphUnitsPerEm;
}

}  // namespace

double WideTextWidth(const TPDFPainter& painter, std::u16string_view text) {
  return TextMeasurer(painter, TextForm::kWide).Width(text);
}

double TextWidth(const TPDFPainter& painter, std::string_view codes) {
  return TextMeasurer(painter, TextForm::kCodes).Width(CodesToUnits(painter, codes));
}

double TextAscent(const TPDFPainter& painter) { return ToPoints(painter, MetricsOf(painter).ascent); }

double TextDescent(const TPDFPainter& painter) { return ToPoints(painter, MetricsOf(painter).descent); }

double TextAscentTM(const TPDFPainter& painter) { return ToPoints(painter, MetricsOf(painter).ascent_tm); }

double TextDescentTM(const TPDFPainter& painter) { return ToPoints(painter, MetricsOf(painter).descent_tm); }

// The bottom edge is normally negative, so subtracting it adds the part below the baseline: 900
// and -200 at size 10 give 11.
double TextHeight(const TPDFPainter& painter) {
  const auto bound = MetricsOf(painter).bound;
  return ToPoints(painter, bound.top - bound.bottom);
}

double TextBound(const TPDFPainter& painter, FontEdge edge) {
  const auto bound = MetricsOf(painter).bound;
  switch (edge) {
    case FontEdge::kLeft:
      return ToPoints(painter, bound.left);
    case FontEdge::kTop:
      return ToPoints(painter, bound.top);
    case FontEdge::kRight:
      return ToPoints(painter, bound.right);
    case FontEdge::kBottom:
      return ToPoints(painter, bound.bottom);
  }
  return 0;
}

int GetTextMetrics(const TPDFPainter& painter, TextMetric metric) {
  const FontMetrics metrics = MetricsOf(painter);
  switch (metric) {
    case TextMetric::kAscent:
      return metrics.ascent;
    case TextMetric::kDescent:
      return metrics.descent;
    case TextMetric::kInternalLeading:
      return metrics.internal_leading;
    case TextMetric::kExternalLeading:
      return metrics.external_leading;
    case TextMetric::kEmHeight:
      // The absolute value accepts a descent of either sign: -212, 905 and a leading of 117 give
      // 212 + 905 - 117 = 1000.
      return std::abs(metrics.descent) + metrics.ascent - metrics.internal_leading;
    case TextMetric::kAverageCharWidth:
      return metrics.ave_char_width;
  }
  return 0;
}

}  // namespace veldomark
