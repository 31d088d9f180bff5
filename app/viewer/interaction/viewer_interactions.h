// The viewer's own interactions: browsing, zooming into an area, selecting and picking a colour.
#pragma once

#include <optional>
#include <string>

#include "app/editing/content/page_object.h"
#include "app/model/search/page_text.h"
#include "app/viewer/interaction/object_menu.h"
#include "app/viewer/interaction/page_interaction.h"

namespace veldomark::app {

class PointerObjects;
class SettingsStore;

/// Drags the pages along with the pointer, unless it is over a link, which a click follows; a click on a form field
/// fills it in as in selecting (a check box is ticked, a text field's value is typed in its pop-up); a double click
/// brings the whole page into view. The object under the pointer is named in a hint. A press drops what is marked;
/// until then, such as an occurrence shown from a search, it has its menu and its copy keys.
class BrowseInteraction : public MarkedInteraction {
 public:
  BrowseInteraction(PointerObjects& objects, ObjectMenu menu) : MarkedInteraction(std::move(menu)), objects_(objects) {}

  bool Press(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  bool Move(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  bool Release(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  bool DoubleClick(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  QCursor Cursor(const PageView& view, bool over_page) const override;

 private:
  PointerObjects& objects_;
  std::optional<QPointF> pan_from_;
  /// Where the left button went down, for telling a click from a drag.
  std::optional<QPoint> pressed_at_;
  std::optional<PageObject> link_;  ///< Under the pointer.
  bool pressed_on_link_ = false;
};

/// A click marks the object under the pointer, or the next one below it when it is marked already; a click beside
/// every object marks the whole page, and a second one unmarks it. A drag that starts on text selects the characters
/// along the reading order from there to the pointer, and a double click on text its word; a drag that starts beside
/// the text marks an area.
class SelectInteraction : public MarkedInteraction {
 public:
  SelectInteraction(PointerObjects& objects, ObjectMenu menu) : MarkedInteraction(std::move(menu)), objects_(objects) {}

  bool Press(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  bool Move(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  bool Release(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  bool DoubleClick(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  QCursor Cursor(const PageView& view, bool over_page) const override;

 private:
  void Pick(PageView& view, const PagePointer& pointer);
  /// Marks the characters between two gaps of a page's text; nothing when there are none.
  void SelectText(PageView& view, int index, TextPosition from, TextPosition to);

  PointerObjects& objects_;
  std::optional<PagePointer> spot_;
  /// Where a drag that started on text started, in the text of the spot's page.
  std::optional<TextPosition> text_from_;
  bool selected_text_ = false;
};

/// The left button zooms into the area dragged over, the right button out of it. What is marked, such as an occurrence
/// shown from a search, keeps its keys, and its menu opens from the keyboard.
class ZoomInteraction : public MarkedInteraction {
 public:
  explicit ZoomInteraction(ObjectMenu menu);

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
class PickColorInteraction : public MarkedInteraction {
 public:
  PickColorInteraction(SettingsStore& settings, ObjectMenu menu);

  bool Press(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  QCursor Cursor(const PageView& view, bool over_page) const override;

 private:
  SettingsStore& settings_;
  QCursor cursor_;
};

}  // namespace veldomark::app
