/*
 * Switches optional content groups on or off in the engine and records the result as a document
 * change. Nothing is recorded unless the engine accepted at least one switch.
 */
#include "app/model/commands/layers.h"

#include "app/model/commands/changes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

namespace {

// The change covers pages 1 to the last, whichever group was switched, as a group is not tied to
// one page.
void RecordLayers(Workspace& workspace, TDocItem& document, const EngineScope& engine) {
  TIntegerList pages;
  AddRange(pages, 1, engine->PageCount());
  UpdateDocument(workspace, document, Tr("Propriétés des contenus optionnels"),
                 DocumentChange::OfPages(std::move(pages)));
}

}  // namespace

void SetLayerVisible(Workspace& workspace, TDocItem& document, int index, bool visible) {
  const EngineScope engine(document);
  // The engine counts groups from 1, so index 0 asks for group 1.
  if (!engine || engine->SetOptionalContentGroupVisible(engine->GetOptionalContentGroupID(index + 1), visible) != 1)
    return;
  RecordLayers(workspace, document, engine);
}

void SetAllLayersVisible(Workspace& workspace, TDocItem& document, bool visible) {
  const EngineScope engine(document);
  if (!engine) return;
  bool changed = false;
  for (int index = 1, count = engine->OptionalContentGroupCount(); index <= count; ++index) {
    // The compound assignment does not short-circuit: the remaining groups are still switched
    // after a first success.
    changed |= engine->SetOptionalContentGroupVisible(engine->GetOptionalContentGroupID(index), visible) == 1;
  }
  if (changed) RecordLayers(workspace, document, engine);
}

}  // namespace veldomark::app
