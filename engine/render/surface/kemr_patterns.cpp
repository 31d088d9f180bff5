/*
 * Describes a pattern ink to the renderer library, for the fill or the stroke side of an object.
 * The kind and matrix of the pattern go first, then either the picture of a tiling's cells or the
 * geometry of a shading. A shading's colours are not computed here: the library gets two callbacks
 * and the address of a ShadingDraw, through which they reach the pattern. That record and the
 * pattern must therefore last until the object is painted.
 */
#include "engine/render/surface/kemr_patterns.h"

#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <tuple>

#include "engine/render/patterns/pattern.h"

namespace veldomark {
namespace {

/// Each byte over 255, as a table: a shading asks for a colour hundreds of thousands of times.
constexpr auto kByteShares = [] {
  std::array<double, 256> shares{};
  for (size_t i = 0; i < shares.size(); ++i) shares[i] = i / 255.0;
  return shares;
}();

// Gives the colour as shares from 0 to 1. When the pattern throws, the three outputs stay as they
// came in, and the result is 0 as well.
int ShadingColor(void* data, const double* inputs, int count, double* red, double* green, double* blue) noexcept try {
  const TColor color = static_cast<ShadingDraw*>(data)->pattern->GetFunctionColor({inputs, static_cast<size_t>(count)});
  *red = kByteShares[RedOf(color)];
  *green = kByteShares[GreenOf(color)];
  *blue = kByteShares[BlueOf(color)];
  return 0;
} catch (const std::exception&) {
  return 0;
}

void PutBytes(TColor color, uint8_t* bytes) {
  bytes[0] = RedOf(color);
  bytes[1] = GreenOf(color);
  bytes[2] = BlueOf(color);
}

/// PutBytes of each colour, the bytes of one after another's.
void PutAllBytes(std::span<const TColor> colors, uint8_t* bytes) {
  size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // A colour's bytes lie red first, then green, blue and a fourth that the next colour's red takes over.
    for (; i + 1 < colors.size(); ++i) std::memcpy(bytes + 3 * i, &colors[i], sizeof(TColor));
  }
  // Writes the last colour, or each of them where the byte order differs. Two colours fill 6
  // bytes: the first copy writes bytes 0 to 3, but a second would write 3 to 6, one past the end.
  for (; i < colors.size(); ++i) PutBytes(colors[i], bytes + 3 * i);
}

// Takes `count` inputs for each point and writes three bytes for each: 3 points of 2 inputs are 6
// numbers in and 9 bytes out.
int ShadingColors(void* data, const double* inputs, int count, int points, uint8_t* bytes) noexcept {
  // A negative count would become a huge size in the casts below.
  if (count < 0 || points <= 0) return 0;
  auto* draw = static_cast<ShadingDraw*>(data);
  const TZovPattern* pattern = draw->pattern;
  try {
    // Allocated inside the try, so that running out of memory also leads to the point by point
    // way, which needs no array here.
    const auto colors = std::make_unique_for_overwrite<TColor[]>(points);
    pattern->GetFunctionColors({inputs, static_cast<size_t>(count) * points}, count,
                               {colors.get(), static_cast<size_t>(points)}, &draw->costly);
    PutAllBytes({colors.get(), static_cast<size_t>(points)}, bytes);
  } catch (const std::exception&) {  // Then each point on its own, black where it fails, as with the colour callback.
    // Starts again from the first point, so nothing depends on how far the joint call came.
    for (int i = 0; i < points; ++i) {
      TColor color = kBlackColor;
      try {
        color = pattern->GetFunctionColor({inputs + i * count, static_cast<size_t>(count)});
      } catch (const std::exception&) {
      }
      PutBytes(color, bytes + 3 * i);
    }
  }
  return 0;
}

/// Makes the calls that take the handle and the side first.
struct SideCalls {
  KemR_renderer_t* handle;
  KemR_side side;

  // Takes plain values as they are. A Matrix or a Rect picks one of the more specialised overloads
  // below, which spread it into numbers.
  template <typename Function, typename... Arguments>
  void operator()(Function function, Arguments... arguments) const {
    function(handle, side, arguments...);
  }
  template <typename Function>
  void operator()(Function function, const Matrix& m) const {
    function(handle, side, m.a, m.b, m.c, m.d, m.e, m.f);
  }
  template <typename Function>
  void operator()(Function function, const Rect& box) const {
    // The flag tells the library whether there is a box at all; an empty one sends 0, with its
    // coordinates still in place.
    function(handle, side, !box.IsEmpty(), box.x0, box.y0, box.x1, box.y1);
  }
};

void SetupTiling(const THalvikPDFLibraryKemR& kemr, SideCalls call, const TilingGeometry& tiling,
                 const TileImage& tile) {
  // Box and step come from the tile, since they must fit the picture that was drawn; the pattern
  // itself supplies just the two types.
  call(kemr.pattern_set_bBox, tile.bbox);
  call(kemr.pattern_set_stepX, tile.step.x);
  call(kemr.pattern_set_stepY, tile.step.y);
  call(kemr.pattern_set_tilingType, tiling.tiling_type);
  call(kemr.pattern_set_paintType, tiling.paint_type);
  call(kemr.pattern_set_tile_buffer, tile.Pixels());
  call(kemr.pattern_set_tile_size, tile.width, tile.height);
}

void SetupMesh(const THalvikPDFLibraryKemR& kemr, SideCalls call, const MeshParameters& mesh) {
  call(kemr.shading_set_bitsPerCoordinate, mesh.bits_per_coordinate);
  call(kemr.shading_set_bitsPerComponent, mesh.bits_per_component);
  call(kemr.shading_set_bitsPerFlag, mesh.bits_per_flag);
  call(kemr.shading_set_verticesPerRow, mesh.vertices_per_row);
  call(kemr.shading_set_decode, mesh.decode.data(), static_cast<int>(mesh.decode.size()));
  call(kemr.shading_set_buffer, mesh.data.data(), mesh.data.size());
}

void SetupShading(const THalvikPDFLibraryKemR& kemr, SideCalls call, const TZovPattern& pattern, ShadingDraw& draw) {
  const ShadingGeometry& shading = pattern.Shading();
  call(kemr.shading_init, static_cast<int>(shading.type));
  if (const auto back = shading.background) {
    call(kemr.shading_set_background_color, RedOf(*back) / 255.0, GreenOf(*back) / 255.0, BlueOf(*back) / 255.0);
  }
  call(kemr.shading_set_bBox, shading.bbox);
  // The library wants separate numbers, so apply spreads the stored values into arguments.
  std::apply([&](auto... values) { call(kemr.shading_set_domain, values...); }, shading.domain);
  std::apply([&](auto... values) { call(kemr.shading_set_coords, values...); }, shading.coords);
  call(kemr.shading_set_shading_matrix, shading.matrix);
  call(kemr.shading_set_extend, shading.extend[0], shading.extend[1]);
  draw.pattern = &pattern;
  // The record is used again for the next object on this side, and what ShadingColors gathered for
  // an earlier pattern must not reach this one.
  draw.costly.Clear();
  call(kemr.shading_set_function, ShadingColor, &draw);
  call(kemr.shading_set_colors_function, ShadingColors, &draw);
  call(kemr.shading_set_color_components, pattern.VertexValueCount());
  if (shading.IsMesh()) SetupMesh(kemr, call, shading.mesh);
}

}  // namespace

// Needs an ink with a pattern, which SetInk checks before it calls.
void SetupKemRPattern(const THalvikPDFLibraryKemR& kemr, KemR_renderer_t* handle, const Ink& ink, KemR_side side,
                      ShadingDraw& draw) {
  const SideCalls call{handle, side};
  const bool is_shading = ink.pattern->PDFPatternType() == TZovPDFPatternType::kShading;
  const Matrix& page = ink.tile ? ink.tile->to_device : ink.page_matrix;
  kemr.set_page_matrix(handle, 1, 0, 0, 1, 0, 0);  // Fill and stroke may be anchored to different contents.
  call(kemr.pattern_init, is_shading ? KEMR_PATTERN_SHADING : KEMR_PATTERN_TILING);
  // A shading's own matrix applies first and the page's after it: scales of 2 and 3 make 6. For a
  // tiling, `page` alone leads to the device, by way of the tile's `to_device` if there is a tile.
  call(kemr.pattern_set_matrix, is_shading ? ink.pattern->GetMatrix() * page : page);
  // A tiling without a tile gets no further than its kind and matrix.
  if (is_shading) {
    SetupShading(kemr, call, *ink.pattern, draw);
  } else if (ink.tile) {
    SetupTiling(kemr, call, ink.pattern->Tiling(), *ink.tile);
  }
}

}  // namespace veldomark
