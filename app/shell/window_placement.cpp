/*
 * Applies a stored placement to a window and reads one back in the same form, so that what
 * PlacementOf returns can be given to RestorePlacement later.
 */
#include "app/shell/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace veldomark::app {

void RestorePlacement(QWidget& window, const WindowPlacement& placement) {
  const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
  QRect bounds(placement.left, placement.top, placement.width > 0 ? placement.width : desktop.width(),
               placement.height > 0 ? placement.height : desktop.height());
  // Only the centre is tested, so a window that lies partly off a screen stays where it was.
  if (!QGuiApplication::screenAt(bounds.center()))
    bounds = {desktop.topLeft(), bounds.size().boundedTo(desktop.size())};
  window.setGeometry(bounds);
  if (placement.maximized) window.setWindowState(Qt::WindowMaximized);
}

WindowPlacement PlacementOf(const QWidget& window) {
  const bool enlarged = window.isMaximized() || window.isFullScreen();
  // An enlarged window reports its enlarged bounds as its geometry, so the normal ones are taken
  // for when the user shrinks it again.
  const QRect bounds = enlarged && window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
  return {window.isMaximized(), bounds.left(), bounds.top(), bounds.width(), bounds.height()};
}

}  // namespace veldomark::app
