/*
 * Holds diagram items together as one item whose box is the union of their scene boxes. Membership
 * is written on both sides, in the group's list and in the member's group_, and Add and Remove
 * keep the two in step. A member's signals lead to Recalculate, which passes Changed on only when
 * the box differs.
 */
#include "app/ui/diagram/group_frame.h"

#include <QPainter>
#include <algorithm>

namespace veldomark::app {

GroupFrame::~GroupFrame() {
  for (DiagramItem* member : Members()) member->group_ = nullptr;
}

void GroupFrame::Add(DiagramItem* member) {
  if (!member || member == this || member->group_ == this) return;
  if (member->group_) member->group_->Remove(member);
  member->group_ = this;
  members_.emplace_back(member);
  connect(member, &DiagramItem::Changed, this, &GroupFrame::Recalculate);
  // QPointers are cleared before destroyed is emitted, so Recalculate no longer counts the member
  // that is going.
  connect(member, &QObject::destroyed, this, &GroupFrame::Recalculate);
  Recalculate();
}

void GroupFrame::Remove(DiagramItem* member) {
  if (!member || member->group_ != this) return;
  member->group_ = nullptr;
  disconnect(member, nullptr, this, nullptr);
  std::erase_if(members_, [&](const QPointer<DiagramItem>& m) { return m == member; });
  Recalculate();
}

std::vector<DiagramItem*> GroupFrame::Members() const {
  std::vector<DiagramItem*> alive;
  for (const QPointer<DiagramItem>& member : members_) {
    if (member) alive.push_back(member);
  }
  return alive;
}

void GroupFrame::Recalculate() {
  QRectF box;
  for (DiagramItem* member : Members()) box = box.isNull() ? member->SceneBox() : box.united(member->SceneBox());
  if (box == box_) return;
  // boundingRect reads box_, so the scene must be told before it changes.
  prepareGeometryChange();
  box_ = box;
  update();
  emit Changed();
}

void GroupFrame::Translate(QPointF delta) {
  // The box is left alone here: it follows when a member's Changed signal reaches Recalculate.
  for (DiagramItem* member : Members()) member->Translate(delta);
}

bool GroupFrame::Hits(QPointF scene, double tolerance) const {
  const std::vector<DiagramItem*> members = Members();
  return std::any_of(members.begin(), members.end(), [&](DiagramItem* m) { return m->Hits(scene, tolerance); });
}

void GroupFrame::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/) {
  if (!Chosen()) return;
  QPen pen(PenColor(), 0, Qt::DashLine);
  pen.setCosmetic(true);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(box_);
}

}  // namespace veldomark::app
