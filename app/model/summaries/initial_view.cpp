/*
 * Reads the page mode, layout, viewer preferences and open action that a document asks for.
 */
#include "app/model/summaries/initial_view.h"

#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

InitialViewSummary InitialViewSummary::Read(TZaltoPDF& engine) {
  InitialViewSummary summary{static_cast<PageMode>(engine.GetPageMode()),
                             static_cast<PageLayoutHint>(engine.GetPageLayout())};
  // Options count from 1 and the array from 0, so option 1 lands in element 0.
  for (int option = 0; int& value : summary.viewer_preferences) value = engine.GetViewerPreferences(++option);
  if (const int id = engine.GetOpenActionDestination()) summary.open_action = Destination::Read(engine, id);
  return summary;
}

PageBox InitialViewSummary::ViewArea() const {
  // The stored answer is one below the PageBox number; answers out of range move to the nearest
  // box.
  return std::clamp(static_cast<PageBox>(viewer_preferences[viewer_preference::kViewArea - 1] + 1), PageBox::kMedia,
                    PageBox::kArt);
}

}  // namespace veldomark::app
