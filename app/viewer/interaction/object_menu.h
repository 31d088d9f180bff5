// The menu of what is marked on a page, and the copy and save keys that stand for two of its commands. Every mode of
// the viewer offers it over the highlight of what is marked: an object picked, an area, or a search's occurrence.
#pragma once

#include <QPoint>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "app/viewer/interaction/page_interaction.h"

class QContextMenuEvent;
class QImage;
class QKeyEvent;

namespace veldomark::app {

class PageView;
class PointerObjects;
class ViewerModes;
struct MarkedObject;

class ObjectMenu {
 public:
  /// "Editer l'objet" chooses `editor_mode`, which then selects the marked object; for a bookmark it runs
  /// `manage_bookmarks`.
  ObjectMenu(PointerObjects& objects, ViewerModes& modes, std::string editor_mode,
             std::function<void()> manage_bookmarks);

  /// Over the highlight of what is marked, opens the menu of its kind and gives true; false elsewhere, where the
  /// view's own menu opens. From the keyboard, the menu opens over the highlight wherever the pointer is.
  bool Open(PageView& view, const QContextMenuEvent& event);
  /// Ctrl+C copies and Ctrl+B saves the marked line or image, the selected characters, or the characters within a
  /// marked area, when the document lets its content be copied.
  bool TakesShortcut(const PageView& view, const QKeyEvent& event) const;
  bool Key(PageView& view, const QKeyEvent& event);

 private:
  void Copy(PageView& view);
  void Save(PageView& view);
  /// Covers the marked line or area with a highlight annotation.
  void MarkSelection(PageView& view);
  /// Switches to the editor with the marked object selected, or manages the bookmarks; the interaction that opened
  /// the menu may be gone when it returns.
  void Edit(PageView& view);
  /// The words of a marked text, the characters selected, or those within a marked area; empty for other objects.
  QString MarkedText(const PageView& view, const MarkedObject& marked);
  /// Where on the screen the menu opens; none where the view's own menu opens instead.
  static std::optional<QPoint> Place(const PageView& view, const QContextMenuEvent& event);
  /// What the view shows of the marked object or area, as a picture.
  static QImage Capture(const PageView& view);

  PointerObjects& objects_;
  ViewerModes& modes_;
  std::string editor_mode_;
  std::function<void()> manage_bookmarks_;
};

/// An interaction in which what is marked keeps its menu and its keys.
class MarkedInteraction : public PageInteraction {
 public:
  explicit MarkedInteraction(ObjectMenu menu) : menu_(std::move(menu)) {}

  bool Key(PageView& view, const QKeyEvent& event) override { return menu_.Key(view, event); }
  bool TakesShortcut(const PageView& view, const QKeyEvent& event) const override {
    return menu_.TakesShortcut(view, event);
  }
  /// Over what is marked, the menu of the marked object; elsewhere the view's own.
  bool ContextMenu(PageView& view, const QContextMenuEvent& event) override { return menu_.Open(view, event); }

 private:
  ObjectMenu menu_;
};

}  // namespace veldomark::app
