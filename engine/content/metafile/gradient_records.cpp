// Gradients are drawn as small patches of plain colour, each overlapping the next so that no seams show.
#include "engine/content/metafile/drawing_records.h"

namespace veldomark::metafile {
namespace {

// Limits the patches along one direction, so a huge gradient does not swell the output; larger
// areas get larger patches.
constexpr int kMaxSteps = 256;

// The order must stay, because the mode is read from the record as a number.
enum class GradientMode { kHorizontal, kVertical, kTriangles };

struct Vertex {
  Point at;
  std::array<double, 3> channels;

  TColor Color() const {
    const auto level = [&](int i) { return RoundNearest<uint8_t>(channels[i]); };
    return MakeColor(level(0), level(1), level(2));
  }
};

Vertex ReadVertex(emf::RecordReader& fields) {
  Vertex vertex{fields.LongPoint(), {}};
  // Channels are 16 bits wide with the level in the high byte: 0xFF00 gives 255.
  for (double& channel : vertex.channels) channel = fields.Word() >> 8;
  fields.Word();  // Alpha.
  return vertex;
}

// Position and colour move together in a straight line, from `from` at a share of 0 to `to` at 1.
Vertex Between(const Vertex& from, const Vertex& to, double share) {
  Vertex result{from.at + (to.at - from.at) * share, {}};
  for (size_t i = 0; i < result.channels.size(); ++i)
    result.channels[i] = std::lerp(from.channels[i], to.channels[i], share);
  return result;
}

/// One step for each logical unit, within bounds.
int StepsOver(double length) { return ClampToInt(std::abs(length), 1, kMaxSteps); }

void FillRectangle(Playback& playback, const Vertex& first, const Vertex& last, bool vertical) {
  const Point size = last.at - first.at;
  // Equal colours need only one rectangle.
  const int steps = first.channels == last.channels ? 1 : StepsOver(vertical ? size.y : size.x);
  for (int step = 0; step < steps; ++step) {
    const Vertex start = Between(first, last, 1.0 * step / steps);
    // Each patch reaches two steps ahead, and the next one paints over its second half. With 4
    // steps the first covers 0 to 0.5 and the second 0.25 to 0.75; the end is held at 1.
    const Point end = Between(first, last, std::min(1.0, (step + 2.0) / steps)).at;
    playback.FillWithColor(
        vertical ? Rect{first.at.x, start.at.y, last.at.x, end.y} : Rect{start.at.x, first.at.y, end.x, last.at.y},
        start.Color());
  }
}

Vertex AtHeight(const Vertex& from, const Vertex& to, double y) {
  // A level edge has no height to divide by, so its first corner is used.
  return Between(from, to, from.at.y == to.at.y ? 0 : (y - from.at.y) / (to.at.y - from.at.y));
}

void FillTriangle(Playback& playback, std::array<Vertex, 3> corners) {
  std::ranges::sort(corners, {}, [](const Vertex& corner) { return corner.at.y; });
  const auto& [top, middle, bottom] = corners;
  const auto [left, right] = std::minmax({top.at.x, middle.at.x, bottom.at.x});
  const int rows = StepsOver(bottom.at.y - top.at.y);
  // Never below one logical unit: a triangle 1024 wide gets cells 4 wide.
  const Point cell{std::max((right - left) / kMaxSteps, 1.0), std::max((bottom.at.y - top.at.y) / rows, 1.0)};
  for (int row = 0; row <= rows; ++row) {
    const double y = std::lerp(top.at.y, bottom.at.y, 1.0 * row / rows);
    const Vertex start = AtHeight(top, bottom, y);
    // The edge from top to bottom spans every row, while the opposite side changes edges at the
    // middle corner.
    const Vertex end = y < middle.at.y ? AtHeight(top, middle, y) : AtHeight(middle, bottom, y);
    const int columns = StepsOver(std::ceil(std::abs(end.at.x - start.at.x) / cell.x));
    for (int column = 0; column <= columns; ++column) {
      const Vertex point = Between(start, end, 1.0 * column / columns);
      // The patch reaches one cell back and two cells forward from its point, which covers the
      // gaps between neighbouring rows and columns.
      const Point from = point.at - cell, to = point.at + cell * 2;
      playback.FillWithColor({from.x, from.y, to.x, to.y}, point.Color());
    }
  }
}

}  // namespace

bool PlayGradientRecord(Playback& playback, emf::RecordType type, emf::RecordReader& fields) {
  if (type != emf::RecordType::kGradientFill) return false;
  fields.Box();
  const uint32_t vertex_count = fields.Unsigned(), mesh_count = fields.Unsigned();
  const auto mode = fields.As<GradientMode>();
  std::vector<Vertex> vertices;
  while (vertices.size() < vertex_count) vertices.push_back(ReadVertex(fields));
  const auto next_vertex = [&] {
    const uint32_t index = fields.Unsigned();
    // Indices come from the file, so one beyond the vertices rejects the record before it is used.
    if (index >= vertices.size()) throw emf::BadRecord();
    return vertices[index];
  };
  // Stops early once the playback reports an overflow, however many meshes the record claims.
  for (uint32_t mesh = 0; mesh < mesh_count && !playback.IsOverflowing(); ++mesh) {
    const Vertex first = next_vertex(), second = next_vertex();
    if (mode == GradientMode::kTriangles) {
      // The third index exists only in triangle mode; rectangles have two for each mesh.
      FillTriangle(playback, {first, second, next_vertex()});
    } else if (mode == GradientMode::kHorizontal || mode == GradientMode::kVertical) {
      FillRectangle(playback, first, second, mode == GradientMode::kVertical);
    }
  }
  return true;
}

}  // namespace veldomark::metafile
