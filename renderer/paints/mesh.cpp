/*
 * Decodes a mesh from its bit stream and paints it as triangles with linearly interpolated
 * colours. Free-form and lattice triangles are painted while the stream is read; patches are
 * gathered first, because their size and number decide how finely all of them are cut. Either way
 * one TrianglePainter writes the pixels, on a budget that spans the whole mesh. The reading
 * functions share the reader's bit position, so fields must be read in just the order in which the
 * stream holds them.
 */
#include "renderer/paints/mesh.h"

#include "renderer/paints/mesh_reader.h"

namespace veldomark::raster {
namespace {

struct Vertex {
  Point point;
  MeshColor color;
};

MeshColor Between(const MeshColor& a, const MeshColor& b, double share) {
  const auto s = static_cast<float>(share);
  return {a[0] + (b[0] - a[0]) * s, a[1] + (b[1] - a[1]) * s, a[2] + (b[2] - a[2]) * s};
}

/// Paints the pixels whose centres lie in a triangle.
class TrianglePainter {
 public:
  TrianglePainter(Surface& surface, std::optional<ColorRamp> ramp)
      : surface_(surface), ramp_(ramp), pixels_left_(kMostOverdraw * static_cast<int64_t>(Area(surface.Box()))) {}

  const IntRect& Box() const { return surface_.Box(); }

  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    // The budget is tested only between triangles: the one that overdraws it is still finished,
    // and later ones are skipped. A box of 100 x 100 pixels allows 2,560,000.
    if (pixels_left_ < 0) return;
    const Vertex *top = &a, *middle = &b, *bottom = &c;
    if (middle->point.y < top->point.y) std::swap(top, middle);
    if (bottom->point.y < middle->point.y) std::swap(middle, bottom);
    if (middle->point.y < top->point.y) std::swap(top, middle);
    // A row belongs to the triangle when its centre lies at or below the top and above the bottom:
    // from 2.5 to 4.5, rows 2 and 3. Triangles that meet at a height thus neither share a row
    // there nor leave one out.
    const int end = std::min(Ceil(bottom->point.y - 0.5), Box().y1);
    for (int y = std::max(Ceil(top->point.y - 0.5), Box().y0); y < end; ++y) {
      const double center = y + 0.5;
      const Vertex long_side = Crossing(*top, *bottom, center);
      // A centre level with the middle vertex goes to the lower edge. With a flat top that skips
      // the edge of no height, on which Crossing would divide by zero.
      const Vertex short_side =
          center < middle->point.y ? Crossing(*top, *middle, center) : Crossing(*middle, *bottom, center);
      const bool long_is_left = long_side.point.x < short_side.point.x;
      Row(y, long_is_left ? long_side : short_side, long_is_left ? short_side : long_side);
    }
  }

  /// The cells between two rows of vertices.
  void Strip(std::span<const Vertex> upper, std::span<const Vertex> lower) {
    for (size_t i = 1; i < std::min(upper.size(), lower.size()); ++i) {
      Triangle(upper[i - 1], upper[i], lower[i - 1]);
      Triangle(upper[i], lower[i - 1], lower[i]);
    }
  }

 private:
  static constexpr int64_t kMostOverdraw = 256;  // Garbage data is an endless heap of huge triangles.

  static Vertex Crossing(const Vertex& from, const Vertex& to, double y) {
    const double share = Limit((y - from.point.y) / (to.point.y - from.point.y), 0, 1);
    return {from.point + (to.point - from.point) * share, Between(from.color, to.color, share)};
  }

  void Row(int y, const Vertex& left, const Vertex& right) {
    const int x0 = std::max(Ceil(left.point.x - 0.5), Box().x0);
    const int count = std::min(Ceil(right.point.x - 0.5), Box().x1) - x0;
    // A positive count also means that right lies beyond left, so the division below is not by
    // zero.
    if (count <= 0) return;
    pixels_left_ -= count;
    Pixel* pixels = surface_.Edit(x0, y, count);
    const double step = 1 / (right.point.x - left.point.x);
    for (int i = 0; i < count; ++i) {
      const MeshColor c = Between(left.color, right.color, Limit((x0 + i + 0.5 - left.point.x) * step, 0, 1));
      const auto byte = [](float value) { return static_cast<uint32_t>(value + 0.5F); };
      pixels[i] = ramp_ ? ramp_->At(c[0]) : MakePixel(byte(c[0]), byte(c[1]), byte(c[2]));
    }
  }

  Surface& surface_;
  std::optional<ColorRamp> ramp_;
  int64_t pixels_left_;
};

Vertex ReadVertex(MeshReader& reader) {
  // Braces evaluate in order, so the point is read before the colour; as arguments in a call's
  // parentheses the order would be open.
  const Vertex vertex{reader.ReadPoint(), reader.ReadColor()};
  reader.AlignToByte();
  return vertex;
}

void DrawFreeForm(MeshReader& reader, TrianglePainter& painter) {
  std::array<Vertex, 3> v{};
  for (bool first = true;; first = false) {
    const uint32_t flag = reader.ReadFlag();
    const Vertex vertex = ReadVertex(reader);
    if (flag == 0 || first) {
      v[0] = vertex;
      for (Vertex* next : {&v[1], &v[2]}) {
        reader.ReadFlag();
        *next = ReadVertex(reader);
      }
    } else {
      // With A, B, C held and D read, flag 1 gives B, C, D, and flags 2 and 3 give A, C, D. The
      // list is built whole before v is overwritten.
      v = {flag == 1 ? v[1] : v[0], v[2], vertex};
    }
    // Tested before painting, since a triangle cut short by the end of the data holds zeros.
    if (reader.RanOut()) return;
    painter.Triangle(v[0], v[1], v[2]);
  }
}

void DrawLattice(MeshReader& reader, int vertices_per_row, TrianglePainter& painter) {
  // With no vertices in a row the inner loop would read nothing, and the outer one would never see
  // the data run out.
  if (vertices_per_row < 2) return;
  for (std::vector<Vertex> upper, lower; !reader.RanOut(); upper.swap(lower), lower.clear()) {
    while (std::ssize(lower) < vertices_per_row) {
      const Vertex vertex = ReadVertex(reader);
      if (reader.RanOut()) break;
      lower.push_back(vertex);
    }
    painter.Strip(upper, lower);
  }
}

/// Points and colours in the order of the stream: round the boundary from one corner, then the interior.
struct Patch {
  static constexpr int kBoundaryPoints = 12;
  std::array<Point, 16> points;
  std::array<MeshColor, 4> colors;

  /// The control point at `u`, `v` of the 4 x 4 grid.
  Point At(int u, int v) const {
    constexpr int kOrder[4][4] = {{0, 1, 2, 3}, {11, 12, 13, 4}, {10, 15, 14, 5}, {9, 8, 7, 6}};
    return points[kOrder[u][v]];
  }

  /// Gives a Coons patch the interior points of the tensor patch that equals it.
  void DeriveInterior() {
    for (int corner = 0; corner < 4; ++corner) {
      const auto p = [&](int steps) { return points[(3 * corner + steps) % kBoundaryPoints]; };
      // The weights sum to -4 + 12 - 4 + 6 - 1 = 9, hence the ninth. Only boundary points are read
      // and only interior ones written, so the corners may go in any order.
      const Point sum = p(0) * -4 + (p(1) + p(11)) * 6 - (p(3) + p(9)) * 2 + (p(4) + p(8)) * 3 - p(6);
      points[kBoundaryPoints + corner] = sum * (1.0 / 9);
    }
  }

  Rect Bounds() const {
    Rect bounds = kNoExtent;
    for (const Point p : points) bounds = bounds.Including(p);
    return bounds;
  }
};

/// Reads the next patch over the last one, which may lend it an edge.
bool ReadPatch(MeshReader& reader, bool tensor, Patch& patch) {
  const uint32_t flag = reader.ReadFlag();
  if (flag != 0) {
    // The copy is needed: flag 3 takes points 9, 10, 11 and 0, and point 0 has been overwritten by
    // then. Colours 3 and 0 would clash likewise.
    const Patch last = patch;
    for (uint32_t i = 0; i < 4; ++i) patch.points[i] = last.points[(3 * flag + i) % Patch::kBoundaryPoints];
    for (uint32_t i = 0; i < 2; ++i) patch.colors[i] = last.colors[(flag + i) % 4];
  }
  for (int i = flag ? 4 : 0; i < (tensor ? 16 : Patch::kBoundaryPoints); ++i) patch.points[i] = reader.ReadPoint();
  for (int i = flag ? 2 : 0; i < 4; ++i) patch.colors[i] = reader.ReadColor();
  reader.AlignToByte();
  if (!tensor) patch.DeriveInterior();
  return !reader.RanOut();
}

Point Bezier(Point p0, Point p1, Point p2, Point p3, double t) {
  const double s = 1 - t;
  return (p0 * (s * s * s) + p3 * (t * t * t)) + (p1 * (3 * s * s * t) + p2 * (3 * s * t * t));
}

void DrawPatch(const Patch& patch, int cells, TrianglePainter& painter) {
  std::vector<Vertex> upper;
  std::vector<Vertex> lower;
  for (int row = 0; row <= cells; ++row, upper.swap(lower), lower.clear()) {
    const double v = 1.0 * row / cells;
    std::array<Point, 4> curve;
    // The four curves along v are reduced to one point each, and these are the control points of a
    // single curve along u.
    for (int u = 0; u < 4; ++u) curve[u] = Bezier(patch.At(u, 0), patch.At(u, 1), patch.At(u, 2), patch.At(u, 3), v);
    const MeshColor start = Between(patch.colors[0], patch.colors[1], v);
    const MeshColor end = Between(patch.colors[3], patch.colors[2], v);
    for (int column = 0; column <= cells; ++column) {
      const double u = 1.0 * column / cells;
      lower.push_back({Bezier(curve[0], curve[1], curve[2], curve[3], u), Between(start, end, u)});
    }
    painter.Strip(upper, lower);
  }
}

/// All patches are cut into the same number of cells, so that shared edges get the same points and do not crack.
void DrawPatches(MeshReader& reader, bool tensor, TrianglePainter& painter) {
  constexpr double kPixelsPerCell = 4;
  constexpr double kMostCellsAcross = 48;
  constexpr double kMostCells = 1e6;
  std::vector<Patch> visible;
  double largest = 0;
  for (Patch patch{}; ReadPatch(reader, tensor, patch);) {
    const Rect bounds = patch.Bounds();
    // A patch outside the box is not drawn but stays in the loop's variable, since the next one
    // may borrow its edge.
    if (!Touch(bounds, ToRect(painter.Box()))) continue;
    largest = std::max({largest, bounds.Width(), bounds.Height()});
    visible.push_back(patch);
  }
  if (visible.empty()) return;
  const double affordable = std::sqrt(kMostCells / static_cast<double>(visible.size()));
  // For 10,000 patches, the largest 100 pixels across, this is min(25, 48, 10) = 10 cells a side;
  // beyond a million patches it is one.
  const int cells = std::max(1, Ceil(std::min({largest / kPixelsPerCell, kMostCellsAcross, affordable})));
  for (const Patch& patch : visible) DrawPatch(patch, cells, painter);
}

}  // namespace

void DrawMesh(const Shading& shading, const Matrix& to_device, Surface& surface) {
  MeshReader reader(shading, to_device);
  // Must come before Ramp, which reads the third range of Decode: only a valid reader is sure to
  // have it.
  if (!reader.IsValid()) return;
  TrianglePainter painter(surface, reader.Ramp());
  if (shading.type == ShadingType::kFreeForm) {
    DrawFreeForm(reader, painter);
  } else if (shading.type == ShadingType::kLattice) {
    DrawLattice(reader, shading.mesh.vertices_per_row, painter);
  } else {
    DrawPatches(reader, shading.type == ShadingType::kTensor, painter);
  }
}

}  // namespace veldomark::raster
