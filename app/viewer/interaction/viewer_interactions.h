// The viewer's own interactions: browsing, zooming into an area, selecting and picking a colour.
#pragma once

#include <optional>

#include "app/viewer/interaction/page_interaction.h"

namespace veldomark::app {

class SettingsStore;

/// Drags the pages along with the pointer, unless it is over something that a click acts on; a double click brings
/// the whole page into view.
class BrowseInteraction : public PageInteraction {
 public:
  bool Press(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  bool Move(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  bool Release(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  bool DoubleClick(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  QCursor Cursor(const PageView& view, bool over_page) const override;

 private:
  std::optional<QPointF> pan_from_;
};

/// Leaves the clicks to the view.
class SelectInteraction : public PageInteraction {
 public:
  QCursor Cursor(const PageView& view, bool over_page) const override;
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
