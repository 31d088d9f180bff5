/*
 * Applies layout settings to the picked pages of a document, page by page within one edit.
 * AskAndLayoutPages loads the first page's settings, lets the dialog change the request and passes
 * it to LayoutPages, which checks the rights and the margins before it touches a page. The
 * document-wide background group can be judged only after the page loop, because pages outside the
 * selection may still use it.
 */
#include "app/tools/layout/layout_pages.h"

#include "app/model/commands/document_edit.h"
#include "app/model/translation.h"
#include "app/tools/layout/background_layer.h"
#include "app/tools/layout/page_layouter.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

struct ModeTexts {
  Msg progress;
  Msg reason;
};

ModeTexts TextsOf(LayoutMode mode) {
  switch (mode) {
    case LayoutMode::kBackground:
      return {Msg("Fond de page de la sélection"), Msg("Fond de page du document")};
    case LayoutMode::kPageBoxes:
      return {Msg("Zones de pages de la sélection"), Msg("Zones de pages du document")};
    default:
      return {Msg("Mise en page de la sélection"), Msg("Mise en page du document")};
  }
}

/// Removes the document's background group once no page draws a background.
void DropUnusedGroup(TZaltoPDF& engine) {
  const int group = GetBackgroundOcgIdx(engine);
  if (group < 0) return;
  for (int page = 1; page <= engine.PageCount(); ++page) {
    engine.SelectPage(page);
    // One page that still has the background layer is enough to keep the group.
    if (GetBackgroundLayerIdx(engine) >= 0) return;
  }
  engine.DeleteOptionalContentGroup(engine.GetOptionalContentGroupID(group));
}

}  // namespace

// Both rights are required. LayoutPages asks again because it can be called without the dialog.
bool CanLayoutPages(const TDocItem& document) {
  return document.Allows(Right::kChange) && document.Allows(Right::kAssemble);
}

bool LayoutPages(Workspace& workspace, TDocItem& document, const TIntegerList& pages, const LayoutRequest& request) {
  if (!CanLayoutPages(document)) return false;
  DocumentEdit edit(workspace, document);
  if (!edit) return false;
  TZaltoPDF& engine = edit.Engine();
  // The margins in the request are measured in this unit, so it has to be set before they are
  // checked against the pages.
  edit.SetUnit(request.unit);
  const TIntegerList targets = edit.Valid(pages);
  // Margins that leave a box no room are refused before any page changes.
  if (const std::optional<int> page = PageWithoutRoomForBoxes(engine, targets, request.settings, request.mode)) {
    workspace.prompts.Tell(Severity::kError,
                           Tr("Les marges des zones de page ne laissent aucune place sur la page %d du document "
                              "\"%s\" !",
                              *page, document.Title()));
    return false;
  }
  const ModeTexts texts = TextsOf(request.mode);
  ProgressScope progress(workspace.progress, {Icon("page-layout"), Tr("Documents"), texts.progress.Text(), true});
  LayoutRun run{.mode = request.mode, .unit = request.unit};
  progress.Say(Tr("Mise en forme du document \"%s\" en cours (%d/%d) ...", document.Title(), 1, 1));
  for (int rank = 0; rank < std::ssize(targets); ++rank) {
    const int page = targets[rank];
    progress.Say(Tr("Mise en forme de la page %d (%d/%d) du document \"%s\" en cours (%d/%d) ...", page, rank + 1,
                    std::ssize(targets), document.Title(), 1, 1));
    const bool laid_out = LayoutPage(engine, page, request.settings, run);
    // A failed page may have lost its background, or had a blank copy appended and removed: it is recorded too.
    edit.MarkChanged();
    if (!laid_out) {
      edit.Fail(Tr("Erreur rencontrée lors de la mise en forme des pages du document \"%s\" !", document.Title()));
      break;
    }
    // A cancel ends the loop without marking the edit as failed: the pages done so far stay, the
    // background group is still checked and Finish still runs.
    if (!progress.Advance(rank + 1, std::ssize(targets))) break;
  }
  // After a failure the group is left alone.
  if (!edit.Failed()) DropUnusedGroup(engine);
  return edit.Finish(texts.reason.Text());
}

bool AskAndLayoutPages(Workspace& workspace, TDocItem& document, const TIntegerList& pages, LayoutMode mode) {
  if (!CanLayoutPages(document) || pages.empty()) return false;
  LayoutRequest request{
      .mode = mode, .unit = workspace.settings->ui.measures, .document = document.Id(), .pages = pages};
  {
    // The braces end the engine scope before the dialog opens and before LayoutPages starts its
    // own edit. The unit is set first so that the settings are loaded in the unit the dialog
    // shows.
    EngineScope engine(document);
    if (!engine) return false;
    engine.SetUnit(request.unit);
    request.settings = LoadPageSettings(*engine, pages.front(), request.unit);
  }
  if (!workspace.options.Ask(request)) return false;
  return LayoutPages(workspace, document, pages, request);
}

}  // namespace veldomark::app
