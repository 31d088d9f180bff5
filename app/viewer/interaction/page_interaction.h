// What the page view hands to the one interaction installed in it: the pointer, the wheel and the keys, and a layer
// painted over each page.
#pragma once

#include <QCursor>
#include <QList>

#include "app/model/util/geometry.h"

class QAction;
class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QWheelEvent;

namespace veldomark::app {

class PageTransform;
class PageView;
struct ViewerLook;

/// Where the pointer is on a page.
struct PagePointer {
  int index = -1;  ///< -1 beside the pages.
  QPointF pixel;
  TPointEx point;  ///< In page coordinates.
};

/// One page as an overlay paints over it. The painter works in the view's pixels and is clipped to the page;
/// `transform` takes page coordinates there.
struct PageSheet {
  int index;
  const PageTransform& transform;
  const ViewerLook& look;
};

/// Something drawn over the pages, placed in page coordinates. Its owner asks the view for repaints when it changes.
class PageOverlay {
 public:
  virtual ~PageOverlay() = default;
  virtual void Paint(QPainter& painter, const PageSheet& sheet) const = 0;
};

/// Each handler says whether it took the event. A press, a double click, the wheel, a key or a context menu that is
/// taken gets none of the view's own handling. The view follows moves and releases whatever the answer: it makes the
/// page under the pointer current, sets the cursor and tells its observers where the pointer is.
/// The base class takes nothing and paints nothing.
class PageInteraction : public PageOverlay {
 public:
  /// The view installs the interaction, or replaces it by another; an interaction that puts widgets over the view
  /// makes and removes them here.
  virtual void Attach(PageView& /*view*/) {}
  virtual void Detach(PageView& /*view*/) {}
  virtual bool Press(PageView& /*view*/, const PagePointer& /*pointer*/, const QMouseEvent& /*event*/) { return false; }
  virtual bool Move(PageView& /*view*/, const PagePointer& /*pointer*/, const QMouseEvent& /*event*/) { return false; }
  virtual bool Release(PageView& /*view*/, const PagePointer& /*pointer*/, const QMouseEvent& /*event*/) {
    return false;
  }
  virtual bool DoubleClick(PageView& /*view*/, const PagePointer& /*pointer*/, const QMouseEvent& /*event*/) {
    return false;
  }
  virtual bool Wheel(PageView& /*view*/, const QWheelEvent& /*event*/) { return false; }
  virtual bool Key(PageView& /*view*/, const QKeyEvent& /*event*/) { return false; }
  /// A key that the window's shortcuts also use, and that goes to Key instead while this says so.
  virtual bool TakesShortcut(const PageView& /*view*/, const QKeyEvent& /*event*/) const { return false; }
  virtual bool ContextMenu(PageView& /*view*/, const QContextMenuEvent& /*event*/) { return false; }

  /// Over a page, or beside the pages.
  virtual QCursor Cursor(const PageView& /*view*/, bool /*over_page*/) const { return {}; }
  /// Actions whose shortcuts work only while the interaction is installed and its view has the focus. The
  /// interaction owns them.
  virtual QList<QAction*> Shortcuts() const { return {}; }

  void Paint(QPainter& /*painter*/, const PageSheet& /*sheet*/) const override {}
};

}  // namespace veldomark::app
