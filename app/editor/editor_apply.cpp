// Writing the canvas's gestures and the typed text into the page.
#include <QTimer>

#include "app/editing/editor_context.h"
#include "app/editing/geometry_writer.h"
#include "app/editing/text_retype.h"
#include "app/editor/editor_surface.h"
#include "app/model/commands/document_edit.h"
#include "app/model/documents/doc_item.h"
#include "app/model/translation.h"
#include "app/model/workspace.h"
#include "app/ui/diagram/box_block.h"
#include "app/ui/diagram/point_block.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

QString ReasonOf(BlockEdit edit) {
  switch (edit) {
    case BlockEdit::kMove:
      return Tr("Déplacement des objets");
    case BlockEdit::kResize:
      return Tr("Redimensionnement des objets");
    case BlockEdit::kTurn:
      return Tr("Rotation des objets");
  }
  return {};
}

/// What one block's change writes, or why it cannot be written.
ContentWrite WriteBlock(const EditedPage& page, const GeometryWriter& writer, const PageObject& object,
                        const DiagramItem& block, const QTransform& to_scene) {
  // The writer works in page space and the blocks live in the scene, so everything read from a
  // block goes back through this inverse.
  const QTransform to_page = to_scene.inverted();
  // A point block gives the new positions themselves, so its points are mapped one by one and no
  // before-and-after change is worked out.
  if (const auto* points = dynamic_cast<const PointBlock*>(&block)) {
    PathGeometry wanted;
    for (const QPointF& point : points->Points()) wanted.points.push_back(to_page.map(point));
    return writer.ApplyPathGeometry(object.id, wanted);
  }
  const auto* box = dynamic_cast<const BoxBlock*>(&block);
  if (!box) return ContentWrite::Refused(WriteRefusal::kUnsupportedOperator);
  bool invertible = false;
  // A frame without width or height has no inverse, and the change below cannot be derived from
  // it.
  const QTransform before = UnitSquareOf(FrameOfCorners(object.corners, to_scene)).inverted(&invertible);
  if (!invertible) return ContentWrite::Refused(WriteRefusal::kSingularMatrix);
  // The change on the canvas, taken into page space.
  const QTransform change = to_scene * before * UnitSquareOf(box->Frame()) * to_page;
  switch (object.kind) {
    case ObjectKind::kText:
    case ObjectKind::kImage:
      // Qt applies the left factor first: the object's present placement, then the change. With a
      // scene at twice the page's scale, a block dragged 10 scene units to the right gives a
      // change that shifts by 5 page units.
      return writer.ApplyTextGeometry(object.id, writer.CurrentPlacement(object.id) * change);
    case ObjectKind::kVector: {
      if (object.content_node < 0) return ContentWrite::Refused(WriteRefusal::kObjectNotFound);
      PathGeometry wanted;
      // The node's own matrix and the CTM in force at it lead to page space, and the change
      // follows there. The order of the three factors matters.
      wanted.rectangle = page.tree.Node(object.content_node).matrix * page.tree.CtmAt(object.content_node) * change;
      return writer.ApplyPathGeometry(object.id, wanted);
    }
    case ObjectKind::kField:
    case ObjectKind::kAnnotation:
      break;
  }
  return ContentWrite::Refused(WriteRefusal::kUnsupportedOperator);
}

}  // namespace

// Writes the selection as a whole or not at all: the first refusal ends the loop, and edits
// already gathered from earlier blocks are dropped with it.
void EditorSurface::ApplyBlocks(BlockEdit edit) {
  TDocItem* document = Document();
  if (!document || !edited_ || !canvas_ || selection_.empty()) return;
  std::optional<QString> refusal;
  bool stored = false;
  DocumentEdit frame(workspace_, *document);
  if (!frame) {
    ReadPage();
    return;
  }
  {
    // The inner scope closes this context before the frame marks the page and finishes below.
    EditorContext context(*document, page_);
    if (!context) {
      refusal = Tr("La page n'a pas pu être lue.");
    } else {
      const GeometryWriter writer(edited_->tree);
      const QTransform to_scene = PageToScene();
      ContentEdits all;
      for (const std::string& id : selection_) {
        const std::optional<int> at = edited_->objects.FindById(id);
        const auto block = blocks_.find(id);
        // An id with no object on the page or no block on the canvas is passed over; the rest of
        // the selection is still written.
        if (!at || block == blocks_.end()) continue;
        const PageObject& object = edited_->objects.Objects()[static_cast<std::size_t>(*at)];
        const ContentWrite write = WriteBlock(*edited_, writer, object, *block->second, to_scene);
        if (!write.Ok()) {
          refusal = RefusalText(write.refusal);
          break;
        }
        // The offsets of every edit refer to the bytes of the tree as it was read. They are
        // therefore gathered first and applied in one go, since writing one block early would
        // shift the positions of the next.
        for (const ContentEdit& e : write.edits.Items()) all.Replace(e.start, e.end, e.text);
      }
      if (!refusal && !all.Empty()) {
        const std::optional<std::string> content = all.ApplyTo(edited_->tree.Bytes());
        // The new content is parsed once more before it reaches the engine, so content that no
        // longer loads is refused while the page still holds its old one.
        if (!content || ContentTree::Load(*content).LoadFailed()) {
          refusal = Tr("La modification abîmerait le contenu de la page : elle n'est pas faite.");
        } else if (context.Engine().SetPageContentFromString(*content) != 1) {
          refusal = Tr("Le contenu de la page n'a pas pu être enregistré.");
        } else {
          stored = true;
        }
      }
    }
  }
  if (stored) {
    frame.MarkPageChanged(page_);
    frame.Finish(ReasonOf(edit));
    return;
  }
  // Nothing was written: the blocks go back over their objects.
  ReadPage();
  // When the blocks yielded no edits there is no refusal either: the page is read again and no
  // message appears.
  if (refusal) Refused(*refusal);
}

void EditorSurface::ApplyTyping() {
  TDocItem* document = Document();
  if (!document || !edited_ || !typing_ || typed_id_.empty() || !rules_.flags.can_edit_text) return;
  // The whole line is compared and rewritten, not the single key that was pressed.
  const QString text = typing_->text();
  // Keys that change nothing (Shift, Ctrl, the arrows) rewrite nothing, so the line keeps its kerning.
  if (text == typed_applied_) return;
  const std::optional<int> at = edited_->objects.FindById(typed_id_);
  if (!at) return;
  DocumentEdit frame(workspace_, *document);
  if (!frame) return;
  ContentEditOutcome outcome;
  {
    EditorContext context(*document, page_);
    if (!context) return;
    outcome = RetypeText(context.Engine(), edited_->frame, edited_->tree,
                         edited_->objects.Objects()[static_cast<std::size_t>(*at)], text);
  }
  if (!outcome.stored) {
    Refused(outcome.message);
    return;
  }
  // Updated only after the text is stored, so a refused text still differs from it and is tried
  // again on the next call.
  typed_applied_ = text;
  frame.MarkPageChanged(page_);
  frame.Finish(Tr("Modification du texte"));
}

}  // namespace veldomark::app
