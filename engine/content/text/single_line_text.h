// One line of text, placed by its baseline and aligned about that point. Without a selected font nothing is drawn.
// The wide functions take characters; their 8-bit twins take the font's codes. Angles are in degrees.
#pragma once

#include <string_view>

#include "engine/content/painter.h"

namespace veldomark {

void DrawWideText(TPDFPainter& painter, Point at, std::u16string_view text);
void DrawText(TPDFPainter& painter, Point at, std::string_view codes);

/// Continues, left-aligned, where the latest line ended.
void AppendText(TPDFPainter& painter, std::u16string_view text);
/// Moves that point to the right.
void AppendSpace(TPDFPainter& painter, double space);

/// Turned counter-clockwise about `at`.
void DrawRotatedWideText(TPDFPainter& painter, Point at, double angle, std::u16string_view text);
void DrawRotatedText(TPDFPainter& painter, Point at, double angle, std::string_view codes);

struct TextArc {
  Point center;
  double radius = 0;
  double angle = 0;            ///< Where the text is anchored, clockwise from the top.
  bool anticlockwise = false;  ///< Reads along the bottom of the circle instead of its top.
};

void DrawWideTextArc(TPDFPainter& painter, const TextArc& arc, std::u16string_view text);
void DrawTextArc(TPDFPainter& painter, const TextArc& arc, std::string_view codes);

}  // namespace veldomark
