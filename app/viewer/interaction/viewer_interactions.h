// The viewer's own interactions: browsing, zooming into an area, selecting and picking a colour.
#pragma once

#include <optional>
#include <string>

#include "app/editing/page_object.h"
#include "app/viewer/interaction/page_interaction.h"

namespace veldomark::app {

class PointerObjects;
class ViewerModes;
class SettingsStore;

/// Drags the pages along with the pointer, unless it is over a link, which a click follows; a double click brings the
/// whole page into view. The object under the pointer is named in a hint.
class BrowseInteraction : public PageInteraction {
 public:
  explicit BrowseInteraction(PointerObjects& objects) : objects_(objects) {}

  bool Press(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  bool Move(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  bool Release(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  bool DoubleClick(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  QCursor Cursor(const PageView& view, bool over_page) const override;

 private:
  PointerObjects& objects_;
  std::optional<QPointF> pan_from_;
  std::optional<PageObject> link_;  ///< Under the pointer.
  bool pressed_on_link_ = false;
};

/// What is marked on a page by a click or a drag.
struct MarkedObject {
  int page = 0;
  /// Absent for an area of the page, or the whole page.
  std::optional<PageObject> object;
};

/// A click marks the object under the pointer, or the next one below it when it is marked already; a click beside
/// every object marks the whole page, and a second one unmarks it. A drag marks an area.
class SelectInteraction : public PageInteraction {
 public:
  /// "Editer l'objet" of the marked object's menu chooses `editor_mode`, which then selects the marked object.
  SelectInteraction(PointerObjects& objects, ViewerModes& modes, std::string editor_mode)
      : objects_(objects), modes_(modes), editor_mode_(std::move(editor_mode)) {}

  bool Press(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  bool Move(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  bool Release(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  /// Ctrl+C copies the text of a marked line, or the lines within a marked area, when the document lets its content be
  /// copied.
  bool Key(PageView& view, const QKeyEvent& event) override;
  bool TakesShortcut(const PageView& view, const QKeyEvent& event) const override;
  /// Over what is marked, the menu of the marked object; elsewhere the view's own.
  bool ContextMenu(PageView& view, const QContextMenuEvent& event) override;
  QCursor Cursor(const PageView& view, bool over_page) const override;

  const std::optional<MarkedObject>& Marked() const { return marked_; }

 private:
  void Pick(PageView& view, const PagePointer& pointer);
  /// Switches to the editor with the marked object selected; this interaction is gone when it returns.
  void EditMarked(PageView& view);
  /// The text of a marked line, or the lines within a marked area; empty for other objects.
  QString MarkedText(const PageView& view);
  /// What the view shows of the marked object or area, as a picture.
  QImage Capture(const PageView& view) const;

  PointerObjects& objects_;
  ViewerModes& modes_;
  std::string editor_mode_;
  std::optional<PagePointer> spot_;
  std::optional<MarkedObject> marked_;
  std::optional<Quad> marked_area_;  ///< Of a page area; the whole page's box when the page is marked.
};

/// The left button zooms into the area dragged over, the right button out of it.
class ZoomInteraction : public PageInteraction {
 public:
  ZoomInteraction();

  bool Press(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  bool Move(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  bool Release(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  bool ContextMenu(PageView& view, const QContextMenuEvent& event) override;
  QCursor Cursor(const PageView& view, bool over_page) const override;
  void Paint(QPainter& painter, const PageSheet& sheet) const override;

 private:
  void SetArea(PageView& view, std::optional<Quad> area);
  void Finish(PageView& view, bool zoom_in);

  QCursor cursor_;
  std::optional<PagePointer> start_;
  std::optional<Quad> area_;
};

/// Keeps the colour under the pointer where a button goes down.
class PickColorInteraction : public PageInteraction {
 public:
  explicit PickColorInteraction(SettingsStore& settings);

  bool Press(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  QCursor Cursor(const PageView& view, bool over_page) const override;

 private:
  SettingsStore& settings_;
  QCursor cursor_;
};

}  // namespace veldomark::app
