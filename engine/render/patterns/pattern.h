// Reads tiling patterns, shading patterns and bare shadings for the drawing models.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/system/color.h"
#include "platform/system/geometry.h"

namespace veldomark {

class ColorSpace;
class ColorSpaceCache;
class CostlyResults;
class TPDFDictionary;
class TPDFFunction;
class TPDFObject;
class TPDFStream;

enum class TZovPDFPatternType { kNone, kTiling, kShading };
enum class ShadingType { kNone, kFunction, kAxial, kRadial, kFreeForm, kLattice, kCoons, kTensor };

struct TilingGeometry {
  TPDFStream* cell = nullptr;
  Rect bbox;
  Point step;  ///< Never negative: a step repeats in both directions anyway.
  int tiling_type = 0;
  int paint_type = 0;

  bool IsUncolored() const { return paint_type == 2; }
};

struct MeshParameters {
  int bits_per_coordinate = 0;
  int bits_per_component = 0;
  int bits_per_flag = 0;
  int vertices_per_row = 0;
  std::vector<double> decode;
  std::string data;
};

struct ShadingGeometry {
  ShadingType type = ShadingType::kNone;
  Rect bbox;  ///< Empty when there is none.
  std::optional<TColor> background;
  Matrix matrix;  ///< Of a function-based shading.
  std::array<double, 4> domain{0, 1, 0, 1};
  std::array<double, 6> coords{};
  std::array<bool, 2> extend{};
  MeshParameters mesh;

  bool IsMesh() const { return type >= ShadingType::kFreeForm; }
};

/// Never fails: what is malformed leaves the defaults, and a pattern of type kNone paints nothing.
class TZovPattern {
 public:
  /// `source` is a pattern or a shading. The colour spaces must outlive this object.
  TZovPattern(TPDFObject* source, ColorSpaceCache& color_spaces, const TPDFDictionary* resources);
  ~TZovPattern();

  TZovPDFPatternType PDFPatternType() const { return type_; }
  /// From pattern space to that of the content whose resource it is; the identity for a bare shading.
  const Matrix& GetMatrix() const { return matrix_; }
  const TilingGeometry& Tiling() const { return tiling_; }
  const ShadingGeometry& Shading() const { return shading_; }

  /// How many values each vertex of a mesh has: one for the function, or else the components of a colour.
  int VertexValueCount() const;
  /// The colour for the function's inputs; without a function, the inputs are the colour's components.
  TColor GetFunctionColor(std::span<const double> inputs) const;
  /// GetFunctionColor at each point, whose `count` inputs lie in a row in `inputs`: as many as `colors` has. The
  /// points of one drawing may share `costly` (see TPDFFunction::RunFunctions).
  void GetFunctionColors(std::span<const double> inputs, size_t count, std::span<TColor> colors,
                         CostlyResults* costly = nullptr) const;
  /// At least two colours at even steps along the domain, for models that only interpolate between stops.
  std::vector<TColor> GetRamp() const;

 private:
  void ReadTiling(TPDFStream& cell);
  void ReadShading(TPDFObject* source, ColorSpaceCache& color_spaces, const TPDFDictionary* resources);
  void ReadFunctions(TPDFObject* source);
  /// Whether the colour of a point depends on its first input alone: every function takes one input.
  bool TakesOneInput() const;
  void GetFunctionColorsOfFirstInputs(std::span<const double> inputs, size_t count, std::span<TColor> colors,
                                      CostlyResults* costly) const;

  TZovPDFPatternType type_ = TZovPDFPatternType::kNone;
  Matrix matrix_;
  TilingGeometry tiling_;
  ShadingGeometry shading_;
  const ColorSpace* space_ = nullptr;
  std::vector<std::unique_ptr<TPDFFunction>> functions_;  ///< One for all components, or one for each (maybe null).
  /// For a shading of two inputs whose functions take one: the colour of each first input met so far, since each
  /// column of its grid has one colour.
  mutable std::unordered_map<uint64_t, TColor> colors_of_first_inputs_;
};

}  // namespace veldomark
