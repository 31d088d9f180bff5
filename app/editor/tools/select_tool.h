// Selecting the page's objects and changing their blocks: a click, Ctrl and a click, or an area selects; a drag
// moves the selected blocks, a handle resizes or turns them, Ctrl and the arrows move them; each gesture, once over,
// is written into the page as one change. The object clipboard's keys and Delete act on the selection.
#pragma once

#include <QTimer>

#include "app/editor/line_blocks.h"
#include "app/editor/tools/editor_tool.h"

namespace veldomark::app {

class EditorSurface;

class SelectTool : public EditorTool {
 public:
  explicit SelectTool(EditorSurface& surface);

  void Press(const DiagramPress& press) override;
  void Release(const DiagramRelease& release) override;
  void Resizing(DiagramItem* item, int handle) override;
  void AfterMove() override;
  void AfterResize(DiagramItem* item, int handle) override;
  void KeyMoved() override;
  bool Key(const QKeyEvent& key, bool in_input) override;
  void Escape() override;
  void Delete() override;
  void Abandon() override;
  Qt::CursorShape CursorAt(DiagramItem* item, QPointF scene, QPoint pixel) const override;

 protected:
  EditorSurface& surface_;

 private:
  /// Selects what a click or an area released on the canvas finds.
  void SelectAt(const DiagramRelease& release);

  QTimer move_timer_;
  bool key_move_pending_ = false;
  /// While a handle resizes or turns a block of a line selected whole.
  LineBlocks line_blocks_;
};

}  // namespace veldomark::app
