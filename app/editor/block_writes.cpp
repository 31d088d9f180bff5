#include "app/editor/block_writes.h"

#include <map>

#include "app/editing/content/line_nodes.h"
#include "app/editing/content/show_places.h"
#include "app/editing/editor_context.h"
#include "app/editing/writers/geometry_writer.h"
#include "app/editing/writers/object_move.h"
#include "app/editor/edited_page.h"
#include "app/editor/editor_surface.h"
#include "app/editor/written_content.h"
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

/// Where the engine places a form field's widget or an annotation, which are not drawn by the page's content.
struct WidgetPlacement {
  ObjectKind kind;
  int index;
  Rect box;  ///< Page space, y up.
  std::optional<int> rotation;
};

/// What the change of one block writes.
struct BlockWrite {
  ContentWrite content;
  std::optional<WidgetPlacement> widget;
};

WidgetPlacement PlaceWidget(const PageObject& object, const QTransform& change, double turned) {
  QPolygonF corners;
  for (const Point p : object.corners.Points()) corners << change.map(QPointF(p.x, p.y));
  const QRectF box = corners.boundingRect();
  WidgetPlacement placement{object.kind, object.kind == ObjectKind::kField ? object.WidgetIndex() : object.index,
                            Rect{box.left(), box.top(), box.right(), box.bottom()}, std::nullopt};
  // A field turns by quarters; its angle counts the other way round from the canvas's.
  const int quarters = static_cast<int>(std::lround(turned / 90));
  if (object.kind == ObjectKind::kField && quarters % 4 != 0)
    placement.rotation = static_cast<int>(NormalizeAngle(object.angle - 90.0 * quarters));
  return placement;
}

/// `tree` holds the object's operators, and is the page's own content for `on_page`, which `writer` writes. `engine`,
/// when given, has the page selected whose content it is: the texts that a moved line's text object draws among its
/// runs then keep the places where it draws them.
BlockWrite WriteBlock(const ContentTree& tree, bool on_page, const GeometryWriter& writer, const PageObject& object,
                      const DiagramItem& block, const QTransform& to_scene, TZaltoPDF* engine = nullptr) {
  const QTransform to_page = to_scene.inverted();
  if (const auto* points = dynamic_cast<const PointBlock*>(&block)) {
    PathGeometry wanted;
    for (const QPointF& point : points->Points()) wanted.points.push_back(to_page.map(point));
    return {writer.ApplyPathGeometry(object.id, wanted), std::nullopt};
  }
  const auto* box = dynamic_cast<const BoxBlock*>(&block);
  if (!box) return {ContentWrite::Refused(WriteRefusal::kUnsupportedOperator), std::nullopt};
  const BoxFrame old_frame = FrameOfCorners(object.corners, to_scene);
  const BoxFrame& new_frame = box->Frame();
  QTransform change;
  if (new_frame.rect.size() == old_frame.rect.size() && new_frame.angle == old_frame.angle) {
    // A move, which even an object of no size can make.
    const QPointF delta = new_frame.rect.center() - old_frame.rect.center();
    change = to_scene * QTransform::fromTranslate(delta.x(), delta.y()) * to_page;
  } else {
    bool invertible = false;
    const QTransform before = UnitSquareOf(old_frame).inverted(&invertible);
    if (!invertible) return {ContentWrite::Refused(WriteRefusal::kSingularMatrix), std::nullopt};
    // The change on the canvas, taken into page space.
    change = to_scene * before * UnitSquareOf(new_frame) * to_page;
  }
  switch (object.kind) {
    case ObjectKind::kText:
    case ObjectKind::kImage: {
      // As the editor's probe moves it: a text with its whole line, in the content that holds it.
      if (on_page) {
        bool needs_places = false;
        ContentWrite write = PlacementWrite(tree, writer, object, change, nullptr, engine ? &needs_places : nullptr);
        if (needs_places) {
          const ShowPlaces places = ShowPlacesOf(*engine, tree);
          write = PlacementWrite(tree, writer, object, change, &places);
        }
        return {std::move(write), std::nullopt};
      }
      return {PlacementWrite(tree, GeometryWriter(tree), object, change), std::nullopt};
    }
    case ObjectKind::kVector: {
      if (object.content_node < 0) return {ContentWrite::Refused(WriteRefusal::kObjectNotFound), std::nullopt};
      PathGeometry wanted;
      wanted.rectangle = tree.Matrix(object.content_node) * tree.CtmAt(object.content_node) * change;
      return {writer.ApplyPathGeometry(object.id, wanted), std::nullopt};
    }
    case ObjectKind::kField:
    case ObjectKind::kAnnotation:
      return {ContentWrite{}, PlaceWidget(object, change, new_frame.angle - old_frame.angle)};
    case ObjectKind::kBookmark:
    case ObjectKind::kArea:
      break;
  }
  return {ContentWrite::Refused(WriteRefusal::kUnsupportedOperator), std::nullopt};
}

/// The content after writing the blocks one after the other, each on the content that the ones before it left: for
/// edits that meet, as those of the lines of one paragraph, each of which keeps the next line in place. Empty when one
/// block cannot be written so.
std::optional<std::string> WriteInTurn(const ContentTree& page,
                                       const std::vector<std::pair<const PageObject*, const DiagramItem*>>& blocks,
                                       const QTransform& to_scene) {
  ContentTree working = page;
  bool changed = false;
  // The objects as the content that the blocks before left holds their lines' operators.
  std::vector<PageObject> objects;
  objects.reserve(blocks.size());
  for (const auto& entry : blocks) objects.push_back(*entry.first);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const PageObject& object = objects[i];
    const DiagramItem* block = blocks[i].second;
    const GeometryWriter writer(working);
    const BlockWrite write = WriteBlock(working, true, writer, object, *block, to_scene);
    if (!write.content.Ok()) return std::nullopt;
    if (write.content.edits.Empty()) continue;
    const std::optional<std::string> bytes = write.content.edits.ApplyTo(working.Bytes());
    if (!bytes) return std::nullopt;
    ContentTree next = ContentTree::Load(*bytes, QTransform(), working.StreamObject());
    // Only operands change, so that every node keeps its place and the objects stay bound to theirs.
    if (next.LoadFailed() || next.NodeCount() != working.NodeCount()) return std::nullopt;
    for (int node = 0; node < next.NodeCount(); ++node) next.SetObjectId(node, std::string(working.ObjectId(node)));
    for (std::size_t later = i + 1; later < objects.size(); ++later) CarryLineOperators(objects[later], working, next);
    working = std::move(next);
    changed = true;
  }
  if (!changed) return std::nullopt;
  return working.Bytes();
}

/// Places fields and annotations; false when the engine refuses one.
bool PlaceWidgets(TZaltoPDF& engine, const std::vector<WidgetPlacement>& widgets) {
  for (const WidgetPlacement& w : widgets) {
    const double width = w.box.x1 - w.box.x0;
    const double height = w.box.y1 - w.box.y0;
    if (w.kind == ObjectKind::kAnnotation) {
      if (engine.SetAnnotRect(w.index, w.box.x0, w.box.y1, width, height) != 1) return false;
    } else {
      if (w.rotation && engine.SetFormFieldRotation(w.index, *w.rotation) != 1) return false;
      if (engine.SetFormFieldBounds(w.index, w.box.x0, w.box.y1, width, height) != 1) return false;
    }
  }
  return true;
}

/// What the blocks' write to the page came to.
struct BlocksWritten {
  bool stored = false;
  bool placed_widgets = false;  // A field's or an annotation's place is more than the page's content.
  std::optional<QString> refusal;
};

/// Writes the selected blocks of `surface` into the contents that `read` holds, all checked before any is stored.
BlocksWritten WriteBlocksTo(EditorSurface& surface, TZaltoPDF& engine, const WrittenContent& read) {
  const std::optional<EditedPage>& edited = surface.Edited();
  const std::map<std::string, DiagramItem*>& blocks = surface.Selected().Blocks();
  BlocksWritten result;
  std::optional<QString>& refusal = result.refusal;
  const ContentTree& page_tree = read.Page();
  const GeometryWriter writer(page_tree);
  const QTransform to_scene = surface.PageToScene();
  std::map<const ContentTree*, ContentEdits> edits;  // For each content that holds a selected object.
  std::vector<WidgetPlacement> widgets;
  std::vector<std::pair<const PageObject*, const DiagramItem*>> written;  // On the page's own content.
  for (const std::string& id : surface.Selection()) {
    const PageObject* object = read.Object(id);
    const auto block = blocks.find(id);
    if (!object || block == blocks.end()) continue;
    const ContentTree* tree = read.TreeOf(*object);
    if (!tree) {
      refusal = RefusalText(WriteRefusal::kObjectNotFound);
      break;
    }
    const bool on_page = tree == &page_tree;
    BlockWrite write = WriteBlock(*tree, on_page, on_page ? writer : GeometryWriter(*tree), *object, *block->second,
                                  to_scene, &engine);
    if (!write.content.Ok()) {
      refusal = RefusalText(write.content.refusal);
      break;
    }
    ContentEdits& all = edits[tree];
    for (const ContentEdit& e : write.content.edits.Items()) all.Replace(e.start, e.end, e.text);
    if (!write.content.edits.Empty() && on_page) written.emplace_back(object, block->second);
    if (write.widget) widgets.push_back(*write.widget);
  }
  // Everything is checked before anything is written, as every write of content is.
  std::erase_if(edits, [](const auto& entry) { return entry.second.Empty(); });
  std::vector<TreeEdits> writes;
  for (auto& [tree, all] : edits) {
    if (refusal) break;
    if (tree == &page_tree && !all.ApplyTo(tree->Bytes())) {
      // Edits that meet, written one block after the other, which takes the whole content.
      const std::optional<std::string> bytes =
          page_tree.Whole() ? WriteInTurn(page_tree, written, to_scene) : std::nullopt;
      std::optional<ContentEdits> in_turn = bytes ? EditsBetween(page_tree, *bytes) : std::nullopt;
      if (!in_turn) {
        refusal = Tr("La modification abîmerait le contenu de la page : elle n'est pas faite.");
        break;
      }
      all = std::move(*in_turn);
    }
    writes.push_back({tree, std::move(all)});
  }
  bool any_stored = false;
  if (!refusal && !writes.empty()) {
    const ContentEditOutcome outcome = StoreContentEdits(engine, edited->frame, writes);
    if (!outcome.stored) refusal = outcome.message;
    any_stored = outcome.stored;
  }
  result.placed_widgets = !widgets.empty();
  result.stored = any_stored || (!refusal && result.placed_widgets);
  if (result.stored && !refusal && !PlaceWidgets(engine, widgets))
    refusal = Tr("Le formulaire ou l'annotation n'a pas pu être placé.");
  return result;
}

}  // namespace

void WriteBlocks(EditorSurface& surface, BlockEdit edit) {
  TDocItem* document = surface.Document();
  const std::optional<EditedPage>& edited = surface.Edited();
  const std::vector<std::string>& selection = surface.Selection();
  const int page = surface.Page();
  if (!document || !edited || !surface.Canvas() || selection.empty()) return;
  BlocksWritten result;
  DocumentEdit frame(surface.Work(), *document);
  if (!frame) {
    surface.ReadPage();
    return;
  }
  {
    EditorContext context(*document, page);
    if (!context) {
      result.refusal = Tr("La page n'a pas pu être lue.");
    } else {
      // The contents that hold the selected objects, read now that they are written: the page's own as far as the
      // write needs, and whole where that stretch would not do.
      std::optional<WrittenContent> read(std::in_place, context.Engine(), *edited, selection,
                                         surface.TakeReadContent());
      result = WriteBlocksTo(surface, context.Engine(), *read);
      if (!result.stored && result.refusal && read->PageInPart()) {
        read.reset();
        read.emplace(context.Engine(), *edited, selection, std::nullopt, WrittenContent::Reading::kWhole);
        result = WriteBlocksTo(surface, context.Engine(), *read);
      }
    }
  }
  if (result.stored) {
    // What was written stays one change, even when a widget refused its place.
    if (result.placed_widgets) {
      frame.MarkPageChanged(page);
    } else {
      frame.MarkContentChanged(page);
    }
    frame.Finish(ReasonOf(edit));
    if (result.refusal) surface.Refused(*result.refusal);
    return;
  }
  // Nothing was written: the blocks go back over their objects.
  surface.ReadPage();
  if (result.refusal) surface.Refused(*result.refusal);
}

}  // namespace veldomark::app
