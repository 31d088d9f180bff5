/*
 * Gives box blocks the outlines of arrows, ellipses and rounded rectangles, and lists them by id
 * for creation. Arrow outlines are worked out on a square grid and mapped through the frame, while
 * the other two are laid out in the unturned rectangle and then turned. Dragging an arrow's shaft
 * handle works on a temporary shaft, which is stored only when the drag ends.
 */
#include "app/ui/diagram/shape_blocks.h"

#include <QTransform>

namespace veldomark::app {
namespace {

const QSizeF kGrid(kArrowGrid, kArrowGrid);

// Turns a path about the frame's centre: the centre goes to the origin, the rotation is applied,
// and the centre goes back, in the order in which the matrices are written. With the centre at
// (50,25) and an angle of 90, the point (100,25) lands on (50,75).
QPainterPath Turned(const BoxFrame& frame, const QPainterPath& unturned) {
  const QPointF c = frame.rect.center();
  const QTransform turn = QTransform::fromTranslate(-c.x(), -c.y()) * QTransform().rotate(frame.angle) *
                          QTransform::fromTranslate(c.x(), c.y());
  return turn.map(unturned);
}

}  // namespace

ArrowBlock::ArrowBlock(ArrowKind kind, const BoxFrame& frame) : BoxBlock(frame), shaft_(kind) {}

void ArrowBlock::SetShaft(const ArrowShaft& shaft) {
  prepareGeometryChange();
  shaft_ = shaft;
  update();
  emit Changed();
}

std::vector<QPointF> ArrowBlock::OutlinePoints() const {
  const ArrowShaft& shaft = EffectiveShaft();
  std::vector<QPointF> points = ArrowOutline(shaft.Kind(), shaft.Length(), shaft.Width());
  for (QPointF& point : points) point = Frame().MapGrid(point, kGrid);
  return points;
}

std::vector<LinkPoint> ArrowBlock::LinkPoints() const {
  // Taken from the stored shaft, unlike the outline, so the link points stay put during a shaft
  // drag and move once EndHandleDrag has applied it.
  std::vector<LinkPoint> links = ArrowLinkPoints(shaft_.Kind(), shaft_.Length(), shaft_.Width());
  for (LinkPoint& link : links) link.point = Frame().MapGrid(link.point, kGrid);
  return links;
}

QPainterPath ArrowBlock::Outline() const {
  const std::vector<QPointF> points = OutlinePoints();
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
  path.closeSubpath();
  return path;
}

QPointF ArrowBlock::HandlePoint(int handle, double rotation_offset) const {
  if (handle != kShaftHandle) return BoxBlock::HandlePoint(handle, rotation_offset);
  const ArrowShaft& shaft = EffectiveShaft();
  return Frame().MapGrid(ArrowShaftHandle(shaft.Kind(), shaft.Length(), shaft.Width()), kGrid);
}

void ArrowBlock::BeginHandleDrag(int handle) {
  BoxBlock::BeginHandleDrag(handle);
  dragged_.reset();
}

void ArrowBlock::DragHandle(int handle, QPointF start, QPointF pointer, const HandleDragRules& rules) {
  if (handle != kShaftHandle) {
    BoxBlock::DragHandle(handle, start, pointer, rules);
    return;
  }
  // The displacement, unturned and measured on the grid.
  const BoxFrame& frame = Frame();
  // Both points are unturned first, so that the displacement runs along the arrow's own axes. It
  // is then scaled to the grid: 50 units across a frame 200 wide make a quarter of kArrowGrid. A
  // side without extent gives 0 instead of a division by zero.
  const QPointF a = frame.Unmap(start);
  const QPointF b = frame.Unmap(pointer);
  const double dx = frame.rect.width() > 0 ? (b.x() - a.x()) * kArrowGrid / frame.rect.width() : 0;
  const double dy = frame.rect.height() > 0 ? (b.y() - a.y()) * kArrowGrid / frame.rect.height() : 0;
  prepareGeometryChange();
  // Each step starts from the stored shaft, not from the last preview, because the displacement is
  // counted from the start of the drag. Changed is not emitted until the drag is applied.
  dragged_ = shaft_.Dragged(dx, dy);
  update();
}

void ArrowBlock::EndHandleDrag(int handle, bool moved) {
  if (handle != kShaftHandle) return;
  // A press on the handle without a drag keeps the shaft as it was.
  if (moved && dragged_) {
    ArrowShaft applied = shaft_;
    applied.SetWidth(dragged_->Width());
    applied.SetLength(dragged_->Length());
    // The preview goes before SetShaft emits Changed, so that a listener asking for EffectiveShaft
    // gets the stored one.
    dragged_.reset();
    SetShaft(applied);
  } else {
    prepareGeometryChange();
    dragged_.reset();
    update();
  }
}

EllipseBlock::EllipseBlock(const BoxFrame& frame) : BoxBlock(frame) {}

QPainterPath EllipseBlock::Outline() const {
  QPainterPath path;
  path.addEllipse(Frame().rect);
  return Turned(Frame(), path);
}

RoundedBlock::RoundedBlock(const BoxFrame& frame) : BoxBlock(frame) {}

QPainterPath RoundedBlock::Outline() const {
  QPainterPath path;
  const double radius = Frame().rect.height() / 2;
  path.addRoundedRect(Frame().rect, radius, radius);
  return Turned(Frame(), path);
}

bool RoundedBlock::Hits(QPointF scene, double tolerance) const {
  // The point is unturned rather than the rectangle turned; a rotation keeps distances, so the
  // tolerance stays the same in scene units.
  return Frame().rect.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(Frame().Unmap(scene));
}

const std::vector<ShapeEntry>& Shapes() {
  static const std::vector<ShapeEntry> shapes = [] {
    std::vector<ShapeEntry> list;
    const auto arrow = [&](ArrowKind kind, const char* id) {
      // The maker is called long after this function has returned, so it holds its own copy of the
      // kind.
      list.push_back({QString::fromLatin1(id), ArrowCaption(kind), QStringLiteral("Arrows"),
                      [kind] { return std::make_unique<ArrowBlock>(kind); }});
    };
    arrow(ArrowKind::kStandard, "TStandardArrowBlock");
    arrow(ArrowKind::kDouble, "TDoubleArrowBlock");
    arrow(ArrowKind::kQuad, "TQuadArrowBlock");
    arrow(ArrowKind::kTriple, "TTripleArrowBlock");
    arrow(ArrowKind::kChevron, "TChevronArrowBlock");
    arrow(ArrowKind::kBlockSingle, "TBlockSingleArrowBlock");
    arrow(ArrowKind::kBlockDouble, "TBlockDoubleArrowBlock");
    arrow(ArrowKind::kCornerSingle, "TCornerSingleArrowBlock");
    arrow(ArrowKind::kCornerDouble, "TCornerDoubleArrowBlock");
    list.push_back({QStringLiteral("TEllipseBlock"), QStringLiteral("Ellipse"), QStringLiteral("Primitive"),
                    [] { return std::make_unique<EllipseBlock>(); }});
    list.push_back({QStringLiteral("TSquareRoundBlock"), QStringLiteral("SquareRound"), QStringLiteral("Primitive"),
                    [] { return std::make_unique<RoundedBlock>(); }});
    return list;
  }();
  return shapes;
}

std::unique_ptr<BoxBlock> MakeShape(const QString& id) {
  for (const ShapeEntry& entry : Shapes()) {
    // Ids are compared exactly, case included, so respelling one in the list makes requests by its
    // former name return null.
    if (entry.id == id) return entry.make();
  }
  return nullptr;
}

}  // namespace veldomark::app
