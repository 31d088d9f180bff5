// Measures of a painter's selected font at its current size, in points. Without a font they are all 0.
#pragma once

#include <string_view>

#include "engine/content/painter.h"

namespace veldomark {

enum class FontEdge { kLeft = 1, kTop, kRight, kBottom };
enum class TextMetric { kAscent = 1, kDescent, kInternalLeading, kExternalLeading, kEmHeight, kAverageCharWidth };

/// Includes the scaling and, except in a Unicode font, the character and word spacing.
double WideTextWidth(const TPDFPainter& painter, std::u16string_view text);
/// The same for text that is already the font's codes.
double TextWidth(const TPDFPainter& painter, std::string_view codes);

double TextAscent(const TPDFPainter& painter);
/// Negative for a font that descends below the baseline.
double TextDescent(const TPDFPainter& painter);
double TextAscentTM(const TPDFPainter& painter);
double TextDescentTM(const TPDFPainter& painter);
/// The height of the font's bounding box, which is also the height of a line.
double TextHeight(const TPDFPainter& painter);
/// An edge of the font's bounding box.
double TextBound(const TPDFPainter& painter, FontEdge edge);
/// In thousandths of the size, not in points.
int GetTextMetrics(const TPDFPainter& painter, TextMetric metric);

}  // namespace veldomark
