#include "app/viewer/tile_cache.h"

#include <QPainter>

#include "app/model/documents/docs_list.h"

namespace veldomark::app {
namespace {

// Each rendering reads the page's content anew, which speaks for large tiles; a steady frame rate speaks for low ones.
constexpr QSize kTileSize(512, 384);

std::vector<QRect> TilesOf(const PageImage& image, const QRect& area) {
  const QRect whole({}, image.size), wanted = area & whole;
  std::vector<QRect> tiles;
  for (int y = wanted.top() - wanted.top() % kTileSize.height(); y <= wanted.bottom(); y += kTileSize.height()) {
    for (int x = wanted.left() - wanted.left() % kTileSize.width(); x <= wanted.right(); x += kTileSize.width()) {
      tiles.push_back(QRect({x, y}, kTileSize) & whole);
    }
  }
  return tiles;
}

}  // namespace

TileCache::TileCache(TDocsList& documents, qsizetype byte_limit) : tiles_(byte_limit) {
  const auto forget_all = [this](const TDocItem& document) { Forget(document.Id(), DocumentChange::Everything()); };
  connect(&documents, &TDocsList::Removed, this, forget_all);
  connect(&documents, &TDocsList::RenderingChanged, this, forget_all);
  connect(&documents, &TDocsList::ContentChanged, this,
          [this](const TDocItem& document, const DocumentChange& change) { Forget(document.Id(), change); });
}

TileCache::Key TileCache::KeyOf(DocumentId document, const PageImage& image, const QRect& tile) {
  return {document, image.page, image.orientation, image.size, tile.topLeft()};
}

void TileCache::Prepare(const TDocItem& document, const PageImage& image, const QRect& area) {
  std::vector<QRect> missing = TilesOf(image, area);
  // Looking a tile up also keeps it from being the next to go.
  std::erase_if(missing, [&](const QRect& tile) { return tiles_.object(KeyOf(document.Id(), image, tile)); });
  if (missing.empty()) return;

  QRect bounds;
  for (const QRect& tile : missing) bounds |= tile;
  const QImage picture = RenderPageArea(document, image, bounds);
  rendered_pixels_ += qint64{bounds.width()} * bounds.height();
  for (const QRect& tile : missing) {
    auto* part = new QImage(tile == bounds ? picture : picture.copy(tile.translated(-bounds.topLeft())));
    tiles_.insert(KeyOf(document.Id(), image, tile), part, part->sizeInBytes());
  }
}

bool TileCache::Draw(QPainter& painter, DocumentId document, const PageImage& image, const QRect& area) {
  bool complete = true;
  for (const QRect& tile : TilesOf(image, area)) {
    if (const QImage* picture = tiles_.object(KeyOf(document, image, tile))) {
      painter.drawImage(tile.topLeft(), *picture);
    } else {
      painter.fillRect(tile, Qt::white);
      complete = false;
    }
  }
  return complete;
}

void TileCache::Forget(DocumentId document, const DocumentChange& change) {
  const QSet<int> pages(change.pages.begin(), change.pages.end());
  for (const Key& key : tiles_.keys()) {
    if (key.document == document && (change.everything || pages.contains(key.page))) tiles_.remove(key);
  }
}

}  // namespace veldomark::app
