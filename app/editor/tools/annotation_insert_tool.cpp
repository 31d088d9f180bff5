#include "app/editor/tools/annotation_insert_tool.h"

#include "app/editing/editor_context.h"
#include "app/editor/editor_surface.h"
#include "app/model/documents/doc_item.h"
#include "app/model/translation.h"
#include "app/model/workspace.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

void AnnotationInsertTool::WrittenAt(TDocItem& document, int index) {
  if (!NoteIconOf(Code())) return;
  // The note is written empty; what it says is asked for at once. The index is its pop-up's, the note's is before.
  const std::optional<QString> text = surface_.Work().prompts.AskText(
      {.icon = Icon("annot-note"), .caption = Tr("Note"), .label = Tr("Contenu de la note :")}, QString());
  if (!text || text->isEmpty()) return;
  {
    EditorContext context(document, surface_.Page());
    if (!context || context.Engine().SetAnnotStrProperty(index - 1, annot_tag::kContents, text->toStdU16String()) != 1)
      return;
  }
  document.NotifyChanged(DocumentChange::OfPages({surface_.Page()}));
}

}  // namespace veldomark::app
