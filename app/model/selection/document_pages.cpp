#include "app/model/selection/document_pages.h"

#include "app/model/summaries/properties.h"
#include "app/model/workspace.h"

namespace veldomark::app {

std::vector<DocumentPages> AllPagesOf(const Workspace& workspace, const DocumentIds& documents) {
  std::vector<DocumentPages> targets;
  for (const DocumentId id : documents) {
    if (const TDocItem* document = workspace.documents.Find(id))
      targets.push_back({id, PageSelection::All().Pages(document->Summary<PropertiesSummary>().page_count)});
  }
  return targets;
}

}  // namespace veldomark::app
