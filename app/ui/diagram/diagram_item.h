// What every item of the diagram canvas shares: a name, restrictions, whether its owner has chosen it, and handles
// that the canvas draws and drags. Items keep their geometry in scene coordinates and stay at position (0, 0).
#pragma once

#include <QColor>
#include <QGraphicsObject>
#include <QPen>
#include <QString>

#include "app/ui/diagram/block_restrictions.h"

namespace veldomark::app {

class GroupFrame;

/// How the canvas treats a handle drag's rules: taken from the item's restrictions and its rotation step.
struct HandleDragRules;

class DiagramItem : public QGraphicsObject {
  Q_OBJECT

 public:
  using QGraphicsObject::QGraphicsObject;

  const QString& Name() const { return name_; }
  void SetName(const QString& name) { name_ = name; }
  const BlockRestrictions& Restrictions() const { return restrictions_; }
  void SetRestrictions(const BlockRestrictions& restrictions) { restrictions_ = restrictions; }
  /// Chosen items show their handles and move together. The owner decides; the canvas never chooses by itself.
  bool Chosen() const { return chosen_; }
  void SetChosen(bool chosen);
  /// Drawn as a part shown without the rest of its group.
  bool Marked() const { return marked_; }
  void SetMarked(bool marked);
  double RotationStep() const { return rotation_step_; }
  void SetRotationStep(double degrees) { rotation_step_ = degrees; }

  void SetColors(const QColor& pen, const QColor& selection);
  /// 0 opaque to 100 invisible, for the fill.
  void SetTransparency(int percent);
  /// Draws the outline as wide as `width` scene units, in dashes and gaps of those lengths; a width of 0 keeps the
  /// thin line of a block.
  void SetPenShape(double width, const QList<qreal>& dashes = {});

  /// The group that holds the item, if any; the group does not own it.
  GroupFrame* Group() const { return group_; }

  virtual int HandleCount() const = 0;
  virtual QPointF HandlePoint(int handle, double rotation_offset) const = 0;
  /// Moves a handle during a drag. `start` is the pointer where the drag began.
  virtual void DragHandle(int handle, QPointF start, QPointF pointer, const HandleDragRules& rules) = 0;
  /// A handle drag begins, or ends; `moved` tells whether the pointer went anywhere.
  virtual void BeginHandleDrag(int /*handle*/) {}
  virtual void EndHandleDrag(int /*handle*/, bool /*moved*/) {}
  virtual void Translate(QPointF delta) = 0;
  /// Within `tolerance` scene units of what the item draws.
  virtual bool Hits(QPointF scene, double tolerance) const = 0;
  /// The upright box around the item.
  virtual QRectF SceneBox() const = 0;

 signals:
  void Changed();

 protected:
  QColor PenColor() const { return pen_; }
  QColor FillColor() const;
  /// In scene units; 0 for the thin line.
  double PenWidth() const { return pen_width_; }
  /// The outline's pen: as SetPenShape says, else a cosmetic line `pixels` wide.
  QPen OutlinePen(const QColor& color, double pixels) const;

 private:
  friend class GroupFrame;

  QString name_;
  BlockRestrictions restrictions_;
  bool chosen_ = false;
  bool marked_ = false;
  double rotation_step_ = 1;
  QColor pen_{0, 120, 215};
  QColor selection_{0, 120, 215};
  int transparency_ = 50;
  double pen_width_ = 0;
  QList<qreal> dashes_;
  GroupFrame* group_ = nullptr;
};

}  // namespace veldomark::app
