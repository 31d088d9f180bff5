/*
 * Lists each optional-content group with its name and visibility.
 */
#include "app/model/summaries/layers.h"

#include "app/model/util/text.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

LayersSummary LayersSummary::Read(TZaltoPDF& engine) {
  LayersSummary summary;
  for (int index = 1, count = engine.OptionalContentGroupCount(); index <= count; ++index) {
    // Indexes run from 1 and serve only to get the ID, which the name and visibility calls take.
    const int id = engine.GetOptionalContentGroupID(index);
    summary.layers.push_back(
        {FromWide(engine.GetOptionalContentGroupName(id)), engine.GetOptionalContentGroupVisible(id) == 1});
  }
  return summary;
}

}  // namespace veldomark::app
