// What the facade's text, shape and table families share. Only for the sources of this folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/api/facade_state.h"
#include "engine/document/metadata/document_metadata.h"

namespace veldomark {

/// Options 0 outline, 1 fill, 2 both; any other value neither.
PaintMode ToPaintMode(int draw_options);

/// Whether the document's PDF/A mode allows the feature; error 601 when it does not.
bool CheckPDFAFeature(FacadeState& state, TZovPDFAFeature feature);

/// Each is empty when the colour cannot be used. A separation is entered in the selected page's resources.
std::optional<PaintColor> UseCMYKColor(FacadeState& state, double c, double m, double y, double k);
std::optional<PaintColor> UseSeparationColor(FacadeState& state, std::u16string_view color_name, double tint);
/// The resource name of a shader, entered likewise.
std::optional<std::string> UseShader(FacadeState& state, std::u16string_view shader_name);

/// Hands `value`, if there is one, to a setter of the page's painter.
template <class Value, class Setter>
int SetOnPainter(FacadeState& state, const std::optional<Value>& value, Setter setter) {
  if (value) (state.Painter().*setter)(*value);
  return value.has_value();
}

/// The same for a number, which must be finite.
inline int SetOnPainter(FacadeState& state, double value, void (TPDFPainter::*setter)(double)) {
  return SetOnPainter(state, AllFinite(value) ? std::optional(value) : std::nullopt, setter);
}

/// While it lives, the page's painter has default settings and the document's HTML fonts; then the caller's are back.
class [[nodiscard]] HTMLScope {
 public:
  explicit HTMLScope(FacadeState& state);
  HTMLScope(const HTMLScope&) = delete;
  HTMLScope& operator=(const HTMLScope&) = delete;
  ~HTMLScope();

  TPDFPainter& Painter() const { return painter_; }

 private:
  TPDFPainter& painter_;
  std::string saved_state_;
  PenState saved_pen_;  ///< The state text lacks the pen's numbers.
};

}  // namespace veldomark
