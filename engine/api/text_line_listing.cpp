#include "engine/api/text_line_listing.h"

#include <cmath>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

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
/// A shadow is set off by a few hundredths of the text's size; two lines of a page never stand this close.
constexpr double kRepeatReach = 0.2;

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

/// Whether two runs show the same: the same codes in the same font, at the same size, with the same advance.
bool ShowSame(const PageObjectListing& listing, const ListedText& a, const ListedText& b) {
  return a.font == b.font && a.size == b.size && a.advance == b.advance && listing.CodesOf(a) == listing.CodesOf(b);
}

bool LinesShowSame(const PageObjectListing& listing, const ListedLine& a, const ListedLine& b) {
  const std::span<const uint32_t> first = listing.RunsOf(a), second = listing.RunsOf(b);
  return std::ranges::equal(
      first, second, [&](uint32_t x, uint32_t y) { return ShowSame(listing, listing.texts[x], listing.texts[y]); });
}

/// What the runs of a line show, as one number: lines that show the same have the same.
size_t ShownHash(const PageObjectListing& listing, const ListedLine& line) {
  size_t hash = 0;
  const auto mix = [&](size_t value) { hash ^= value + 0x9e3779b97f4a7c15 + (hash << 6) + (hash >> 2); };
  for (const uint32_t run : listing.RunsOf(line)) {
    const ListedText& text = listing.texts[run];
    mix(std::hash<int>{}(text.font));
    mix(std::hash<double>{}(text.size));
    mix(std::hash<std::string_view>{}(listing.CodesOf(text)));
  }
  return hash;
}

/// Gives each line that shows again what an earlier line of its drawing shows, at its place, that line. Lines are
/// kept in cells of the reach by what they show, so that each is compared only with its neighbours.
void MarkRepeatedLines(PageObjectListing& listing) {
  struct Cell {
    size_t shown;
    int64_t x, y;
    int form;
    bool operator==(const Cell&) const = default;
  };
  struct CellHash {
    size_t operator()(const Cell& c) const {
      return c.shown ^ (std::hash<int64_t>{}(c.x) * 31) ^ (std::hash<int64_t>{}(c.y) * 1009) ^ (c.form * 7919u);
    }
  };
  std::unordered_map<Cell, std::vector<int>, CellHash> cells;
  for (size_t i = 0; i < listing.lines.size(); ++i) {
    ListedLine& line = listing.lines[i];
    if (line.runs.Empty()) continue;
    const ListedText& first = listing.texts[listing.RunsOf(line).front()];
    const double reach = kRepeatReach * listing.PlaceOf(first).size;
    if (!(reach > 0) || !std::isfinite(line.origin.x + line.origin.y)) continue;
    const size_t shown = ShownHash(listing, line);
    const double cx = std::floor(line.origin.x / reach), cy = std::floor(line.origin.y / reach);
    if (std::abs(cx) > 1e15 || std::abs(cy) > 1e15) continue;
    const Cell cell{shown, static_cast<int64_t>(cx), static_cast<int64_t>(cy), first.form};
    for (int64_t dx = -1; dx <= 1 && line.repeats < 0; ++dx) {
      for (int64_t dy = -1; dy <= 1 && line.repeats < 0; ++dy) {
        const auto found = cells.find({shown, cell.x + dx, cell.y + dy, first.form});
        if (found == cells.end()) continue;
        for (const int earlier : found->second) {
          const ListedLine& other = listing.lines[static_cast<size_t>(earlier)];
          if (Length(other.origin - line.origin) > reach || Dot(other.direction, line.direction) < kSameDirection ||
              !LinesShowSame(listing, other, line))
            continue;
          line.repeats = other.repeats >= 0 ? other.repeats : earlier;
          break;
        }
      }
    }
    cells[cell].push_back(static_cast<int>(i));
  }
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
      // A run that shows no glyph (a "TJ" of numbers alone) only moves the pen: what comes after it starts a line of
      // its own where it stands too far from what the line shows.
      if (Dot(direction, run.end - line.end) > 0 && !text.codes.Empty()) line.end = run.end;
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
  MarkRepeatedLines(listing);
}

}  // namespace veldomark
