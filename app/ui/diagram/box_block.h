// A block with an upright rectangle turned about its centre: what the canvas shows for a text, an image, a field,
// an annotation, a rectangle, and the base of the shaped blocks.
#pragma once

#include <QImage>
#include <QPainterPath>

#include "app/ui/diagram/box_frame.h"
#include "app/ui/diagram/diagram_item.h"

namespace veldomark::app {

class BoxBlock : public DiagramItem {
  Q_OBJECT

 public:
  explicit BoxBlock(const BoxFrame& frame = {});

  const BoxFrame& Frame() const { return frame_; }
  /// A rectangle of negative or not finite size becomes an empty one where it was; an angle is normalized.
  void SetFrame(BoxFrame frame);
  /// Shown inside the rectangle, turned with it; a null image shows the fill.
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }
  /// Whether the fill shows through the picture's white.
  void SetOpaquePicture(bool opaque);

  /// The outline in scene coordinates; a plain block's is its turned rectangle.
  virtual QPainterPath Outline() const;

  int HandleCount() const override { return kBoxHandleCount; }
  QPointF HandlePoint(int handle, double rotation_offset) const override;
  void BeginHandleDrag(int handle) override;
  void DragHandle(int handle, QPointF start, QPointF pointer, const HandleDragRules& rules) override;
  void Translate(QPointF delta) override;
  bool Hits(QPointF scene, double tolerance) const override;
  QRectF SceneBox() const override { return frame_.Bounds(); }

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 protected:
  /// The frame as it was when the present handle drag began.
  const BoxFrame& DragStart() const { return drag_start_; }

 private:
  BoxFrame frame_;
  BoxFrame drag_start_;
  QImage picture_;
  bool opaque_picture_ = false;
};

}  // namespace veldomark::app
