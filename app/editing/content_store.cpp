/*
 * Turns a set of edits into the page's new content and hands it to the engine. Nothing is written
 * when the content read was damaged, when the edits do not apply, or when their result no longer
 * parses.
 */
#include "app/editing/content_store.h"

#include "app/editing/content_edits.h"
#include "app/editing/content_tree.h"
#include "app/editing/engine_objects.h"
#include "app/model/translation.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

ContentEditOutcome StoreContentEdits(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                     const ContentEdits& edits) {
  ContentEditOutcome outcome;
  if (tree.LoadFailed()) {
    outcome.message = Tr("Le contenu de la page est endommagé : il ne peut pas être modifié.");
    return outcome;
  }
  const std::optional<std::string> content = edits.ApplyTo(tree.Bytes());
  if (!content || ContentTree::Load(*content).LoadFailed()) {
    outcome.message = Tr("La modification abîmerait le contenu de la page : elle n'est pas faite.");
    return outcome;
  }
  // The page is selected first because the write names no page; when the selection fails, && skips
  // the write.
  outcome.stored = engine.SelectPage(frame.page) == 1 && engine.SetPageContentFromString(*content) == 1;
  if (!outcome.stored) outcome.message = Tr("Le contenu de la page n'a pas pu être enregistré.");
  return outcome;
}

}  // namespace veldomark::app
