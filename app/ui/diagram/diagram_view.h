// The diagram canvas: a view over a scene of blocks, one scene unit to a point, the zoom being the view's scale. It
// draws the chosen blocks' handles, the area being dragged and the snap grid; it moves and resizes the chosen blocks
// as their restrictions allow, and reports every step. What is chosen is its owner's decision.
#pragma once

#include <QGraphicsView>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/ui/diagram/box_frame.h"
#include "app/ui/diagram/diagram_item.h"
#include "app/ui/diagram/diagram_ruler.h"

namespace veldomark::app {

/// What the pointer is doing.
enum class Gesture { kIdle, kPressed, kArea, kMoving, kResizing, kTextDrag, kInserting };

/// A press, as the canvas hands it to its owner.
struct DiagramPress {
  DiagramItem* item = nullptr;  ///< The chosen block or group under the pointer, else any block; null on the page.
  int handle = -1;              ///< Of a chosen block; -1 when none was hit.
  QPointF scene;
  QPoint pixel;
  Qt::MouseButton button = Qt::NoButton;
  Qt::KeyboardModifiers modifiers;
  bool double_click = false;  ///< The second press of a double click.
};

/// A release: of a click, of an area, or at the end of an edit.
struct DiagramRelease {
  DiagramItem* item = nullptr;
  QPointF scene;
  QPoint pixel;
  Qt::MouseButton button = Qt::NoButton;
  /// The buttons and keys at the press.
  Qt::KeyboardModifiers press_modifiers;
  Qt::KeyboardModifiers modifiers;
  /// The release ends a move, a resize or an insertion, which selects nothing.
  bool ended_edit = false;
  /// The area dragged over, in scene units, when the pointer went more than `kAreaThreshold` pixels from the press.
  std::optional<QRectF> area;
};

/// Makes the block of an insertion, from the area that the user drew (a click gives an empty one at the point).
using MakeBlock = std::function<std::unique_ptr<DiagramItem>(const QRectF& drawn)>;

class DiagramView : public QGraphicsView {
  Q_OBJECT

 public:
  /// A release this many pixels from its press, or nearer, is a click.
  static constexpr int kAreaThreshold = 5;
  /// A drag this many pixels long, or shorter, moves nothing.
  static constexpr int kMoveThreshold = 1;

  explicit DiagramView(QWidget* parent = nullptr);
  ~DiagramView() override;

  QGraphicsScene& Scene() { return scene_; }
  /// Takes the block; it lives until removed or the canvas goes.
  DiagramItem* Add(std::unique_ptr<DiagramItem> item);
  /// Deletes a block.
  void Remove(DiagramItem* item);
  std::vector<DiagramItem*> Items() const;
  std::vector<DiagramItem*> ChosenItems() const;
  DiagramItem* FindByName(const QString& name) const;

  /// Pixels per scene unit.
  double Zoom() const { return transform().m11(); }
  void SetZoom(double zoom);

  Gesture CurrentGesture() const { return gesture_; }
  /// From the owner's handling of a press on a text: a drag now selects text instead of moving the block.
  void BeginTextDrag();
  /// From the owner's handling of a press, which may have dropped it (a write that made the blocks anew): the press
  /// goes on, on the block and handle now under it, and is given back; null outside the handling of a press.
  const DiagramPress* ResumePress();
  /// The next press and drag draw a block made by `make`; Escape or `CancelInsert` abandons it.
  void StartInsert(MakeBlock make);
  void CancelInsert();
  bool Inserting() const { return static_cast<bool>(make_block_); }
  /// Drops whatever gesture is under way, putting moved or resized blocks back where they were, and says nothing.
  void AbandonGesture();

  void SetGrid(double step, bool visible, bool snap);
  /// A grid of its own step across and down.
  void SetGrid(QSizeF step, bool visible, bool snap);
  /// Rulers in the margins above and left of the blocks, in a unit of `points_per_unit` scene units, with `divisions`
  /// between two numbered ticks.
  void SetRulers(bool shown, double points_per_unit, int divisions = DiagramRuler::kDefaultDivisions);
  /// The width of the margins that the rulers take, 0 without them.
  int RulerSize() const;
  /// After the zoom or the scroll position changed.
  void RefreshRulers();
  /// Whether a chosen block shows the handle: only those of what its restrictions allow.
  static bool HandleShown(const DiagramItem& item, int handle);
  /// The handle of a chosen block under a pixel of the viewport, or -1.
  int HandleAt(const DiagramItem& item, QPoint pixel) const;
  /// The block under a pixel: a chosen one first, then the topmost; null over none.
  DiagramItem* ItemAt(QPoint pixel) const;

 signals:
  void Pressed(const DiagramPress& press);
  /// The pointer over the canvas, pressed or not.
  void Hovered(DiagramItem* item, QPointF scene, QPoint pixel);
  /// A step of a move of the chosen blocks, by `delta` since the previous step.
  void Moving(QPointF delta);
  void AfterMove();
  /// A step of a handle drag of `item`.
  void Resizing(DiagramItem* item, int handle);
  void AfterResize(DiagramItem* item, int handle);
  void TextDragged(QPointF scene);
  void Released(const DiagramRelease& release);
  /// The block of an insertion has been drawn: first placed on the canvas, then finished.
  void Inserted(DiagramItem* item, bool by_click);
  void AfterInserted(DiagramItem* item, bool by_click);
  /// The arrows with Ctrl moved the chosen blocks by `delta`.
  void KeyMoved(QPointF delta);
  void DeleteRequested();
  void EscapePressed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  /// The wheel belongs to the view underneath, which scrolls and zooms the pages.
  void wheelEvent(QWheelEvent* event) override { event->ignore(); }
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void drawForeground(QPainter* painter, const QRectF& rect) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  struct Remembered {
    DiagramItem* item;
    std::optional<BoxFrame> frame;
    std::vector<QPointF> points;
  };

  /// The block or group and the handle of a chosen one under the press's pixel.
  void Hit(DiagramPress& press) const;
  /// Top-level chosen blocks: members of a chosen group move with it.
  std::vector<DiagramItem*> MovedItems() const;
  bool MayMove() const;
  bool MayResize(const DiagramItem& item, int handle) const;
  QPointF Snapped(QPointF scene) const;
  double Tolerance() const { return 3 / std::max(Zoom(), 1e-6); }
  double RotationOffset() const { return 20 / std::max(Zoom(), 1e-6); }
  void Remember();
  void Finish();

  QGraphicsScene scene_;
  Gesture gesture_ = Gesture::kIdle;
  DiagramPress press_;
  /// The press being handed to the owner, kept whatever the owner's handling of it does to `press_`.
  std::optional<DiagramPress> pressing_;
  QPointF last_scene_;
  bool moved_ = false;
  QRectF area_;
  MakeBlock make_block_;
  DiagramItem* drawn_ = nullptr;
  std::vector<Remembered> before_;
  QSizeF grid_step_{20, 20};
  bool grid_visible_ = false;
  bool snap_ = false;
  DiagramRuler* top_ruler_ = nullptr;
  DiagramRuler* left_ruler_ = nullptr;
};

}  // namespace veldomark::app
