/*
 * Turns shape records into outlines in logical units and hands them to the playback to draw or
 * fill. PlayShapeRecord picks the code for a record type, which reads the fields in the order the
 * record stores them, so reader calls must not be swapped. Arcs that continue from the current
 * position also move it, which is how one record's end becomes the next one's start.
 */
#include "engine/content/metafile/drawing_records.h"

namespace veldomark::metafile {
namespace {

using emf::RecordReader;
using emf::RecordType;

constexpr double kQuarterTurn = std::numbers::pi / 2;
constexpr double kFullTurn = 4 * kQuarterTurn;

Point CenterOf(const Rect& box) { return {(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2}; }
Point RadiiOf(const Rect& box) { return {box.Width() / 2, box.Height() / 2}; }

void DrawEllipse(Playback& playback, const Rect& box) {
  Outline outline;
  outline.ArcTo(CenterOf(box), RadiiOf(box), 0, kFullTurn);
  outline.Close();
  playback.Draw(std::move(outline), kPaintFillAndOutline);
}

void DrawRoundRect(Playback& playback, RecordReader& fields) {
  const Rect box = fields.Box().Normalized();
  const Point corner = fields.LongPoint();
  // The record holds the full width and height of the corner ellipse, hence the halving. The limit
  // of half the box keeps opposite corners from overlapping: a corner width of 30 in a box 20 wide
  // gives min(15, 10) = 10.
  const Point radii{std::min(std::rint(std::abs(corner.x) / 2), box.Width() / 2),
                    std::min(std::rint(std::abs(corner.y) / 2), box.Height() / 2)};
  const Rect inner{box.x0 + radii.x, box.y0 + radii.y, box.x1 - radii.x, box.y1 - radii.y};
  const Point centers[] = {{inner.x1, inner.y1}, {inner.x0, inner.y1}, {inner.x0, inner.y0}, {inner.x1, inner.y0}};
  Outline outline;
  // Arc i covers the quarter turn from i * 90 degrees about its own centre. In this order an arc
  // ends level with the start of the next, which leaves the straight sides between them.
  for (int i = 0; i < 4; ++i) outline.ArcTo(centers[i], radii, i * kQuarterTurn, kQuarterTurn);
  outline.Close();
  playback.Draw(std::move(outline), kPaintFillAndOutline);
}

/// The sign of a logical angle that looks counter-clockwise in the picture.
double CounterClockwise(const Playback& playback) { return playback.ToOutput().Determinant() < 0 ? -1 : 1; }

// Outlines an arc joined to the current position, then moves that position to the arc's end. The
// move comes last because the outline starts at the old position.
void DrawArcOnwards(Playback& playback, Point center, Point radii, double start, double sweep) {
  Outline outline;
  outline.MoveTo(playback.State().position);
  outline.ArcTo(center, radii, start, sweep);
  playback.Draw(std::move(outline), kPaintOutline, true);
  playback.State().position = PointOnEllipse(center, radii, start + sweep);
}

/// The arc runs between the rays from the centre of the box through two points.
void DrawArc(Playback& playback, RecordType type, RecordReader& fields) {
  const Rect box = fields.Box().Normalized();
  // The radii are divisors below, so a box without area must stop here.
  if (box.IsEmpty()) return;
  const Point center = CenterOf(box), radii = RadiiOf(box);
  // Dividing by the radii maps the ellipse to a unit circle, where ArcTo's angles are measured.
  // With radii 20 and 10, the offset (20, 10) is at 45 degrees.
  const auto angle_of = [&](Point p) { return std::atan2((p.y - center.y) / radii.y, (p.x - center.x) / radii.x); };
  const double start = angle_of(fields.LongPoint()), end = angle_of(fields.LongPoint());
  const double direction = CounterClockwise(playback) * (playback.State().clockwise_arcs ? -1 : 1);
  // The turn is measured in the drawing direction, and one that is not positive gains a full turn.
  // From 90 to 0 degrees, direction 1 gives -90 and so a sweep of 270, while direction -1 gives 90
  // and a sweep of -90. Equal angles draw the whole ellipse.
  const double turn = direction * (end - start);
  const double sweep = direction * (turn > 0 ? turn : turn + kFullTurn);
  if (type == RecordType::kArcTo) return DrawArcOnwards(playback, center, radii, start, sweep);

  Outline outline;
  if (type == RecordType::kPie) outline.MoveTo(center);
  outline.ArcTo(center, radii, start, sweep);
  if (type != RecordType::kArc) outline.Close();
  playback.Draw(std::move(outline), type == RecordType::kArc ? kPaintOutline : kPaintFillAndOutline);
}

void DrawAngleArc(Playback& playback, RecordReader& fields) {
  const Point center = fields.LongPoint();
  const double radius = fields.Unsigned(), sign = CounterClockwise(playback);
  const double start = DegreesToRadians(fields.Float()), sweep = DegreesToRadians(fields.Float());
  // Start and sweep both change sign, since the start angle is also counted in the direction that
  // looks counter-clockwise.
  DrawArcOnwards(playback, center, {radius, radius}, sign * start, sign * sweep);
}

/// A pixel is drawn three units wide, so that it stays visible.
void DrawPixel(Playback& playback, RecordReader& fields) {
  const Point at = fields.LongPoint();
  playback.FillWithColor({at.x - 1, at.y - 1, at.x + 2, at.y + 2}, ColorRefToColor(fields.Unsigned()));
}

void FillRegion(Playback& playback, RecordReader& fields) {
  // The bounds are read just to move the reader on to the size of the region data, where zero
  // means there is nothing to fill.
  fields.Box();
  if (fields.Unsigned() == 0) return;
  playback.SelectObject(fields.Unsigned());
  Outline region;
  for (const Rect& box : ReadRegion(fields)) region.Append(Outline::Box(box.Normalized()));
  if (playback.State().brush.paints) playback.Fill(std::move(region), playback.State().brush);
}

}  // namespace

bool PlayShapeRecord(Playback& playback, RecordType type, RecordReader& fields) {
  switch (type) {
    case RecordType::kRectangle:
      playback.Draw(Outline::Box(fields.Box()), kPaintFillAndOutline);
      break;
    case RecordType::kRoundRect:
      DrawRoundRect(playback, fields);
      break;
    case RecordType::kEllipse:
      DrawEllipse(playback, fields.Box());
      break;
    case RecordType::kArc:
    case RecordType::kArcTo:
    case RecordType::kChord:
    case RecordType::kPie:
      DrawArc(playback, type, fields);
      break;
    case RecordType::kAngleArc:
      DrawAngleArc(playback, fields);
      break;
    case RecordType::kSetPixel:
      DrawPixel(playback, fields);
      break;
    case RecordType::kFillRgn:
      FillRegion(playback, fields);
      break;
    default:
      return false;
  }
  return true;
}

}  // namespace veldomark::metafile
