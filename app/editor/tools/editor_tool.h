// What the editor's surface hands to its one active tool: the canvas's gestures, the keys of the canvas and of the
// typing input, and the question of the pointer's shape. A tool says whether it took a key; the surface keeps the
// page, the selection and the canvas, which every tool shares.
#pragma once

#include <QCursor>
#include <QPointF>

class QKeyEvent;
class QObject;

namespace veldomark::app {

class DiagramItem;
class DiagramView;
struct DiagramPress;
struct DiagramRelease;

class EditorTool {
 public:
  virtual ~EditorTool() = default;

  /// The tool takes over, or hands over to another; what it shows over the canvas comes and goes with it.
  virtual void Activate() {}
  virtual void Deactivate() {}

  virtual void Press(const DiagramPress& /*press*/) {}
  virtual void Release(const DiagramRelease& /*release*/) {}
  /// A handle of `item` is being dragged; its move or resize is over.
  virtual void Resizing(DiagramItem* /*item*/, int /*handle*/) {}
  virtual void AfterMove() {}
  virtual void AfterResize(DiagramItem* /*item*/, int /*handle*/) {}
  /// The canvas moved the chosen blocks by a key.
  virtual void KeyMoved() {}
  /// A drag that selects text went on to `scene`.
  virtual void TextDragged(QPointF /*scene*/) {}
  /// The block of a new object is being drawn, and then drawn; only an insert tool draws.
  virtual void Inserted(DiagramItem& /*item*/) {}
  virtual void AfterInserted(DiagramItem& /*item*/, bool /*by_click*/) {}

  /// A key pressed on the canvas or in the typing input (`in_input`); true when the tool took it.
  virtual bool Key(const QKeyEvent& /*key*/, bool /*in_input*/) { return false; }
  virtual void Escape() {}
  virtual void Delete() {}
  /// The typing input's text was edited by the user, or its caret or selection moved.
  virtual void Typed() {}
  virtual void CaretMoved() {}

  /// The document changed under the tool: what it has under way is dropped.
  virtual void Abandon() {}

  /// The pointer's shape over `item` (null off every block) at `scene`, `pixel` of the canvas.
  virtual Qt::CursorShape CursorAt(DiagramItem* item, QPointF scene, QPoint pixel) const = 0;
};

/// The pointer over a chosen block: the shape of the handle under it, else a move's, or a cross where it cannot move.
Qt::CursorShape HandleCursor(const DiagramView& canvas, const DiagramItem& item, QPoint pixel);

}  // namespace veldomark::app
