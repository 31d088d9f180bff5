/*
 * Turns single rectangles, segments and curves of a page's vector paths into clipboard entries,
 * and draws the paths again from such entries. When copying, the operator of the content node
 * decides the kind of part, and the node's matrix and state give its points and line style.
 * Pasting goes over the clipboard twice: PathPaste's constructor first counts the parts of each
 * path, then Paste either draws a part at once or adds it to the path held open. That path is
 * painted only by Finish, so a caller has to call it once more after the last entry.
 */
#include "app/editing/clipboard/clip_path_entries.h"

#include <QRectF>
#include <cmath>
#include <numbers>

#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

// The values are stored as the entry's "SubType". NumericKeys in clip_text.cpp relies on the same
// numbers to know how many points a part must have, so the two have to change together.
enum PartType { kRectangle = 0, kSegment = 1, kCurveFromStart = 2, kCurveToEnd = 3, kCurve = 4 };
/// The engine's paint options: 0 stroke, 1 fill, 2 both, 3 neither.
constexpr int kNoPaint = 3;
/// Angles below this are upright.
constexpr double kUprightDegrees = 1e-6;

// An object whose node index lies outside the tree gives none. Rectangles and segments need both
// the subtype and the operator to agree, while a curve is known by its operator alone.
std::optional<PartType> PartOf(const ContentTree& tree, const PageObject& object) {
  if (object.kind != ObjectKind::kVector || object.content_node < 0 || object.content_node >= tree.NodeCount())
    return std::nullopt;
  const ContentNode& node = tree.Node(object.content_node);
  const ObjectSubType sub_type = object.sub_type;
  if (sub_type == ObjectSubType::kRectangle && node.op == "re") return kRectangle;
  if (sub_type == ObjectSubType::kLine && node.op == "l") return kSegment;
  if (node.op == "v") return kCurveFromStart;
  if (node.op == "y") return kCurveToEnd;
  if (node.op == "c") return kCurve;
  return std::nullopt;
}

/// Whether the subpath that the part ends is closed right after it: by "h", or by a painting operator that closes.
bool ClosedAfter(const ContentTree& tree, int node) {
  // Only the very next node under the same parent counts, so of the parts in "l l h" just the
  // second "l" is closed. A last node, or one followed by another parent's node, leaves the
  // subpath open.
  const int next = node + 1;
  if (next >= tree.NodeCount() || tree.Node(next).parent != tree.Node(node).parent) return false;
  const ContentOpName op = tree.Node(next).op;
  return op == "h" || op == "s" || op == "b" || op == "b*";
}

}  // namespace

bool IsClipPathPart(const ContentTree& tree, const PageObject& object) { return PartOf(tree, object).has_value(); }

// A solid line still gets a dash array, "[1 1]", so that the key is present; "BorderStyle" 0 is
// what makes ApplyClipDash ignore it.
void WriteClipLineStyle(ClipEntryWriter& w, const LineState& line) {
  const bool solid = line.dash_array == "[]";
  w.Set("BorderStyle", solid ? 0 : 1);
  w.Set("BorderDashArray", solid ? QStringLiteral("[1 1]") : QString::fromStdString(line.dash_array));
  w.SetReal("BorderDashPhase", solid ? 0 : line.dash_phase);
  w.Set("LineCap", line.line_cap);
  w.Set("LineJoin", line.line_join);
  w.SetReal("MiterLimit", line.miter_limit);
}

bool WriteClipPath(const ContentTree& tree, ClipEntryWriter& w, const PageObject& object, const ObjectProperties& p) {
  const std::optional<PartType> part = PartOf(tree, object);
  if (!part) return false;
  const ContentNode& node = tree.Node(object.content_node);
  // Page points, y up, to points from the top-left corner, y down, as the properties place the object.
  const Point corner = object.corners.top_left;
  // Works by offset from the object's top-left corner, with y changing sign. With the corner at
  // (100, 700) and p at (100, 92), the page point (150, 650) becomes x = 100 + 50 = 150 and y = 92
  // + 50 = 142.
  auto put = [&](int n, QPointF at) {
    w.SetReal(QStringLiteral("PositionX%1").arg(n), p.x + (at.x() - corner.x));
    w.SetReal(QStringLiteral("PositionY%1").arg(n), p.y - (at.y() - corner.y));
  };
  const QTransform& m = tree.Matrix(node);
  w.Set("SubType", *part);
  w.Set("PathIdx", node.path_index);
  // -1 stands for an object without paint information; Paste turns it into kNoPaint.
  w.Set("RenderStyle", p.paint ? static_cast<int>(*p.paint) : -1);
  w.Set("BackColor", p.back_color.value_or(EditorColor{}).value);
  w.Set("BorderColor", p.border_color.value_or(EditorColor{}).value);
  double angle = 0;
  switch (*part) {
    case kRectangle: {
      // The angle is that of the matrix's image of the x axis: m11 = 0 and m12 = 50 give 90
      // degrees, and the width is then hypot(0, 50) = 50.
      angle = std::atan2(m.m12(), m.m11()) * 180 / std::numbers::pi;
      if (std::abs(angle) < kUprightDegrees) {
        // The box's bottom-left corner, whichever way its matrix draws it.
        angle = 0;
        // mapRect gives a box with positive sides even when the matrix mirrors it. Page y runs up,
        // so the box's topLeft, which has the smallest y, is the bottom-left corner on the page.
        const QRectF box = m.mapRect(QRectF(0, 0, 1, 1));
        put(1, box.topLeft());
        w.SetReal("Width", box.width());
        w.SetReal("Height", box.height());
      } else {
        // A turned rectangle turns about its own first corner.
        put(1, QPointF(m.dx(), m.dy()));
        w.SetReal("Width", std::hypot(m.m11(), m.m12()));
        w.SetReal("Height", std::hypot(m.m21(), m.m22()));
      }
      break;
    }
    case kSegment:
      put(1, tree.CurrentPoint(node));
      put(2, QPointF(m.dx(), m.dy()));
      break;
    case kCurveFromStart:
    case kCurveToEnd:
      put(1, tree.CurrentPoint(node));
      // Both short curve forms keep their single control point here; the subtype tells the paste
      // whether the missing one coincides with the start or with the end.
      put(2, QPointF(m.m21(), m.m22()));
      put(3, QPointF(m.dx(), m.dy()));
      break;
    case kCurve:
      put(1, tree.CurrentPoint(node));
      put(2, QPointF(m.m11(), m.m12()));
      put(3, QPointF(m.m21(), m.m22()));
      put(4, QPointF(m.dx(), m.dy()));
      break;
  }
  if (*part != kRectangle) {
    w.SetReal("Width", p.width);
    w.SetReal("Height", p.height);
    // Its closing edge is no part of its own: without it, a closed outline would come back open.
    if (ClosedAfter(tree, object.content_node)) w.Set("ClosePath", 1);
  }
  w.SetReal("Angle", angle);
  w.SetReal("BorderWidth", p.border_width);
  WriteClipLineStyle(w, tree.State(node).line);
  return true;
}

// A missing style counts as solid, and a style other than 0 or 1 leaves the engine's dash as it
// is. The brackets go and the spaces become commas: "[3 2]" is passed on as "3,2".
void ApplyClipDash(TZaltoPDF& engine, const ClipEntry& e) {
  const int style = e.Int("BorderStyle").value_or(0);
  if (style == 0) {
    engine.SetLineDashEx(u"");
  } else if (style == 1) {
    QString lengths = e.Text("BorderDashArray").trimmed();
    if (lengths.startsWith('[')) lengths.remove(0, 1);
    if (lengths.endsWith(']')) lengths.chop(1);
    // The phase too, so that the dashes start where they did.
    const QStringList each = lengths.split(' ', Qt::SkipEmptyParts);
    engine.SetCustomLineDash(each.join(',').toStdU16String(), e.Real("BorderDashPhase").value_or(0));
  }
}

PathPaste::PathKey PathPaste::KeyOf(const ClipEntry& e) {
  return {e.Int("DocumentID").value_or(0), e.Int("PathIdx").value_or(-1)};
}

PathPaste::PathPaste(const TClipList& clip) {
  for (int i = 0; i < clip.Count(); ++i) {
    const ClipEntry e(clip.At(i));
    // "PathIdx" only has to be readable, so path 0 counts as well. The count has to be complete
    // before the first Paste, which uses it to tell a lone shape from a part of a larger path.
    if (e.Int("MainType") == 5 && e.Int("PathIdx")) ++parts_[KeyOf(e)];
  }
}

// Does nothing when no path is open, so it can be called at any time. The path is painted with the
// mode of the part added last.
void PathPaste::Finish(TZaltoPDF& engine) {
  if (!open_) return;
  open_ = false;
  engine.DrawPath(mode_);
}

// The entry's numbers are dereferenced directly, so the subtype, colours, line style and the
// points that its subtype needs must all be readable.
void PathPaste::Paste(TZaltoPDF& engine, const ClipEntry& e) {
  const int part = *e.Int("SubType");
  const PathKey key = KeyOf(e);
  // A lone curve is not drawn at once: it goes through an open path like the parts of a larger
  // one.
  const bool alone = parts_[key] == 1 && (part == kRectangle || part == kSegment);
  // This has to come before the colours, the line style and mode_ are set below, or the previous
  // path would be painted with this entry's mode.
  if (open_ && (alone || key != current_)) Finish(engine);
  const auto fill = SplitColorRGB(*e.Int("BackColor"));
  const auto line = SplitColorRGB(*e.Int("BorderColor"));
  engine.SetFillColor(fill[0], fill[1], fill[2]);
  engine.SetLineColor(line[0], line[1], line[2]);
  engine.SetTransparency(0);
  ApplyClipDash(engine, e);
  engine.SetLineWidth(*e.Real("BorderWidth"));
  engine.SetLineCap(*e.Int("LineCap"));
  engine.SetLineJoin(*e.Int("LineJoin"));
  const int render = *e.Int("RenderStyle");
  // The entry and the engine number fill and stroke the other way round: 0 becomes 1 (fill), 1
  // becomes 0 (stroke), 2 stays both, and anything else, such as -1, paints nothing.
  mode_ = render == 0 ? 1 : render == 1 ? 0 : render == 2 ? 2 : kNoPaint;
  const double x1 = *e.Real("PositionX1"), y1 = *e.Real("PositionY1");
  auto x = [&](int n) { return *e.Real(QStringLiteral("PositionX%1").arg(n)); };
  auto y = [&](int n) { return *e.Real(QStringLiteral("PositionY%1").arg(n)); };
  if (alone) {
    current_ = key;
    if (part == kRectangle) {
      const double width = *e.Real("Width"), height = *e.Real("Height"), angle = *e.Real("Angle");
      if (angle != 0) {
        engine.DrawRotatedBox(x1, y1, width, height, angle, mode_);
      } else if (mode_ != kNoPaint) {
        // The entry holds the bottom-left corner and y runs down here, so the top edge lies one
        // height less: y1 = 200 with height 50 gives 150.
        engine.DrawBox(x1, y1 - height, width, height, mode_);
      }
    } else if (mode_ != kNoPaint) {
      engine.DrawLine(x1, y1, x(2), y(2));
    }
    return;
  }
  if (!open_ || key != current_) {
    current_ = key;
    engine.StartPath(x1, y1);
    last_x_ = start_x_ = x1;
    last_y_ = start_y_ = y1;
    open_ = true;
  }
  // A part that does not start where the last one ended begins a new subpath. The comparison is
  // exact, so parts join only when their points read back as the same numbers.
  if (x1 != last_x_ || y1 != last_y_) {
    engine.MovePath(x1, y1);
    start_x_ = x1, start_y_ = y1;
  }
  switch (part) {
    case kSegment:
      engine.AddLineToPath(x(2), y(2));
      last_x_ = x(2), last_y_ = y(2);
      break;
    case kCurveFromStart:
      // Its first control point is where it starts.
      engine.AddCurveToPath(x1, y1, x(2), y(2), x(3), y(3));
      last_x_ = x(3), last_y_ = y(3);
      break;
    case kCurveToEnd:
      // The end point is passed twice, since the second control point of this form coincides with
      // it.
      engine.AddCurveToPath(x(2), y(2), x(3), y(3), x(3), y(3));
      last_x_ = x(3), last_y_ = y(3);
      break;
    case kCurve:
      engine.AddCurveToPath(x(2), y(2), x(3), y(3), x(4), y(4));
      last_x_ = x(4), last_y_ = y(4);
      break;
    case kRectangle:
      engine.AddBoxToPath(x1, y1, *e.Real("Width"), *e.Real("Height"));
      // A rectangle closes at its corner.
      last_x_ = x1, last_y_ = y1;
      return;
    default:
      return;
  }
  if (e.Int("ClosePath") == 1) {
    engine.ClosePath();
    // Closing brings the current point back to the subpath's start, so a following part that
    // begins there needs no move.
    last_x_ = start_x_, last_y_ = start_y_;
  }
}

}  // namespace veldomark::app
