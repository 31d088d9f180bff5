// Views whose pages the render workers draw: waiting for them, and pictures of what they show once all has come.
#pragma once

#include <QImage>
#include <QTest>
#include <QWidget>

#include "app/viewer/tile_cache.h"

namespace veldomark::app {

/// Until every request is answered; false when that takes longer than any page should.
inline bool WaitForTiles(const TileCache& tiles) {
  constexpr int kLongestWait = 30000;
  return QTest::qWaitFor([&] { return !tiles.Busy(); }, kLongestWait);
}

/// Paints the widget again until no tile that it shows is missing, and gives that last picture.
inline QImage GrabSettled(QWidget& widget, const TileCache& tiles) {
  constexpr int kMostRounds = 20;
  QImage picture;
  for (int round = 0; round < kMostRounds; ++round) {
    const qint64 misses = tiles.Misses();
    picture = widget.grab().toImage();
    if (tiles.Misses() == misses || !WaitForTiles(tiles)) break;
  }
  return picture;
}

}  // namespace veldomark::app
