// The optional-content groups of a document.
#pragma once

#include <QString>
#include <vector>

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

struct Layer {
  QString name;
  bool visible = true;
};

struct LayersSummary {
  static constexpr bool kSurvivesContentEdits = true;
  static LayersSummary Read(TZaltoPDF& engine);

  std::vector<Layer> layers;
};

}  // namespace veldomark::app
