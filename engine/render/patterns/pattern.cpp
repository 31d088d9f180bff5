/*
 * Turns a pattern or shading dictionary into plain geometry and computes the colours of shadings.
 * The constructor does the reading and sets the type only once the required entries have passed
 * their checks, so a refused source stays kNone. Colours then take one path: inputs go through the
 * functions to colour components, and the colour space makes a colour of them; without functions,
 * the inputs are the components. GetFunctionColors does this for many points at once and must
 * agree with GetFunctionColor, which does it for one.
 */
#include "engine/render/patterns/pattern.h"

#include <algorithm>
#include <bit>

#include "engine/core/objects.h"
#include "engine/graphics/color/color_space.h"
#include "engine/graphics/functions/function.h"
#include "engine/render/interpreter/render_session.h"

namespace veldomark {
namespace {

constexpr int kTilingPattern = 1;
constexpr int kShadingPattern = 2;
constexpr int kLastTilingType = 3;

double ReadStep(const TPDFDictionary& pattern, std::string_view key, double cell_size) {
  // A step of zero would never leave the first cell, so the cells are then laid edge to edge. A
  // step of -20 counts as 20.
  const double step = std::abs(pattern.NumberValue(key));
  return step > 0 ? step : cell_size;
}

/// Fills the first of `values` from an array that is not too long.
void ReadNumbers(const TPDFDictionary& shading, std::string_view key, std::span<double> values) {
  const std::vector<double> numbers = shading.NumbersValue(key);
  // A shorter array leaves the later defaults standing: a Domain of two numbers sets the first
  // pair and keeps 0 and 1 in the second. A longer one is ignored as a whole.
  if (numbers.size() <= values.size()) std::ranges::copy(numbers, values.begin());
}

std::array<bool, 2> ReadExtend(const TPDFArray* extend) {
  const auto flag = [extend](int index) {
    const auto* value = extend ? extend->At<TPDFBoolean>(index) : nullptr;
    return value && value->AsBoolean();
  };
  return {flag(0), flag(1)};
}

MeshParameters ReadMesh(const TPDFStream& stream) {
  const TPDFDictionary& mesh = *stream.Dictionary();
  return {.bits_per_coordinate = mesh.IntValue("BitsPerCoordinate"),
          .bits_per_component = mesh.IntValue("BitsPerComponent"),
          .bits_per_flag = mesh.IntValue("BitsPerFlag"),
          .vertices_per_row = mesh.IntValue("VerticesPerRow"),
          .decode = mesh.NumbersValue("Decode"),
          // A mesh is drawn within the page's work: no more of it is read than of the page's content.
          .data = stream.GetDecodedStream(RenderSession::kMostContentBytes)};
}

}  // namespace

TZovPattern::TZovPattern(TPDFObject* source, ColorSpaceCache& color_spaces, const TPDFDictionary* resources) {
  const TPDFDictionary* dictionary = DictionaryOf(source);
  if (!dictionary) return;
  // Without a PatternType the source is taken for a bare shading, and the matrix stays the
  // identity.
  if (!dictionary->Has("PatternType")) {
    ReadShading(source, color_spaces, resources);
    return;
  }
  matrix_ = dictionary->MatrixValue("Matrix");
  const int type = dictionary->IntValue("PatternType");
  if (auto* cell = Resolve<TPDFStream>(source); cell && type == kTilingPattern) ReadTiling(*cell);
  if (type == kShadingPattern) ReadShading(dictionary->Find("Shading"), color_spaces, resources);
}

TZovPattern::~TZovPattern() = default;

void TZovPattern::ReadTiling(TPDFStream& cell) {
  const TPDFDictionary& pattern = *cell.Dictionary();
  const int tiling_type = pattern.IntValue("TilingType");
  const std::optional<Rect> bbox = pattern.RectValue("BBox");
  if (tiling_type < 1 || tiling_type > kLastTilingType || !bbox) return;
  type_ = TZovPDFPatternType::kTiling;
  // The cell is kept by address, not copied, so its stream must outlive this object.
  tiling_ = {.cell = &cell,
             .bbox = *bbox,
             .step = {ReadStep(pattern, "XStep", bbox->Width()), ReadStep(pattern, "YStep", bbox->Height())},
             .tiling_type = tiling_type,
             .paint_type = pattern.IntValue("PaintType")};
}

void TZovPattern::ReadShading(TPDFObject* source, ColorSpaceCache& color_spaces, const TPDFDictionary* resources) {
  const TPDFDictionary* shading = DictionaryOf(source);
  if (!shading) return;
  const int type = shading->IntValue("ShadingType");
  space_ = color_spaces.Find(shading->Find("ColorSpace"), resources);
  // The colour space has to be found before this point, since the background and the functions'
  // results are turned into colours through it.
  if (type < 1 || type > static_cast<int>(ShadingType::kTensor) || !space_ || space_->PaintsNothing()) return;

  type_ = TZovPDFPatternType::kShading;
  shading_.type = static_cast<ShadingType>(type);
  shading_.bbox = shading->RectValue("BBox").value_or(Rect{});
  if (const auto background = shading->NumbersValue("Background"); !background.empty()) {
    shading_.background = space_->GetColor(background);
  }
  ReadFunctions(shading->Find("Function"));
  if (shading_.IsMesh()) {
    if (const auto* stream = Resolve<TPDFStream>(source)) shading_.mesh = ReadMesh(*stream);
    // Meshes take their points from the stream, so the matrix, domain, coordinates and extension
    // keep their defaults. A mesh that is not a stream has no data but is still a shading.
    return;
  }
  shading_.matrix = shading->MatrixValue("Matrix");
  ReadNumbers(*shading, "Domain", shading_.domain);
  ReadNumbers(*shading, "Coords", shading_.coords);
  shading_.extend = ReadExtend(shading->Find<TPDFArray>("Extend"));
}

void TZovPattern::ReadFunctions(TPDFObject* source) {
  if (const auto* array = As<TPDFArray>(source)) {
    for (int i = 0; i < std::min(array->Count(), ColorSpace::kMaxComponents); ++i) {
      // A function that cannot be made is kept as null, because the position in the list says
      // which component it computes. A lone one is dropped below instead, and the inputs then
      // count as colour components.
      functions_.push_back(TPDFFunction::FunctionFactory(array->At(i)));
    }
  } else if (auto function = TPDFFunction::FunctionFactory(source)) {
    functions_.push_back(std::move(function));
  }
}

int TZovPattern::VertexValueCount() const { return !functions_.empty() ? 1 : space_ ? space_->ComponentCount() : 0; }

TColor TZovPattern::GetFunctionColor(std::span<const double> inputs) const {
  if (!space_) return kBlackColor;
  if (functions_.empty()) return space_->GetColor(inputs);
  std::array<double, ColorSpace::kMaxComponents> storage;  // Each function fills its part.
  const std::span components = std::span(storage).first(space_->ComponentCount());
  // Components without a function of their own, or with a null one, stay 0.
  std::ranges::fill(components, 0);
  for (size_t i = 0; i < std::min(functions_.size(), components.size()); ++i) {
    if (functions_[i])
      functions_[i]->RunFunction(inputs, functions_.size() == 1 ? components : components.subspan(i, 1));
  }
  return space_->GetColor(components);
}

bool TZovPattern::TakesOneInput() const {
  // With no functions the answer must be no, as the inputs are then the colour's components and
  // all of them matter.
  return !functions_.empty() && std::ranges::all_of(functions_, [](const auto& function) {
    return !function || function->InputValueCount() <= 1;
  });
}

// Computes each distinct first input once and looks up the rest: for a grid of 100 by 100 points
// whose columns share a first input, the functions run for 100 inputs instead of 10,000. The
// results stay in the map for later calls on the same pattern.
void TZovPattern::GetFunctionColorsOfFirstInputs(std::span<const double> inputs, size_t count, std::span<TColor> colors,
                                                 CostlyResults* costly) const {
  constexpr size_t kMostRemembered = 1 << 16;
  // Inputs are matched by their bits, so only identical values share a colour, and even a NaN
  // finds itself again.
  const auto first_input = [&](size_t point) { return std::bit_cast<uint64_t>(inputs[point * count]); };
  std::vector<double> unknown;  // The first inputs that no point met before.
  for (size_t point = 0; point < colors.size(); ++point) {
    if (colors_of_first_inputs_.size() < kMostRemembered &&
        colors_of_first_inputs_.try_emplace(first_input(point), 0).second)
      unknown.push_back(inputs[point * count]);
  }
  std::vector<TColor> found(unknown.size());
  // One input for each point, so this call cannot come back here.
  GetFunctionColors(unknown, 1, found, costly);
  for (size_t i = 0; i < unknown.size(); ++i) colors_of_first_inputs_[std::bit_cast<uint64_t>(unknown[i])] = found[i];
  for (size_t point = 0; point < colors.size(); ++point) {
    const auto known = colors_of_first_inputs_.find(first_input(point));
    // Once the map is full, first inputs it does not hold are computed point by point and not
    // remembered.
    colors[point] =
        known != colors_of_first_inputs_.end() ? known->second : GetFunctionColor(inputs.subspan(point * count, count));
  }
}

void TZovPattern::GetFunctionColors(std::span<const double> inputs, size_t count, std::span<TColor> colors,
                                    CostlyResults* costly) const {
  const size_t points = colors.size();
  if (count > 1 && TakesOneInput()) return GetFunctionColorsOfFirstInputs(inputs, count, colors, costly);
  if (!space_ || functions_.empty()) {
    for (size_t i = 0; i < points; ++i) colors[i] = GetFunctionColor(inputs.subspan(i * count, count));
    return;
  }
  const auto components = static_cast<size_t>(space_->ComponentCount());
  // Left uninitialised, as a single function writes straight into it; the branch for several
  // functions clears it first.
  const auto storage = std::make_unique_for_overwrite<double[]>(points * components);
  const std::span values(storage.get(), points * components);  // Each function fills its part of each point.
  if (functions_.size() == 1 && functions_[0]) {
    functions_[0]->RunFunctions(inputs, count, values, components, costly);
  } else {
    std::ranges::fill(values, 0);
    std::vector<double> part(points);
    for (size_t i = 0; i < std::min(functions_.size(), components); ++i) {
      if (!functions_[i]) continue;
      functions_[i]->RunFunctions(inputs, count, part, 1, costly);
      // The values of a point lie together, so component i is spread out at intervals: with three
      // components, component 1 of point 2 goes to index 7.
      for (size_t point = 0; point < points; ++point) values[point * components + i] = part[point];
    }
  }
  space_->GetColors(values, colors);
}

std::vector<TColor> TZovPattern::GetRamp() const {
  int steps = 2;
  // At least two steps keep the divisor below from being zero. Five steps over a domain of 0 to 1
  // give inputs 0, 0.25, 0.5, 0.75 and 1, both ends included.
  for (const auto& function : functions_) steps = std::max(steps, function ? function->Steps() : 0);
  std::vector<TColor> ramp;
  for (int i = 0; i < steps; ++i) {
    const double input[] = {std::lerp(shading_.domain[0], shading_.domain[1], i / (steps - 1.0))};
    ramp.push_back(GetFunctionColor(input));
  }
  return ramp;
}

}  // namespace veldomark
