#include "app/editing/writers/object_edits.h"

#include "app/editing/content/bound_contents.h"
#include "app/editing/editor_context.h"
#include "app/editing/writers/object_move.h"
#include "app/editing/writers/text_retype.h"
#include "app/model/commands/changes.h"
#include "app/model/translation.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// The editor's context on a document that may be changed; told to the user when it may not.
bool MayChange(Workspace& workspace, const TDocItem& document, const EditorContext& context) {
  if (!context) return false;
  if (document.Allows(Right::kChange)) return true;
  workspace.prompts.Tell(Severity::kWarning, Tr("Les droits de ce document ne permettent pas de le modifier."));
  return false;
}

/// The contents as they are now, their operators bound to the list's objects. The list follows the page: what kept
/// its corners keeps its place and identifier.
BoundContents BoundTree(Workspace& workspace, const EditorContext& context, PageObjectList& list) {
  return ReadBoundContents(context.Engine(), context.Page(), workspace.settings->extraction, list);
}

/// Why an object whose content was not read again cannot be changed.
QString UnreadRefusal(const PageObject& object) {
  return object.refusal.isEmpty() ? Tr("Cet objet ne peut pas être modifié.") : object.refusal;
}

QString ReasonOf(GeometryChange change) {
  switch (change) {
    case GeometryChange::kMove:
      return Tr("Déplacement d'objets");
    case GeometryChange::kResize:
      return Tr("Taille d'objets");
    case GeometryChange::kRotation:
      return Tr("Rotation d'objets");
    case GeometryChange::kUnrecorded:
      return {};
  }
  return {};
}

}  // namespace

std::optional<QString> RetypeTextObject(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                                        int position, const QString& text) {
  const EditorContext context(document, page);
  if (!MayChange(workspace, document, context) || position < 0 || position >= std::ssize(list.Objects())) return {};
  BoundContents content = BoundTree(workspace, context, list);
  PageObject& object = list.Objects()[position];
  const ContentTree* tree = content.Of(object);
  const ContentEditOutcome outcome =
      tree ? RetypeText(context.Engine(), context.Page(), *tree, object, text)
           : ContentEditOutcome{false,
                                object.refusal.isEmpty() ? Tr("Ce texte ne peut pas être modifié.") : object.refusal};
  if (!outcome.stored) {
    workspace.prompts.Tell(Severity::kWarning, outcome.message);
    return {};
  }
  // The text's extent changed: its corners are read again, by its number in the engine's list.
  const std::vector<PageObject> texts =
      ReadTextObjects(context.Engine(), context.Page(), workspace.settings->extraction);
  if (object.index >= 1 && object.index <= std::ssize(texts)) {
    object.corners = texts[object.index - 1].corners;
    object.title = texts[object.index - 1].title;
  }
  UpdateDocument(workspace, document, Tr("Contenu d'objets"), DocumentChange::OfPages({page}));
  BoundTree(workspace, context, list);
  return outcome.message;
}

bool ApplyBlocksGeometry(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                         const CanvasPage& canvas, std::span<const BlockPlacement> placements, GeometryChange change) {
  const EditorContext context(document, page);
  if (!MayChange(workspace, document, context)) return false;
  bool placed = false;
  QString refusal;
  for (const BlockPlacement& placement : placements) {
    if (placement.position < 0 || placement.position >= std::ssize(list.Objects())) continue;
    // Each edit changes the bytes that the next one's positions refer to.
    BoundContents content = BoundTree(workspace, context, list);
    PageObject& object = list.Objects()[placement.position];
    const ContentTree* tree = content.Of(object);
    if (!tree) {
      refusal = UnreadRefusal(object);
      continue;
    }
    const ContentEditOutcome outcome =
        ApplyBlockGeometry(context.Engine(), context.Page(), *tree, canvas, placement.block_box, object);
    placed |= outcome.stored;
    if (!outcome.stored) refusal = outcome.message;
  }
  if (placed && change != GeometryChange::kUnrecorded) {
    UpdateDocument(workspace, document, ReasonOf(change), DocumentChange::OfPages({page}));
  }
  if (placed) BoundTree(workspace, context, list);
  if (!refusal.isEmpty()) workspace.prompts.Tell(Severity::kWarning, refusal);
  return placed;
}

}  // namespace veldomark::app
