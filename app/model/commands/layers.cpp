#include "app/model/commands/layers.h"

#include "app/model/commands/changes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

void SetLayerVisible(Workspace& workspace, TDocItem& document, int index, bool visible) {
  const EngineScope engine(document);
  if (!engine || engine->SetOptionalContentGroupVisible(engine->GetOptionalContentGroupID(index + 1), visible) != 1)
    return;
  TIntegerList pages;
  AddRange(pages, 1, engine->PageCount());
  UpdateDocument(workspace, document, Tr("Propriétés des contenus optionnels"),
                 DocumentChange::OfPages(std::move(pages)));
}

}  // namespace veldomark::app
