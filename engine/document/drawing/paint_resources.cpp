#include "engine/document/drawing/paint_resources.h"

#include <vector>

#include "engine/core/structure.h"
#include "engine/document/document.h"
#include "engine/graphics/color/icc_profiles.h"
#include "platform/system/random.h"

namespace veldomark {
namespace {

constexpr int kExponentialFunction = 2;
constexpr int kAxialShading = 2;
constexpr int kTilingPattern = 1;
constexpr int kShadingPattern = 2;

bool IsRgb(const PaintColor& color) { return color.ColorModel() == PaintColor::Model::kRgb; }

std::string_view DeviceSpace(const PaintColor& color) { return IsRgb(color) ? "DeviceRGB" : "DeviceCMYK"; }

std::vector<double> Components(const PaintColor& color) {
  std::vector<double> components;
  for (int i = 0; i < color.ComponentCount(); ++i) components.push_back(color.Component(i));
  return components;
}

/// The function that runs evenly from one colour at 0 to another at 1.
TPDFDictionary* NewBlend(TPDFStructure& store, const PaintColor& from, const PaintColor& to) {
  TPDFDictionary* function = store.MakeIndirect(store.NewDictionary());
  function->AddNumber("FunctionType", kExponentialFunction);
  function->AddNumbers("Domain", {0, 1});
  function->AddNumbers("C0", Components(from));
  function->AddNumbers("C1", Components(to));
  function->AddNumber("N", 1);
  return function;
}

}  // namespace

PaintResources::PaintResources(TPDFDocument& document) : store_(document.Structure()) {}

const NamedResource* PaintResources::Find(const Registry& registry, std::string_view key) {
  const auto found = registry.find(key);
  return found == registry.end() ? nullptr : &found->second;
}

void PaintResources::Register(Registry& registry, std::string_view key, std::string_view prefix, TPDFObject* object) {
  registry.emplace(key, NamedResource{std::string(prefix) + NewUniqueName(), store_.NewObjRef(object)});
}

bool PaintResources::AddSeparationColor(std::string_view color_name, const PaintColor& alternate) {
  if (color_name.empty() || FindSeparation(color_name)) return false;
  const PaintColor paper = IsRgb(alternate) ? PaintColor(1, 1, 1) : PaintColor(0, 0, 0, 0);
  TPDFDictionary* tint_transform = NewBlend(store_, paper, alternate);
  TPDFArray* range = tint_transform->AddArray("Range");
  for (int i = 0; i < 2 * alternate.ComponentCount(); ++i) range->AddNumber(i % 2);
  Register(separations_, color_name, "ZaltoPDFCS",
           store_.NewArray({store_.NewName("Separation"), store_.NewName(color_name),
                            store_.NewName(DeviceSpace(alternate)), tint_transform}));
  return true;
}

bool PaintResources::NewAxialShader(std::string_view shader_name, const GradientStop& start, const GradientStop& end,
                                    bool extend) {
  if (FindShader(shader_name)) return false;
  TPDFDictionary* pattern = store_.NewDictionary();
  pattern->AddName("Type", "Pattern");
  pattern->AddNumber("PatternType", kShadingPattern);
  Register(shaders_, shader_name, "ZaltoPDFShader", pattern);

  TPDFDictionary* shading = pattern->AddDictionary("Shading");
  shading->AddNumber("ShadingType", kAxialShading);
  shading->AddName("ColorSpace", DeviceSpace(start.color));
  shading->AddNumbers("Coords", {start.point.x, start.point.y, end.point.x, end.point.y});
  shading->AddNumbers("Domain", {0, 1});
  if (extend) shading->Add("Extend", store_.NewArray({store_.NewBoolean(true), store_.NewBoolean(true)}));
  shading->Add("Function", NewBlend(store_, start.color, end.color));
  return true;
}

bool PaintResources::NewTilingPattern(std::string_view pattern_name, const TPDFStream& form) {
  const std::optional<Rect> cell = form.Dictionary()->RectValue("BBox");
  if (FindTilingPattern(pattern_name) || !cell || cell->IsEmpty()) return false;
  TPDFStream* pattern = store_.Clone(&form);
  TPDFDictionary* dictionary = pattern->Dictionary();
  dictionary->PurgeKey("Subtype");
  dictionary->PurgeKey("FormType");
  dictionary->AddName("Type", "Pattern");
  dictionary->AddNumber("PatternType", kTilingPattern);
  dictionary->AddNumber("PaintType", 1);
  dictionary->AddNumber("TilingType", 1);
  dictionary->AddNumber("XStep", cell->Width());
  dictionary->AddNumber("YStep", cell->Height());
  Register(tiling_patterns_, pattern_name, "ZaltoPDFTilingPattern", pattern);
  return true;
}

bool PaintResources::SetTilingPatternMatrix(std::string_view pattern_name, const Matrix& matrix) {
  const NamedResource* pattern = FindTilingPattern(pattern_name);
  TPDFDictionary* dictionary = pattern ? DictionaryOf(pattern->reference) : nullptr;
  if (dictionary) dictionary->AddMatrix("Matrix", matrix);
  return dictionary;
}

void AddOutputIntent(TPDFDocument& document) {
  TPDFStructure& store = document.Structure();
  TPDFStream* profile = store.MakeIndirect(store.NewStream(LoadSRGBProfile(), false));
  profile->Dictionary()->AddNumber("N", 3);

  TPDFDictionary* intent = store.NewDictionary();
  intent->AddName("Type", "OutputIntent");
  intent->AddName("S", "GTS_PDFA1");
  intent->AddString("OutputConditionIdentifier", "sRGB");
  intent->Add("DestOutputProfile", profile);
  document.RootDict().Add("OutputIntents", store.NewArray({intent}));
}

std::string_view GetColorSpace(const TPDFDictionary& dictionary, std::string_view key) {
  const auto* array = dictionary.Find<TPDFArray>(key);
  if (!array) return dictionary.NameValue(key);
  const auto* profile = array->NameAt(0) == "ICCBased" ? array->At<TPDFStream>(1) : nullptr;
  return profile ? profile->Dictionary()->NameValue("Alternate") : "";
}

}  // namespace veldomark
