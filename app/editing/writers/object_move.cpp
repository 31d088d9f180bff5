/*
 * Turns a new box for an object's block into a page-space matrix and rewrites the operators that
 * place the object, or sets the bounds of a field or annotation. ApplyBlockGeometry derives the
 * matrix from the old and new boxes, TransformContentObject picks the route by the object's kind,
 * and PlacementWrite with MoveTextShows widens a text's edit from its anchor to its whole line and
 * its copies. Edits refer to byte positions of one parsed tree and are stored together, so a tree
 * serves one stored change and must be read again before the next.
 */
#include "app/editing/writers/object_move.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "app/editing/content/content_scope.h"
#include "app/editing/content/content_tree.h"
#include "app/editing/content/engine_objects.h"
#include "app/editing/content/line_nodes.h"
#include "app/editing/content/page_object.h"
#include "app/editing/content/show_places.h"
#include "app/editing/content/shown_texts.h"
#include "app/editing/writers/geometry_writer.h"
#include "app/editing/writers/text_pins.h"
#include "app/model/translation.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

constexpr int kAnnotLeft = annot_tag::kLeft, kAnnotTop = annot_tag::kTop, kAnnotWidth = annot_tag::kWidth,
              kAnnotHeight = annot_tag::kHeight;

// Both matrix types hold the same six coefficients in the same order, with dx and dy as e and f,
// so they are copied one for one.
QTransform ToQt(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.e, m.f}; }
Matrix FromQt(const QTransform& m) { return {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()}; }
Point FromQt(QPointF p) { return {p.x(), p.y()}; }
QPointF ToQt(Point p) { return {p.x, p.y}; }

// Maps each corner on its own, so that a turned or slanted object keeps its outline instead of
// becoming an upright box.
Corners Mapped(const Corners& corners, const Matrix& m) {
  return {m.Apply(corners.top_left), m.Apply(corners.top_right), m.Apply(corners.bottom_right),
          m.Apply(corners.bottom_left)};
}

ContentEditOutcome Refused(const QString& message) { return {false, message}; }

// Adds a newline at an end where the separator tests ask for one, so that the new operator does
// not run into the token beside it. The tests look at the bytes as they were before any edit.
void ReplaceApart(ContentEdits& edits, std::string_view bytes, ByteRange range, std::string text) {
  if (NeedsSeparatorBefore(bytes, range.start)) text.insert(0, "\n");
  if (NeedsSeparatorAfter(bytes, range.end)) text += '\n';
  edits.Replace(range.start, range.end, std::move(text));
}

/// A line drawn in runs, each placed by an operator of its own, moves whole: its other positioning operators move
/// with the anchor, and the line after it keeps its place.
std::optional<ContentEdits> MoveWholeLine(const ContentTree& tree, const LineNodes& line, const ContentEdits& anchor,
                                          const QTransform& shift) {
  // With no continuations the anchor is all there is to move, and the writer's edits already do
  // that.
  if (line.continuations.empty()) return anchor;
  ContentEdits edits;
  // The writer pins the first continuation at its old place. That edit is left out because the
  // loop below moves the same operator, and two edits of one range would conflict.
  const std::size_t first = tree.Node(line.continuations.front()).bytes.start;
  for (const ContentEdit& edit : anchor.Items()) {
    if (edit.start != first) edits.Replace(edit.start, edit.end, edit.text);  // The writer kept it in its place.
  }
  for (const int node : line.continuations) {
    // The left factor applies first: the operator's own matrix, then the shift.
    const std::optional<std::string> text = AbsolutePlacement(tree, node, tree.Matrix(node) * shift);
    if (!text) return std::nullopt;
    ReplaceApart(edits, tree.Bytes(), tree.Node(node).bytes, *text);
  }
  // The first positioning operator after the line is rewritten with its present matrix, unshifted;
  // a relative one such as Td would otherwise follow the moved line. One is enough, since later
  // relative operators count from it. The scan gives up at ET, BT, Tm or cm: a Tm, for instance,
  // sets its place outright and takes nothing from this line.
  for (int i = line.continuations.back() + 1; i < tree.NodeCount(); ++i) {
    const ContentNode& n = tree.Node(i);
    if (n.op == "ET" || n.op == "BT" || n.op == "Tm" || n.op == "cm") break;
    if (!n.flags.is_matrix_op) continue;
    const std::optional<std::string> text = AbsolutePlacement(tree, i, tree.Matrix(n));
    if (!text) return std::nullopt;
    ReplaceApart(edits, tree.Bytes(), n.bytes, *text);
    break;
  }
  return edits;
}

/// The edits that carry a text line and its copies through `shift`, from the writer's edits of the line's anchor.
/// Where one show keeps the operator after it in place and that operator places another show, the other's move wins.
std::optional<ContentEdits> MoveTextShows(const ContentTree& tree, const GeometryWriter& writer,
                                          const PageObject& object, const ContentEdits& anchor_edits,
                                          const QTransform& shift, const ShowPlaces* places, bool* needs_places) {
  // One drawing of the line, the object's own or a copy's, with the edits that move it.
  struct Show {
    LineNodes line;
    ContentEdits edits;
  };
  std::vector<Show> shows;
  std::unordered_set<std::size_t> placing;  // Where the operators that place some show begin.
  // Gathers one show's line and edits, and notes where its placing operators begin. With null
  // `edits` the writer is asked to carry the show's current placement through the shift. False
  // means that some operator could not be rewritten, which gives up the whole move.
  auto add = [&](const std::string& id, int anchor, const LineOperators& operators, const ContentEdits* edits) {
    ContentWrite write;
    if (!edits) {
      write = writer.ApplyTextGeometry(id, writer.CurrentPlacement(id) * shift);
      if (!write.Ok()) return false;
      edits = &write.edits;
    }
    LineNodes line = LineNodesOf(tree, anchor, operators);
    std::optional<ContentEdits> whole = MoveWholeLine(tree, line, *edits, shift);
    if (!whole) return false;
    placing.insert(tree.Node(line.anchor).bytes.start);
    for (const int node : line.continuations) placing.insert(tree.Node(node).bytes.start);
    shows.push_back({std::move(line), std::move(*whole)});
    return true;
  };
  // The object's own line is added first, so shows.front() below is that line; its anchor edits
  // come from the caller.
  if (!add(object.id, object.content_node, object.line, &anchor_edits)) return std::nullopt;
  // What the line's text object draws among its runs and is not the line's (a raised mark) stays where it was.
  const LineNodes& line = shows.front().line;
  const std::vector<int> own_shows = ShowsWithin(places, line.shows, object.corners);
  // The span starts just after the anchor and ends at the later of the last show and the last
  // continuation, the anchor standing in for an empty list. With the anchor at node 10, the last
  // show at 14 and the last continuation at 12, it covers 11 to 14.
  LineEditSpan span{.from = object.content_node + 1,
                    .last = std::max(line.shows.empty() ? line.anchor : line.shows.back(),
                                     line.continuations.empty() ? line.anchor : line.continuations.back()),
                    .pen = PenPlace::kShifted,
                    .line = PenPlace::kShifted,
                    .shifted_shows = {own_shows.begin(), own_shows.end()},
                    .shifted_placers = {line.continuations.begin(), line.continuations.end()},
                    .shift = shift,
                    .line_end_written = true};
  // Without `places`, a line of several shows raises the flag even when KeepTextPlaces succeeds.
  // The edits are completed all the same; it is for the caller to run again with the places.
  if (!KeepTextPlaces(tree, places, span, shows.front().edits) || (!places && line.shows.size() > 1)) {
    if (needs_places) *needs_places = true;
  }
  // A copy that cannot move refuses the whole text, so that the line does not leave a copy behind.
  for (const TextCopy& copy : object.copies) {
    if (!add(copy.id, copy.content_node, copy.line, nullptr)) return std::nullopt;
  }
  // Drops a replacement that begins on another show's placing operator, because that show's own
  // edits move it. If A pins the operator at bytes 200 to 215 and B is placed by it, A's edit is
  // skipped and B's is kept. Pure insertions, whose start equals their end, always stay.
  ContentEdits edits;
  for (const Show& show : shows) {
    std::unordered_set<std::size_t> own{tree.Node(show.line.anchor).bytes.start};
    for (const int node : show.line.continuations) own.insert(tree.Node(node).bytes.start);
    for (const ContentEdit& edit : show.edits.Items()) {
      if (placing.contains(edit.start) && !own.contains(edit.start) && edit.end > edit.start) continue;
      edits.Replace(edit.start, edit.end, edit.text);
    }
  }
  return edits;
}

// Works through the engine alone, without the content tree. Success needs a 1 from each setter;
// the && chain stops at the first that fails, and the corners are then left as they were. A
// field's appearance is updated after its bounds, since it depends on them.
ContentEditOutcome PlaceByBounds(TZaltoPDF& engine, PageObject& object, const PageBounds& box) {
  bool done = false;
  if (object.kind == ObjectKind::kField) {
    const int widget = object.WidgetIndex();
    done = engine.SetFormFieldBounds(widget, box.left, box.top, box.Width(), box.Height()) == 1;
    if (done) engine.UpdateAppearanceStream(widget);
  } else {
    const int a = object.index;
    done = engine.SetAnnotDblProperty(a, kAnnotLeft, box.left) == 1 &&
           engine.SetAnnotDblProperty(a, kAnnotTop, box.top) == 1 &&
           engine.SetAnnotDblProperty(a, kAnnotWidth, box.Width()) == 1 &&
           engine.SetAnnotDblProperty(a, kAnnotHeight, box.Height()) == 1;
  }
  if (!done) return Refused(Tr("Cet objet ne peut pas être modifié."));
  object.corners = Corners::OfBounds(box.left, box.top, box.Width(), box.Height());
  return {true, {}};
}

}  // namespace

// Starts from the writer's edit of the anchor and, for a text, replaces its edits by those of the
// whole line. `written` still holds the anchor's matrix, from which TransformContentObject works
// out the corners. A refused write goes back as it is, with its reason.
ContentWrite PlacementWrite(const ContentTree& tree, const GeometryWriter& writer, const PageObject& object,
                            const QTransform& change, const ShowPlaces* places, bool* needs_places) {
  ContentWrite write = writer.ApplyTextGeometry(object.id, writer.CurrentPlacement(object.id) * change);
  if (!write.Ok() || object.kind != ObjectKind::kText) return write;
  std::optional<ContentEdits> whole = MoveTextShows(tree, writer, object, write.edits, change, places, needs_places);
  if (!whole) return ContentWrite::Refused(WriteRefusal::kCannotIsolate);
  write.edits = std::move(*whole);
  return write;
}

ContentEditOutcome TransformContentObject(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                          PageObject& object, const Matrix& shift) {
  // Comes before the editable test, so a text with `shown` set takes this route whatever its
  // editable flag says.
  if (object.kind == ObjectKind::kText && object.shown) return MoveShownText(engine, object, shift);
  if (!object.editable || object.content_node == kNoNode)
    return Refused(object.refusal.isEmpty() ? Tr("Cet objet ne peut pas être modifié.") : object.refusal);
  const GeometryWriter writer(tree);
  ContentWrite write;
  Corners corners;
  if (object.kind == ObjectKind::kVector) {
    const ContentNode& node = tree.Node(object.content_node);
    // Both descriptions are filled in: the shifted points of a segment and the shifted matrix of a
    // rectangle. The operator decides which result gives the corners below: the written matrix for
    // "re", the written points for the others.
    PathGeometry wanted;
    for (const QPointF p : SegmentPointsOf(tree, node)) wanted.points.push_back(ToQt(shift.Apply(FromQt(p))));
    wanted.rectangle = tree.Matrix(node) * ToQt(shift);
    std::vector<QPointF> written;
    write = writer.ApplyPathGeometry(object.id, wanted, &written);
    corners = node.op == "re" ? Corners::OfMatrix(FromQt(write.written)) : Mapped(object.corners, shift);
    if (node.op != "re" && !written.empty()) {
      // The box starts as the first written point and grows to take in the rest: (10, 20) and (40,
      // 5) give 10, 5 to 40, 20. When no points come back, the mapped corners above stand.
      Rect box{written.front().x(), written.front().y(), written.front().x(), written.front().y()};
      for (const QPointF p : written) box = box.Including(FromQt(p));
      corners = Corners::OfBox(box);
    }
  } else {
    const QTransform current = writer.CurrentPlacement(object.id);
    // The first pass runs without places, and the engine is asked for them only if that pass
    // reports a need. The second pass then replaces the first write entirely.
    bool needs_places = false;
    write = PlacementWrite(tree, writer, object, ToQt(shift), nullptr, &needs_places);
    if (needs_places) {
      // The line's text object draws other texts among its runs: where the engine draws them keeps them there.
      const ShowPlaces places = ShowPlacesOf(engine, tree);
      write = PlacementWrite(tree, writer, object, ToQt(shift), &places);
    }
    // Corners follow the matrix as written, so that the next listing finds the object where it says it is.
    bool invertible = false;
    // Undoing the old placement and applying the written one gives the change that really took
    // place, rounding included. From an offset of (100, 50) to a written (112.5, 50), the corners
    // move 12.5 to the right. A placement without an inverse falls back to the requested shift.
    const QTransform undo = current.inverted(&invertible);
    corners = Mapped(object.corners, invertible ? FromQt(undo * write.written) : shift);
  }
  if (!write.Ok()) return Refused(RefusalText(write.refusal));
  ContentEditOutcome outcome = StoreContentEdits(engine, frame, tree, write.edits);
  // Corners change only once the edits are stored, so a failed store leaves the object described
  // as the page still shows it.
  if (outcome.stored) {
    object.corners = corners;
    for (TextCopy& copy : object.copies) copy.corners = Mapped(copy.corners, shift);
  }
  return outcome;
}

// A quarter turn swaps the sides: a page of 595 by 842 at rotation 90 gets a canvas 842 wide and
// 595 high. The rotation must already be within one turn, since 450 would count as unturned.
CanvasPage CanvasOf(const PageFrame& frame) {
  const bool turned = frame.rotation == 90 || frame.rotation == 270;
  const double width = frame.shown.Width(), height = frame.shown.Height();
  return {
      {0, 0, turned ? height : width, turned ? width : height}, frame.rotation, 1, {frame.shown.x0, frame.shown.y0}};
}

// Grows a box from the first corner over the others. One corner that has no place on the canvas
// leaves the object without a box.
std::optional<Rect> BlockBoxOf(const CanvasPage& canvas, const PageObject& object) {
  std::optional<Rect> box;
  for (const Point p : object.corners.Points()) {
    const std::optional<Point> on_canvas = canvas.ToCanvas(p);
    if (!on_canvas) return std::nullopt;
    box = box ? box->Including(*on_canvas) : Rect{on_canvas->x, on_canvas->y, on_canvas->x, on_canvas->y};
  }
  return box;
}

// The old box is taken from the corners and goes through the same conversion as the new one, so
// the two are comparable in page space. Fields and annotations take the new bounds directly;
// content objects need the matrix between the boxes.
ContentEditOutcome ApplyBlockGeometry(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                      const CanvasPage& canvas, const Rect& block_box, PageObject& object) {
  const std::optional<PageBounds> wanted = BlockBoxToPage(canvas, block_box);
  const std::optional<Rect> current_box = BlockBoxOf(canvas, object);
  const std::optional<PageBounds> current = current_box ? BlockBoxToPage(canvas, *current_box) : std::nullopt;
  if (!wanted || !current) return Refused(Tr("Cet objet ne peut pas être modifié."));
  if (object.kind == ObjectKind::kField || object.kind == ObjectKind::kAnnotation) {
    return PlaceByBounds(engine, object, *wanted);
  }
  // The block was moved, resized or both: its box in the page maps the old box onto the new.
  const double sx = current->Width() > 0 ? wanted->Width() / current->Width() : 1;
  // A flat side, such as the height of a horizontal line, cannot be scaled and keeps the factor 1,
  // which also avoids a division by zero.
  const double sy = current->Height() > 0 ? wanted->Height() / current->Height() : 1;
  // Applied from left to right: the old corner goes to the origin, is scaled there, then goes to
  // the new corner. From left 100 and width 50 to left 120 and width 100, sx is 2 and the right
  // edge 150 becomes (150 - 100) * 2 + 120 = 220.
  const Matrix shift = Matrix::Translation(-current->left, -current->bottom) * Matrix::Scaling(sx, sy) *
                       Matrix::Translation(wanted->left, wanted->bottom);
  return TransformContentObject(engine, frame, tree, object, shift);
}

}  // namespace veldomark::app
