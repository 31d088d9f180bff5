/*
 * Ties the text typed into a new block to the lines the engine laid it out in, so that a caret or
 * selection can be drawn and a click turned into a character position. Lines are read from the
 * engine, matched against the typed text, then measured. The position functions count characters
 * by the measured widths, so measuring must come before them. Areas and offsets are in points from
 * the top-left corner; only drawing scales them to pixels.
 */
#include "app/editor/new_text_caret.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// Blocks whose top and bottom lie this close, in points, are on one line.
constexpr double kSameLine = 0.1;
/// The caret reaches this far below its line, in points; an empty text's caret starts this far below the top.
constexpr double kCaretBelow = 2;
constexpr double kEmptyCaretTop = 3;

bool IsSpace(char16_t c) { return c == u' '; }

}  // namespace

std::vector<ExtractedLine> ReadTextLines(TZaltoPDF& engine, double page_height) {
  std::vector<ExtractedLine> lines;
  const int list = engine.ExtractPageTextBlocks(text_blocks::kLines);
  if (list <= 0) return lines;
  // The blocks are numbered from 1.
  const int count = engine.GetTextBlockCount(list);
  for (int i = 1; i <= count; ++i) {
    const auto bound = [&](int index) { return engine.GetTextBlockBound(list, i, index); };
    // The bounds are x and y of four corners in turn, and their extremes give an upright box. The
    // engine's y runs upward: on a page 200 high, corners at y 178 and 190 give bottom 22 and top
    // 10.
    const double left = std::min({bound(1), bound(3), bound(5), bound(7)});
    const double right = std::max({bound(1), bound(3), bound(5), bound(7)});
    const double top = page_height - std::max({bound(2), bound(4), bound(6), bound(8)});
    const double bottom = page_height - std::min({bound(2), bound(4), bound(6), bound(8)});
    const QRectF area(QPointF(left, top), QPointF(right, bottom));
    std::u16string text = engine.GetTextBlockText(list, i);
    // Only the line read last is compared, so the blocks of a line merge when they come one after
    // another. The space that joins them may not have been typed, which `AlignLines` allows for by
    // ignoring spaces in the extracted text.
    if (!lines.empty() && std::abs(area.top() - lines.back().area.top()) < kSameLine &&
        std::abs(area.bottom() - lines.back().area.bottom()) < kSameLine) {
      ExtractedLine& last = lines.back();
      last.text += u' ' + text;
      last.area = last.area.united(area);
      continue;
    }
    lines.push_back({std::move(text), area});
  }
  engine.ReleaseTextBlocks(list);
  return lines;
}

NewTextLayout AlignLines(std::u16string_view typed, const std::vector<ExtractedLine>& lines) {
  NewTextLayout layout;
  std::size_t at = 0;
  for (const ExtractedLine& line : lines) {
    // A line after the first begins after the space that broke it off.
    if (!layout.lines.empty() && at < typed.size() && IsSpace(typed[at])) ++at;
    // With `ab cd ef` laid out as `ab cd` and `ef`, the first line gets start 0 and length 5; the
    // space at 5 is stepped over, and the second gets start 6 and length 2. A further space would
    // count in the new line.
    const std::size_t start = at;
    std::size_t end = at;
    for (const char16_t c : line.text) {
      if (IsSpace(c)) continue;
      while (at < typed.size() && typed[at] != c && IsSpace(typed[at])) ++at;
      // On a mismatch the line keeps what matched so far, and the next line goes on from `at`.
      if (at >= typed.size() || typed[at] != c) break;
      end = ++at;
    }
    layout.lines.push_back({static_cast<int>(start), static_cast<int>(end - start), line.area});
  }
  // What follows the last line (trailing spaces the layout drops) still belongs to it.
  if (!layout.lines.empty()) {
    TextLine& last = layout.lines.back();
    last.length = static_cast<int>(typed.size()) - last.start;
  }
  return layout;
}

void MeasureLines(NewTextLayout& layout, std::u16string_view typed, const TextWidth& width) {
  for (TextLine& line : layout.lines) {
    line.widths.clear();
    const int from = std::clamp(line.start, 0, static_cast<int>(typed.size()));
    const int count = std::clamp(line.length, 0, static_cast<int>(typed.size()) - from);
    // Entry k - 1 is the width of the first k characters measured together, not a sum of single
    // widths.
    for (int k = 1; k <= count; ++k) line.widths.push_back(width(typed.substr(from, k)));
  }
}

namespace {

/// The index of the line that holds `position`; -1 without lines.
int LineOf(const NewTextLayout& layout, int position) {
  const int count = static_cast<int>(layout.lines.size());
  for (int i = 0; i < count; ++i) {
    const TextLine& line = layout.lines[static_cast<std::size_t>(i)];
    // At a break without a space, one position is both a line's end and the next one's start, and
    // the earlier line takes it. A position past the text falls to the last line.
    if (line.start + static_cast<int>(line.widths.size()) >= position || i + 1 == count) return i;
  }
  return -1;
}

}  // namespace

CaretSpot CaretSpotOf(const NewTextLayout& layout, int position) {
  const int index = LineOf(layout, position);
  if (index < 0) return {};
  const TextLine& line = layout.lines[static_cast<std::size_t>(index)];
  const int count = std::clamp(position - line.start, 0, static_cast<int>(line.widths.size()));
  return {index, count > 0 ? line.widths[static_cast<std::size_t>(count - 1)] : 0};
}

int LineStartOf(const NewTextLayout& layout, int position) {
  const int index = LineOf(layout, position);
  return index < 0 ? position : layout.lines[static_cast<std::size_t>(index)].start;
}

int LineEndOf(const NewTextLayout& layout, int position) {
  const int index = LineOf(layout, position);
  if (index < 0) return position;
  const TextLine& line = layout.lines[static_cast<std::size_t>(index)];
  return line.start + static_cast<int>(line.widths.size());
}

std::optional<int> PositionAt(const NewTextLayout& layout, QPointF point) {
  for (const TextLine& line : layout.lines) {
    const QRectF& a = line.area;
    if (point.x() < a.left() || point.x() > a.right() || point.y() < a.top() || point.y() > a.bottom()) continue;
    // With widths 6, 12 and 20, a point 2 in gives the line's start, 4 gives start + 1 and 7 gives
    // start + 2: past the first half of the first character, the place after the character hit is
    // taken.
    for (std::size_t k = 1; k <= line.widths.size(); ++k) {
      const double width = line.widths[k - 1];
      if (a.left() + width <= point.x()) continue;
      if (k == 1 && point.x() < a.left() + width / 2) return line.start;
      return line.start + static_cast<int>(k);
    }
    return line.start + static_cast<int>(line.widths.size());
  }
  return std::nullopt;
}

void DrawTextCursor(QImage& picture, const NewTextLayout& layout, CaretSpot start, std::optional<CaretSpot> end,
                    double scale, const EmptyCaret& empty) {
  QPainter painter(&picture);
  const auto px = [scale](double points) { return std::round(points * scale); };
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::red, 2, Qt::SolidLine, Qt::FlatCap));
  const auto in_range = [&](int line) { return line >= 0 && line < static_cast<int>(layout.lines.size()); };
  if (!in_range(start.line)) {
    // The pen is 2 wide, so a caret 1 in from either edge stays wholly in the picture.
    const double x = empty.alignment == ContentAlignment::kCentre  ? px(empty.box_width / 2)
                     : empty.alignment == ContentAlignment::kRight ? px(empty.box_width) - 1
                                                                   : 1;
    painter.drawLine(QPointF(x, px(kEmptyCaretTop)), QPointF(x, px(std::max(empty.text_height, kEmptyCaretTop))));
    return;
  }
  const auto top = [&](int line) { return px(layout.lines[line].area.top()); };
  const auto bottom = [&](int line) { return px(layout.lines[line].area.bottom() + kCaretBelow); };
  const auto left = [&](int line) { return layout.lines[line].area.left(); };
  if (!end || !in_range(end->line)) {
    const double x = px(left(start.line) + start.offset);
    painter.drawLine(QPointF(x, top(start.line)), QPointF(x, bottom(start.line)));
    return;
  }
  // The loop below counts up from `start.line`, so a selection over several lines given end first
  // would draw nothing without this swap.
  if (end->line < start.line || (end->line == start.line && end->offset < start.offset)) std::swap(start, *end);
  painter.setBrush(QBrush(Qt::gray, Qt::BDiagPattern));
  painter.setPen(QPen(Qt::gray, 1));
  for (int i = start.line; i <= end->line; ++i) {
    const double from = i == start.line ? left(i) + start.offset : left(i);
    const double to = i == end->line ? left(i) + end->offset : layout.lines[i].area.right();
    painter.drawRect(QRectF(QPointF(px(from), top(i)), QPointF(px(to), bottom(i))));
  }
}

}  // namespace veldomark::app
