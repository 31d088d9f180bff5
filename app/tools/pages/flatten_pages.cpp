/*
 * Flattens page by page inside one document edit: annotations first, then form fields, then the
 * content streams. One flag, `ok`, links the steps, so the first refusal by the engine skips the
 * rest of the page and ends the run. The edit is finished on that path too, and on a cancel, so
 * changes made up to then still reach the record.
 */
#include "app/tools/pages/flatten_pages.h"

#include "app/model/commands/document_edit.h"
#include "app/model/commands/long_run.h"
#include "app/model/commands/page_commands.h"
#include "app/model/translation.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

bool FlattenPages(Workspace& workspace, TDocItem& document, const TIntegerList& pages, const FlattenSettings& what) {
  // With no option chosen there is nothing to do, so it returns before an edit is opened.
  if (!CanFlattenPages(document) || !(what.annotations || what.form_fields || what.layers)) return false;
  DocumentEdit edit(workspace, document);
  if (!edit) return false;
  TZaltoPDF& engine = edit.Engine();
  const TIntegerList targets = edit.Valid(pages);
  LongRun run(workspace, std::ssize(targets), Tr("Aplanissement des pages"));
  bool ok = true;
  for (const int page : targets) {
    engine.SelectPage(page);
    if (what.annotations && engine.AnnotationCount() > 0) {
      if (engine.CheckPageAnnots() == 1) edit.MarkChanged();
      // Runs from the last annotation down, so one that disappears when flattened does not shift
      // the indexes still to be visited.
      for (int index = engine.AnnotationCount(); index >= 1 && ok; --index) {
        // Widgets are the form fields' part.
        if (engine.GetAnnotStrProperty(index, annot_tag::kSubtype) == u"Widget") continue;
        ok = engine.FlattenAnnot(index, 0) == 1;
        if (ok) edit.MarkChanged();
      }
    }
    if (what.form_fields && ok) {
      // Fields are numbered across the document, so those of other pages are passed over; counting
      // down guards the numbers as above.
      for (int field = engine.FormFieldCount(); field >= 1 && ok; --field) {
        if (engine.GetFormFieldPage(field) != page) continue;
        ok = engine.FlattenFormField(field) == 1;
        if (ok) edit.MarkChanged();
        // Selects the page again after each field, so that the stream count and the merge below
        // work on this page.
        engine.SelectPage(page);
      }
    }
    // A single stream has nothing to combine.
    if (what.layers && ok && engine.ContentStreamCount() > 1) {
      ok = engine.CombineContentStreams() == 1;
      if (ok) edit.MarkChanged();
    }
    if (!ok) {
      edit.Fail(Tr("Erreur rencontrée lors de l'aplanissement des pages sélectionnées !"));
      break;
    }
    // A cancel takes effect between pages: the page just done stays flattened.
    if (!run.Advance()) break;
  }
  const bool recorded = edit.Finish(Tr("Aplanissement de pages"), edit.Order().Follow(targets));
  if (!edit.Failed()) {
    // The closing message is left out after a failure, which has already been reported.
    TellEnd(workspace.prompts, run, Msg("Les pages sélectionnées ont été aplanies."),
            Msg("L'aplanissement a été interrompu : %d pages sur %d ont été aplanies."));
  }
  return recorded;
}

bool AskAndFlattenPages(Workspace& workspace, TDocItem& document, const TIntegerList& pages) {
  if (!CanFlattenPages(document)) return false;
  FlattenSettings what = workspace.settings.Of<FlattenSettings>();
  if (!workspace.options.Ask(what)) return false;
  workspace.settings.ChangeOf<FlattenSettings>([&](FlattenSettings& saved) { saved = what; });
  workspace.settings.SaveOf<FlattenSettings>();
  return FlattenPages(workspace, document, pages, what);
}

}  // namespace veldomark::app
