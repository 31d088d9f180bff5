/*
 * Checks that hiding all layers of a document counts as a single change, in both speed modes.
 */
#include "app/model/commands/layers.h"

#include <gmock/gmock.h>

#include "app/model/commands/changes.h"
#include "app/model/summaries/layers.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using namespace test;
using testing::ElementsAre;

using Layers = InBothSpeedModes;
INSTANTIATE_TEST_SUITE_P(SpeedMode, Layers, testing::Bool());

TEST_P(Layers, EveryLayerIsHiddenInOneChangeThatOneUndoTakesBack) {
  PdfBuilder pdf;
  const std::string a = pdf.Add("<< /Type /OCG /Name (a) >>"), b = pdf.Add("<< /Type /OCG /Name (b) >>");
  pdf.AddPage("/OC /A BDC 0 0 10 10 re f EMC /OC /B BDC 20 20 10 10 re f EMC",
              "/Resources << /Properties << /A " + a + " /B " + b + " >> >>");
  // The default configuration is empty, so both layers start out visible, which is the state the
  // undo must bring back.
  pdf.AddToCatalog("/OCProperties << /OCGs [" + a + " " + b + "] /D << >> >>");
  TDocItem& document = Open("layers.pdf", pdf.Build());
  // Reads the summary anew at each call, since a kept copy would not show the change or the undo.
  const auto visible = [&] {
    std::vector<bool> shown;
    for (const Layer& layer : document.Summary<LayersSummary>().layers) shown.push_back(layer.visible);
    return shown;
  };
  SetAllLayersVisible(workspace_, document, false);
  EXPECT_THAT(visible(), ElementsAre(false, false));
  // One undo has to restore both; with a change per layer, one would stay hidden.
  ASSERT_TRUE(Undo(workspace_, document));
  EXPECT_THAT(visible(), ElementsAre(true, true));
}

}  // namespace
}  // namespace veldomark::app
