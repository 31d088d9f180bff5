/*
 * Holds the lines of a page with a box for each character, and answers which character, gap, word
 * or text belongs to a point, a range or a rectangle. Read fills it from the engine and keeps only
 * lines with exactly one box per character, so one offset serves both text and boxes everywhere
 * else. Points are compared with lines in a LineFrame, the line's own coordinates, which makes
 * slanted and turned lines work like level ones. A range runs from one TextPosition to another,
 * the end not included. Text and TextIn both build their result through Joined.
 */
#include "app/model/search/page_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/model/documents/engine_setup.h"
#include "app/model/util/text.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/scope_guards.h"

namespace veldomark::app {
namespace {

constexpr int kLines = 3;
/// How far beside its box, as a share of the line's height, a press still lands on a line.
constexpr double kLineReach = 0.25;
/// How far apart, as a share of a line's height, the baselines of two lines of one row may be.
constexpr double kRowTolerance = 0.5;

double Dot(TPointEx p, TPointEx q) { return p.x() * q.x() + p.y() * q.y(); }
double Length(TPointEx p) { return std::hypot(p.x(), p.y()); }

/// A line's own coordinates: 0 to 1 along its baseline, and 0 to 1 from its baseline to its top.
class LineFrame {
 public:
  explicit LineFrame(const Quad& area)
      : origin_(area.bottom_left), along_(area.bottom_right - area.bottom_left), up_(area.top_left - area.bottom_left) {
    // The signed area spanned by baseline and height. It is close to zero when either is missing,
    // and Local divides by it, so Valid has to be asked first.
    determinant_ = along_.x() * up_.y() - along_.y() * up_.x();
  }

  /// False for a line without length or height, whose coordinates mean nothing.
  bool Valid() const { return std::abs(determinant_) > 1e-9; }
  // Solves point = origin + x * along + y * up. For a line at (100, 200), 200 long and 10 high,
  // the point (150, 205) gives (50 * 10) / 2000 = 0.25 and (200 * 5) / 2000 = 0.5.
  QPointF Local(TPointEx point) const {
    const TPointEx d = point - origin_;
    return {(d.x() * up_.y() - d.y() * up_.x()) / determinant_,
            (along_.x() * d.y() - along_.y() * d.x()) / determinant_};
  }
  /// In page units, from a point to the line's box.
  double DistanceTo(TPointEx point) const {
    const QPointF local = Local(point);
    const auto outside = [](double v) { return std::max({0.0, -v, v - 1}); };
    return std::hypot(outside(local.x()) * Length(along_), outside(local.y()) * Length(up_));
  }
  /// How far beside the line a point may lie along the baseline, in the line's own coordinates, for it to reach
  /// as far as `reach` heights.
  double ReachAlong(double reach) const { return reach * Length(up_) / std::max(Length(along_), 1e-9); }

 private:
  TPointEx origin_;
  TPointEx along_;
  TPointEx up_;
  double determinant_ = 0;
};

TPointEx Middle(TPointEx p, TPointEx q) { return (p + q) / 2; }
TPointEx Centre(const Quad& box) { return (box.top_left + box.top_right + box.bottom_right + box.bottom_left) / 4; }

Quad LineArea(const PageTextLine& line) { return CharactersArea(line.boxes); }

/// The character whose middle is nearest to a point along the line.
int NearestCharacter(const PageTextLine& line, const LineFrame& frame, double along) {
  // Gives 0 for a line without boxes, so callers that index with the result need at least one box.
  // Of two characters equally near, the earlier wins.
  int nearest = 0;
  double best = std::numeric_limits<double>::infinity();
  for (int i = 0; i < std::ssize(line.boxes); ++i) {
    const double distance =
        std::abs(frame.Local(Middle(line.boxes[i].bottom_left, line.boxes[i].bottom_right)).x() - along);
    if (distance < best) best = distance, nearest = i;
  }
  return nearest;
}

bool InWord(QChar c) { return c.isLetterOrNumber(); }

}  // namespace

std::vector<Quad> TextCharacterBoxes(TZaltoPDF& engine, int list, int block) {
  const auto point = [](PDFTextCorner corner) { return TPointEx(corner.x, corner.y); };
  std::vector<Quad> boxes;
  for (const PDFTextCharBox& box : engine.GetTextBlockCharBoxes(list, block)) {
    boxes.push_back({point(box.top_left), point(box.top_right), point(box.bottom_right), point(box.bottom_left)});
  }
  return boxes;
}

// Goes by position along the text, not by order, since the last character need not lie furthest
// along. Characters spanning 10 to 20, 30 to 40 and 18 to 28 give an area from 10 to 40. The
// height comes from the two outermost characters, so a taller one between them does not raise it.
Quad CharactersArea(std::span<const Quad> boxes) {
  if (boxes.empty()) return {};
  const TPointEx direction = boxes.back().bottom_right - boxes.front().bottom_left;
  const Quad *first = &boxes.front(), *last = &boxes.front();
  for (const Quad& box : boxes) {
    if (Dot(box.bottom_left, direction) < Dot(first->bottom_left, direction)) first = &box;
    if (Dot(box.bottom_right, direction) > Dot(last->bottom_right, direction)) last = &box;
  }
  return {first->top_left, last->top_right, last->bottom_right, first->bottom_left};
}

PageText PageText::Read(TZaltoPDF& engine, const ExtractionSettings& restored) {
  SetEditorTextExtraction(engine, 0);
  // Set up before the extraction so that the caller's settings come back on the early return too.
  // The page to read must already be selected in the engine.
  const ScopeExit restore([&] { ApplyTextExtractionSettings(engine, restored); });
  const int list = engine.ExtractPageTextBlocks(kLines);
  if (list == 0) return {};
  std::vector<PageTextLine> lines;
  for (int i = 1, count = engine.GetTextBlockCount(list); i <= count; ++i) {
    PageTextLine line{.text = FromWide(engine.GetTextBlockText(list, i)), .boxes = TextCharacterBoxes(engine, list, i)};
    // Dropped lines leave no gap, so a line number in a TextPosition is an index into the kept
    // lines and not the engine's block number.
    if (line.text.trimmed().isEmpty() || std::ssize(line.boxes) != line.text.size()) continue;
    lines.push_back(std::move(line));
  }
  engine.ReleaseTextBlocks(list);
  return PageText(std::move(lines));
}

std::optional<TextPosition> PageText::CharacterAt(TPointEx point) const {
  std::optional<TextPosition> found;
  double best = std::numeric_limits<double>::infinity();
  for (int l = 0; l < std::ssize(lines_); ++l) {
    const LineFrame frame(LineArea(lines_[l]));
    if (!frame.Valid()) continue;
    const QPointF local = frame.Local(point);
    const double reach_along = frame.ReachAlong(kLineReach);
    if (local.x() < -reach_along || local.x() > 1 + reach_along || local.y() < -kLineReach ||
        local.y() > 1 + kLineReach) {
      continue;
    }
    // Of lines that overlap, the one whose box holds the point, or else the nearest.
    const double distance = frame.DistanceTo(point);
    if (distance < best) {
      best = distance;
      found = TextPosition{l, NearestCharacter(lines_[l], frame, local.x())};
    }
  }
  return found;
}

// Unlike CharacterAt this has no limit of reach: a point far from all text still gets a gap, as
// long as one line has a valid frame.
std::optional<TextPosition> PageText::GapNearest(TPointEx point) const {
  std::optional<TextPosition> found;
  double best = std::numeric_limits<double>::infinity();
  for (int l = 0; l < std::ssize(lines_); ++l) {
    const LineFrame frame(LineArea(lines_[l]));
    if (!frame.Valid()) continue;
    const double distance = frame.DistanceTo(point);
    if (distance >= best) continue;
    best = distance;
    const double along = frame.Local(point).x();
    const PageTextLine& line = lines_[l];
    const int nearest = NearestCharacter(line, frame, along);
    const double middle = frame.Local(Middle(line.boxes[nearest].bottom_left, line.boxes[nearest].bottom_right)).x();
    // Gap n lies before character n. With five characters of equal width, 0.25 along is nearest to
    // character 1, whose middle is 0.3, and gives gap 1; 0.35 gives gap 2. Past the last middle it
    // gives 5, the end of the line.
    found = TextPosition{l, along < middle ? nearest : nearest + 1};
  }
  return found;
}

std::pair<TextPosition, TextPosition> PageText::WordAt(TextPosition character) const {
  const QString& text = lines_.at(character.line).text;
  // A gap at the end of a line counts as its last character. In "a big cat" position 3 gives 2 to
  // 5, while the space at 5 is no part of a word and gives 5 to 6 alone. The line must not be
  // empty.
  int from = std::clamp(character.at, 0, static_cast<int>(text.size()) - 1), to = from + 1;
  if (InWord(text[from])) {
    while (from > 0 && InWord(text[from - 1])) --from;
    while (to < text.size() && InWord(text[to])) ++to;
  }
  return {{character.line, from}, {character.line, to}};
}

QString PageText::Text(TextPosition from, TextPosition to) const {
  // A selection dragged backwards arrives with its ends reversed.
  if (to < from) std::swap(from, to);
  std::vector<std::pair<int, QString>> pieces;
  for (int l = std::max(from.line, 0); l <= to.line && l < std::ssize(lines_); ++l) {
    const QString& text = lines_[l].text;
    const qsizetype start = l == from.line ? from.at : 0, end = l == to.line ? to.at : text.size();
    if (end > start) pieces.emplace_back(l, text.mid(start, end - start));
  }
  return Joined(pieces);
}

// Walks the lines just as Text does, so that the marked areas cover the text that would be copied.
// Positions must lie within their lines, because subspan, unlike mid, does not cut them to fit.
std::vector<Quad> PageText::Areas(TextPosition from, TextPosition to) const {
  if (to < from) std::swap(from, to);
  std::vector<Quad> areas;
  for (int l = std::max(from.line, 0); l <= to.line && l < std::ssize(lines_); ++l) {
    const std::span<const Quad> boxes = lines_[l].boxes;
    const int start = l == from.line ? from.at : 0, end = l == to.line ? to.at : static_cast<int>(boxes.size());
    if (end > start) areas.push_back(CharactersArea(boxes.subspan(start, end - start)));
  }
  return areas;
}

QString PageText::TextIn(const QRectF& area) const {
  const QRectF upright = area.normalized();
  std::vector<std::pair<int, QString>> pieces;
  for (int l = 0; l < std::ssize(lines_); ++l) {
    QString inside;
    for (int i = 0; i < std::ssize(lines_[l].boxes); ++i) {
      // A character belongs to the rectangle when its centre does, so one cut by the edge is taken
      // or left as a whole.
      if (upright.contains(Centre(lines_[l].boxes[i]))) inside += lines_[l].text[i];
    }
    if (!inside.trimmed().isEmpty()) pieces.emplace_back(l, inside.trimmed());
  }
  return Joined(pieces);
}

QString PageText::Joined(const std::vector<std::pair<int, QString>>& pieces) const {
  QString text;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const auto& [line, piece] = pieces[i];
    if (i > 0) {
      const LineFrame before(LineArea(lines_[pieces[i - 1].first]));
      const double rise = before.Valid() ? before.Local(LineArea(lines_[line]).bottom_left).y() : 1;
      const bool same_row = std::abs(rise) < kRowTolerance;
      if (!same_row) {
        text += '\n';
      } else if (!text.endsWith(' ') && !piece.startsWith(' ')) {
        text += ' ';
      }
    }
    text += piece;
  }
  return text;
}

}  // namespace veldomark::app
