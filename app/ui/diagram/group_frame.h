// A frame around blocks that belong together: the lines of a paragraph, the segments of a path. It moves its members
// along but does not own them; a member that goes away leaves the group.
#pragma once

#include <QPointer>
#include <vector>

#include "app/ui/diagram/diagram_item.h"

namespace veldomark::app {

class GroupFrame : public DiagramItem {
  Q_OBJECT

 public:
  GroupFrame() = default;
  ~GroupFrame() override;

  void Add(DiagramItem* member);
  void Remove(DiagramItem* member);
  /// The members still alive, in the order they were added.
  std::vector<DiagramItem*> Members() const;
  /// Follows the members' boxes; called when they change.
  void Recalculate();

  int HandleCount() const override { return 0; }
  QPointF HandlePoint(int /*handle*/, double /*rotation_offset*/) const override { return {}; }
  void DragHandle(int /*handle*/, QPointF /*start*/, QPointF /*pointer*/, const HandleDragRules& /*rules*/) override {}
  void Translate(QPointF delta) override;
  bool Hits(QPointF scene, double tolerance) const override;
  QRectF SceneBox() const override { return box_; }

  QRectF boundingRect() const override { return box_.adjusted(-2, -2, 2, 2); }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 private:
  std::vector<QPointer<DiagramItem>> members_;
  QRectF box_;
};

}  // namespace veldomark::app
