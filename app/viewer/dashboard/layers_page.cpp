/*
 * Shows a document's layers as a list of check boxes, with two commands that show or hide them
 * together. Rows are built from the layers summary in its order, and a toggled row's number goes
 * back to the model as the layer's number.
 */
#include "app/model/commands/layers.h"
#include "app/model/summaries/layers.h"
#include "app/ui/widgets/detail_list.h"
#include "app/viewer/dashboard/pages.h"

namespace veldomark::app {

DashboardPage MakeLayersPage(const ViewerParts& parts) {
  auto* list = new DetailList;
  // The active document is looked up at the time of the click, so the handler keeps no pointer to
  // one that may since be closed.
  QObject::connect(list, &DetailList::RowCheckToggled, [&workspace = parts.workspace](int row, bool visible) {
    if (TDocItem* document = workspace.documents.Active()) SetLayerVisible(workspace, *document, row, visible);
  });
  // The first pass adds OCGShowAll, the second OCGHideAll; the page's `tools` below name the same
  // two identifiers.
  for (const bool visible : {true, false}) {
    parts.actions.Add({.id = visible ? "OCGShowAll" : "OCGHideAll",
                       .caption = visible ? Msg("Afficher tous les contenus") : Msg("Masquer tous les contenus"),
                       .icon = Icon(visible ? "reveal" : "conceal"),
                       .enabled =
                           [&documents = parts.workspace.documents] {
                             const TDocItem* document = documents.Active();
                             return document && !document->Summary<LayersSummary>().layers.empty();
                           },
                       .run =
                           [&workspace = parts.workspace, visible] {
                             // Looks for a document again rather than relying on `enabled` having
                             // been asked.
                             if (TDocItem* document = workspace.documents.Active())
                               SetAllLayersVisible(workspace, *document, visible);
                           }});
  }
  return {
      .id = kLayersPage,
      .title = Msg("Contenus optionnels"),
      .icon = Icon("layers"),
      .content = list,
      .update =
          [list](const TDocItem& document) {
            // Nothing is sorted or skipped here: row 2 has to be layer 2 for its check box to act
            // on the right one.
            std::vector<DetailRow> rows;
            for (const Layer& layer : document.Summary<LayersSummary>().layers)
              rows.push_back({.caption = layer.name, .checked = layer.visible});
            list->SetRows(std::move(rows));
          },
      .has_content = [](const TDocItem& document) { return !document.Summary<LayersSummary>().layers.empty(); },
      .page_mode = PageMode::kLayers,
      .tools = {"OCGShowAll", "OCGHideAll"},
  };
}

}  // namespace veldomark::app
