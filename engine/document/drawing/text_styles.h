// Named snapshots of the page painter's text settings.
#pragma once

#include <string_view>

#include "engine/content/painter_state.h"
#include "engine/document/document_component.h"
#include "platform/system/text.h"

namespace veldomark {

class TPDFDocument;

class TextStyles : public DocumentComponent {
 public:
  explicit TextStyles(TPDFDocument& document) : document_(document) {}

  /// Replaces any style of that name.
  void SaveStyle(std::string_view name);
  /// Also enters the style's font in the selected page's resources. The line colour, width and dash are applied only
  /// when the style's text is outlined. False when there is no such style.
  bool ApplyStyle(std::string_view name);
  bool RemoveStyle(std::string_view name) { return styles_.erase(std::string(name)) > 0; }

 private:
  struct TPDFStyle {
    PainterState state;
    bool use_kerning = false;
  };

  TPDFDocument& document_;
  StringMap<TPDFStyle> styles_;
};

}  // namespace veldomark
