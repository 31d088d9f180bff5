// The separation colours, shadings and tiling patterns that have been made for a document, under the caller's names.
#pragma once

#include <string>
#include <string_view>

#include "engine/content/paint_color.h"
#include "engine/core/objects.h"
#include "engine/document/document_component.h"
#include "platform/system/text.h"

namespace veldomark {

class TPDFDocument;

/// An indirect object, and the name under which a page's resources list it.
struct NamedResource {
  std::string name;
  TPDFIndRef* reference = nullptr;
};

struct GradientStop {
  Point point;
  PaintColor color;
};

/// A name can be used once for each kind; the makers give false when it is taken. Colours are RGB or CMYK.
class PaintResources : public DocumentComponent {
 public:
  explicit PaintResources(TPDFDocument& document);

  /// `alternate` is how a full tint looks on a device without that colourant.
  bool AddSeparationColor(std::string_view color_name, const PaintColor& alternate);
  /// Both colours must be of one model. With `extend`, the end colours go on beyond the two points.
  bool NewAxialShader(std::string_view shader_name, const GradientStop& start, const GradientStop& end, bool extend);
  /// Repeats a form XObject; false also when its BBox is no rectangle with an area.
  bool NewTilingPattern(std::string_view pattern_name, const TPDFStream& form);
  bool SetTilingPatternMatrix(std::string_view pattern_name, const Matrix& matrix);

  /// These give null for an unknown name.
  const NamedResource* FindSeparation(std::string_view color_name) const { return Find(separations_, color_name); }
  const NamedResource* FindShader(std::string_view shader_name) const { return Find(shaders_, shader_name); }
  const NamedResource* FindTilingPattern(std::string_view name) const { return Find(tiling_patterns_, name); }

 private:
  using Registry = StringMap<NamedResource>;

  static const NamedResource* Find(const Registry& registry, std::string_view key);
  void Register(Registry& registry, std::string_view key, std::string_view prefix, TPDFObject* object);

  TPDFStructure& store_;
  Registry separations_;
  Registry shaders_;
  Registry tiling_patterns_;
};

/// Makes the sRGB profile the document's only output intent, as PDF/A asks.
void AddOutputIntent(TPDFDocument& document);

/// The name of the colour space under a key; for an ICC-based one, that of its alternate. Empty for any other.
std::string_view GetColorSpace(const TPDFDictionary& dictionary, std::string_view key);

}  // namespace veldomark
