// The blocks of the layout preview: the new page drawn with the background it will get, and the old content, whose
// rotation centre stands on its anchor.
#pragma once

#include "app/tools/layout/layout_settings.h"
#include "app/ui/diagram/box_block.h"

namespace veldomark::app {

/// The new page: its background, turned with it, and a triangle that marks its top edge.
class MediaBlock : public BoxBlock {
 public:
  MediaBlock();
  /// Nothing but white when the background is to go.
  void SetBackground(const BackgroundSettings& background);
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 private:
  BackgroundSettings background_;
};

/// The old content, with a further handle on its rotation centre, given in percent of its width and height.
class ContentBlock : public BoxBlock {
 public:
  static constexpr int kCentreHandle = kBoxHandleCount;

  ContentBlock();
  QPointF CentrePercent() const { return centre_; }
  void SetCentrePercent(QPointF percent);
  /// The rotation centre on the canvas.
  QPointF Centre() const;

  int HandleCount() const override { return kBoxHandleCount + 1; }
  QPointF HandlePoint(int handle, double rotation_offset) const override;
  /// The centre moves within the block unless the restrictions fix it.
  void DragHandle(int handle, QPointF start, QPointF pointer, const HandleDragRules& rules) override;

 private:
  QPointF centre_{50, 50};
};

}  // namespace veldomark::app
