/*
 * Reads the records that move the current position or draw lines, polygons and curves, and hands
 * Playback one outline for each drawing. PlayLineRecord picks the helper by record type. The
 * helpers build outlines in logical units, and Playback::Draw converts them and either paints them
 * or adds them to the open path. Records that go on from the current position start there and
 * leave it at their last point.
 */
#include <utility>

#include "engine/content/metafile/drawing_records.h"

namespace veldomark::metafile {
namespace {

using emf::RecordReader;
using emf::RecordType;
using Points = std::vector<Point>;

Points ReadPoints(RecordReader& fields, uint32_t count, bool short_points) {
  Points points;
  while (count-- > 0) points.push_back(short_points ? fields.ShortPoint() : fields.LongPoint());
  return points;
}

// Rejects a count of 0, because callers take front() or back() of the result without looking at
// its size.
Points ReadBoundsAndPoints(RecordReader& fields, bool short_points) {
  fields.Box();
  const uint32_t count = fields.Unsigned();
  if (count == 0) throw emf::BadRecord();
  return ReadPoints(fields, count, short_points);
}

Outline Figure(std::span<const Point> points, bool closed) {
  Outline outline;
  outline.LinesTo(points);
  if (closed) outline.Close();
  return outline;
}

void DrawFigures(Playback& playback, RecordReader& fields, bool short_points, bool closed) {
  fields.Box();
  // Held in 64 bits so that the multiplication by 4 below cannot wrap: in 32 bits, 0x40000001
  // figures would seem to need only 4 bytes.
  const uint64_t figure_count = fields.Unsigned();
  fields.Skip(4);  // The total number of points.
  // All the counts come before all the points, so they get a reader of their own, while `fields`
  // moves on through the points.
  RecordReader counts(fields.Bytes(4 * figure_count), 0);
  Outline outline;
  while (counts.Remaining() > 0) outline.Append(Figure(ReadPoints(fields, counts.Unsigned(), short_points), closed));
  playback.Draw(std::move(outline), closed ? kPaintFillAndOutline : kPaintOutline);
}

// The first point is the start and the others are taken in threes, so 7 points give two curves.
void DrawCurves(Playback& playback, const Points& points) {
  Outline outline;
  outline.MoveTo(points.front());
  outline.CurvesTo(std::span(points).subspan(1));
  playback.Draw(std::move(outline), kPaintOutline);
}

// The outline opens with a move to the current position. Passing true as `continued` lets an open
// path drop that move and extend its last figure instead of starting another. `points` must not be
// empty.
void DrawOnwards(Playback& playback, const Points& points, void (Outline::*extend)(std::span<const Point>)) {
  Outline outline;
  outline.MoveTo(playback.State().position);
  (outline.*extend)(points);
  playback.Draw(std::move(outline), kPaintOutline, true);
  playback.State().position = points.back();
}

void MoveTo(Playback& playback, Point point) {
  playback.State().position = point;
  // Outside a bracket the new position is enough. Inside one, the path needs the move itself, and
  // the empty paint mode does not matter because Draw then just appends.
  if (playback.InPathBracket()) playback.Draw(Figure({&point, 1}, false), {});
}

/// Each point comes with a type: a move, a line or a part of a curve, which may also close the figure.
void DrawMixed(Playback& playback, RecordReader& fields, bool short_points) {
  constexpr uint8_t kClose = 1, kLine = 2, kCurve = 4, kMove = 6;
  const Points points = ReadBoundsAndPoints(fields, short_points);
  Outline outline;
  outline.MoveTo(playback.State().position);
  Points curve;
  for (const Point point : points) {
    // The type bytes follow the whole array of points. The lowest bit closes the figure, so a type
    // of 3 is a line (2) that also closes.
    const uint8_t type = fields.Byte(), verb = type & ~kClose;
    if (verb == kMove) outline.MoveTo(point);
    if (verb == kLine) outline.LineTo(point);
    if (verb == kCurve) curve.push_back(point);
    // A curve is added once its two control points and its end have been collected. This comes
    // before the close below, which would otherwise precede the curve that it ends.
    if (curve.size() == 3) outline.CurvesTo(std::exchange(curve, {}));
    if ((type & kClose) && verb <= kMove) outline.Close();
  }
  playback.Draw(std::move(outline), kPaintFillAndOutline, true);
  playback.State().position = points.back();
}

}  // namespace

bool PlayLineRecord(Playback& playback, RecordType type, RecordReader& fields) {
  using enum RecordType;
  // Relies on the numbering of the record types, in which those with 16-bit points come after
  // their 32-bit counterparts.
  const bool short_points = type >= kPolyBezier16;
  switch (type) {
    case kMoveTo:
      MoveTo(playback, fields.LongPoint());
      break;
    case kLineTo:
      DrawOnwards(playback, {fields.LongPoint()}, &Outline::LinesTo);
      break;
    case kPolylineTo:
    case kPolylineTo16:
      DrawOnwards(playback, ReadBoundsAndPoints(fields, short_points), &Outline::LinesTo);
      break;
    case kPolyBezierTo:
    case kPolyBezierTo16:
      DrawOnwards(playback, ReadBoundsAndPoints(fields, short_points), &Outline::CurvesTo);
      break;
    case kPolyline:
    case kPolyline16:
      playback.Draw(Figure(ReadBoundsAndPoints(fields, short_points), false), kPaintOutline);
      break;
    case kPolygon:
    case kPolygon16:
      playback.Draw(Figure(ReadBoundsAndPoints(fields, short_points), true), kPaintFillAndOutline);
      break;
    case kPolyBezier:
    case kPolyBezier16:
      DrawCurves(playback, ReadBoundsAndPoints(fields, short_points));
      break;
    case kPolyPolyline:
    case kPolyPolyline16:
      DrawFigures(playback, fields, short_points, false);
      break;
    case kPolyPolygon:
    case kPolyPolygon16:
      DrawFigures(playback, fields, short_points, true);
      break;
    case kPolyDraw:
    case kPolyDraw16:
      DrawMixed(playback, fields, short_points);
      break;
    default:
      // Nothing has been read from `fields` yet, so the caller can offer the record to another
      // player.
      return false;
  }
  return true;
}

}  // namespace veldomark::metafile
