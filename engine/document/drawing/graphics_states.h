// The ExtGState objects through which drawing sets transparency, blend mode and overprint.
#pragma once

#include <functional>
#include <string>

#include "engine/document/drawing/paint_resources.h"
#include "platform/system/blend_mode.h"

namespace veldomark {

struct Overprint {
  bool stroking = false;
  bool other = false;
  int mode = 0;
};

/// Makes one object for each distinct setting. Each call enters it in the selected page's resources and applies it.
class GraphicsStates : public DocumentComponent {
 public:
  explicit GraphicsStates(TPDFDocument& document) : document_(document) {}

  void AddTransparency(int opacity_percent);
  /// An unknown mode is the normal one.
  void AddBlendMode(TPDFBlendMode mode);
  void AddOverprint(const Overprint& overprint);

 private:
  void Apply(const std::string& key, const std::function<void(TPDFDictionary&)>& fill);

  TPDFDocument& document_;
  StringMap<NamedResource> states_;
};

}  // namespace veldomark
