#include "engine/api/text_line_listing.h"

#include <cmath>
#include <unordered_map>

#include "engine/api/page_object_listing.h"

namespace veldomark {
namespace {

/// How far across its baseline a run of the line may start, as a share of the line's size: a superscript is raised
/// by a third of it, the next line stands a whole size and more away.
constexpr double kAcross = 0.6;
/// How far past the end of the run before a run of the line may start, and how far back over it, in sizes.
constexpr double kFurthestGap = 1;
constexpr double kFurthestBack = 0.25;
/// The cosine of the largest angle between the baselines of two runs of one line.
constexpr double kSameDirection = 0.9999;

double Length(Point p) { return std::hypot(p.x, p.y); }
double Dot(Point p, Point q) { return p.x * q.x + p.y * q.y; }
double Cross(Point p, Point q) { return p.x * q.y - p.y * q.x; }

/// The line that a drawing is showing, as far as it has gone.
struct OpenLine {
  int line = -1;
  Point end;
  double size = 0;
};

bool Continues(const ListedLine& line, const OpenLine& open, const ListedRunPlace& run) {
  if (Dot(line.direction, run.direction) < kSameDirection) return false;
  const double size = std::max(open.size, run.size);
  if (!(size > 0)) return false;
  const double across = Cross(line.direction, run.start - line.origin);
  const double along = Dot(line.direction, run.start - open.end);
  return std::abs(across) <= kAcross * size && along <= kFurthestGap * size && along >= -kFurthestBack * size;
}

}  // namespace

ListedRunPlace PageObjectListing::PlaceOf(const ListedText& text) const {
  const Matrix m = text.text_matrix * states[static_cast<size_t>(text.state)].ctm;
  const bool vertical = text.font >= 0 && fonts[static_cast<size_t>(text.font)].vertical;
  ListedRunPlace place;
  place.start = m.Apply({0, text.rise});
  place.end = place.start + m.ApplyLinear(text.advance);
  const Point along = m.ApplyLinear(vertical ? Point{0, -1} : Point{1, 0});
  const double length = Length(along);
  if (length > 0 && std::isfinite(length)) place.direction = along * (1 / length);
  place.size = std::abs(text.size) * Length(m.ApplyLinear(vertical ? Point{1, 0} : Point{0, 1}));
  return place;
}

void ListTextLines(PageObjectListing& listing) {
  listing.lines.clear();
  listing.line_runs.clear();
  std::unordered_map<int, OpenLine> open;  // By drawing: the page's content, or a form's.
  std::vector<uint32_t> counts;
  for (ListedText& text : listing.texts) {
    const ListedRunPlace run = listing.PlaceOf(text);
    const auto found = open.find(text.form);
    if (found != open.end() && Continues(listing.lines[static_cast<size_t>(found->second.line)], found->second, run)) {
      OpenLine& line = found->second;
      const Point direction = listing.lines[static_cast<size_t>(line.line)].direction;
      if (Dot(direction, run.end - line.end) > 0) line.end = run.end;
      line.size = std::max(line.size, run.size);
      text.line = line.line;
    } else {
      text.line = static_cast<int>(listing.lines.size());
      listing.lines.push_back({.origin = run.start, .direction = run.direction});
      counts.push_back(0);
      open[text.form] = {text.line, run.end, run.size};
    }
    ++counts[static_cast<size_t>(text.line)];
  }
  // The runs of each line, one line after the other.
  uint32_t start = 0;
  for (size_t line = 0; line < listing.lines.size(); ++line) {
    listing.lines[line].runs = {start, 0};
    start += counts[line];
  }
  listing.line_runs.resize(start);
  uint32_t index = 0;
  for (const ListedText& text : listing.texts) {
    ListedSlice& runs = listing.lines[static_cast<size_t>(text.line)].runs;
    listing.line_runs[runs.start + runs.size++] = index++;
  }
}

}  // namespace veldomark
