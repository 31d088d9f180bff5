// The caret and the selection of a new text being typed: the lines that the engine laid the text out in, where a
// position of the typed text falls on them, and the drawing of both over the rendered text.
#pragma once

#include <QImage>
#include <QRectF>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/editing/writers/object_creator.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

/// One laid-out line: the part of the typed text that it shows, and its rectangle in points, y downward from the
/// top of the text's box.
struct TextLine {
  int start = 0;
  int length = 0;
  QRectF area;
  /// The width in points of the line's first 1, 2, ... characters, once measured.
  std::vector<double> widths;
};

struct NewTextLayout {
  std::vector<TextLine> lines;
};

/// Lines of one paragraph as the engine extracted them, rectangles already in points from the box's top-left.
struct ExtractedLine {
  std::u16string text;
  QRectF area;
};

/// Gathers the blocks of the engine's selected page into lines (blocks on one height join), y turned downward from
/// a page of `page_height` points.
std::vector<ExtractedLine> ReadTextLines(TZaltoPDF& engine, double page_height);

/// Finds where each extracted line lies in `typed`: a line break stands for the one space at which the line was
/// wrapped, and spaces that one side has and the other has not are passed over.
NewTextLayout AlignLines(std::u16string_view typed, const std::vector<ExtractedLine>& lines);

/// A position of the typed text on the layout: its line, and how far from the line's left it stands, in points.
struct CaretSpot {
  int line = -1;
  double offset = 0;
};
/// The width in points of a part of the typed text, in the text's font, size, spacing and scale.
using TextWidth = std::function<double(std::u16string_view)>;

/// Measures every line's prefixes, once for each layout, so that the caret and the pointer need no engine.
void MeasureLines(NewTextLayout& layout, std::u16string_view typed, const TextWidth& width);

/// The measured line that holds `position`: the first whose end reaches it. Without lines, line -1.
CaretSpot CaretSpotOf(const NewTextLayout& layout, int position);

/// The position of the typed text that a press at `point` (points from the box's top-left) puts the caret at: before
/// a line's first character when the press is on its left half, else after the character pressed; the end of the
/// line beyond its last. Empty off every line.
std::optional<int> PositionAt(const NewTextLayout& layout, QPointF point);

/// The start or the end of the line that holds `position`, for the Home and End keys.
int LineStartOf(const NewTextLayout& layout, int position);
int LineEndOf(const NewTextLayout& layout, int position);

/// What the caret of an empty text needs: where it stands across the box, and the text's height.
struct EmptyCaret {
  ContentAlignment alignment = ContentAlignment::kLeft;
  double box_width = 0;
  double text_height = 0;
};

/// Draws the caret at `start` (a red line 2 pixels wide) or, with `end`, the hatched selection from `start` to `end`
/// on `picture`, whose pixels are `scale` to a point. With no line, the caret of an empty text.
void DrawTextCursor(QImage& picture, const NewTextLayout& layout, CaretSpot start, std::optional<CaretSpot> end,
                    double scale, const EmptyCaret& empty);

}  // namespace veldomark::app
