#include "app/viewer/tile_cache.h"

#include <QPainter>

#include "app/model/documents/docs_list.h"

namespace veldomark::app {
namespace {

// Each rendering reads the page's content anew, which speaks for large tiles; a steady frame rate speaks for low ones.
constexpr QSize kTileSize(512, 384);
/// What the pages showed before a change stands in for a screenful or two.
constexpr int kStaleShare = 4;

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

TileCache::TileCache(TDocsList& documents, RenderWorkers* workers, qsizetype byte_limit)
    : workers_(workers), tiles_(byte_limit), stale_(byte_limit / kStaleShare) {
  connect(&documents, &TDocsList::Removed, this, [this](const TDocItem& document) {
    Forget(document.Id(), DocumentChange::Everything(), false);
    generations_.erase(document.Id());
  });
  connect(&documents, &TDocsList::RenderingChanged, this,
          [this](const TDocItem& document) { Forget(document.Id(), DocumentChange::Everything(), true); });
  connect(&documents, &TDocsList::ContentChanged, this, [this](const TDocItem& document, const DocumentChange& change) {
    // Pages that moved would stand in for others.
    Forget(document.Id(), change, !change.order);
  });
  if (workers_) connect(workers_, &RenderWorkers::Rendered, this, &TileCache::Receive, Qt::QueuedConnection);
}

TileCache::Key TileCache::KeyOf(DocumentId document, const PageImage& image, const QRect& tile) {
  return {document, image.page, image.orientation, image.size, tile.topLeft()};
}

void TileCache::Prepare(const TDocItem& document, const PageImage& image, const QRect& area, RenderPriority priority,
                        const void* owner) {
  std::vector<QRect> missing = TilesOf(image, area);
  // Looking a tile up also keeps it from being the next to go.
  std::erase_if(missing, [&](const QRect& tile) {
    const Key key = KeyOf(document.Id(), image, tile);
    return tiles_.object(key) || requested_.contains(key);
  });
  if (missing.empty()) return;
  // Each tile alone, so that its pixels never depend on what was drawn with it, nor on how many workers there are.
  const auto source = workers_ ? workers_->SourceOf(document) : nullptr;
  for (const QRect& tile : missing) {
    if (source) {
      Submit(document, source, image, tile, priority, owner);
    } else {
      Store(document.Id(), image, tile, RenderPageArea(document, image, tile));
    }
  }
}

void TileCache::Submit(const TDocItem& document, std::shared_ptr<const RenderSource> source, const PageImage& image,
                       const QRect& tile, RenderPriority priority, const void* owner) {
  const quint64 ticket = workers_->Submit({.document = document.Id(),
                                           .source = std::move(source),
                                           .choice = document.Rendering(),
                                           .image = image,
                                           .area = tile,
                                           .priority = priority});
  requested_.insert(KeyOf(document.Id(), image, tile), ticket);
  requests_[ticket] = {document.Id(), generations_[document.Id()], image, tile, owner};
}

void TileCache::Store(DocumentId document, const PageImage& image, const QRect& tile, const QImage& picture) {
  rendered_pixels_ += qint64{tile.width()} * tile.height();
  const Key key = KeyOf(document, image, tile);
  auto* part = new QImage(picture);
  tiles_.insert(key, part, part->sizeInBytes());
  stale_.remove(key);
}

void TileCache::Receive(quint64 ticket, const QImage& picture) {
  const auto found = requests_.find(ticket);
  if (found == requests_.end()) return;  // Another cache's.
  const Request request = std::move(found->second);
  requests_.erase(found);
  Unrequest(request, ticket);
  if (request.generation != generations_[request.document]) return;
  // A null picture sends the page back to the window's engine, which the repaint asks.
  if (!picture.isNull()) Store(request.document, request.image, request.tile, picture);
  emit Ready(request.document, request.image.page);
}

void TileCache::Unrequest(const Request& request, quint64 ticket) {
  const Key key = KeyOf(request.document, request.image, request.tile);
  if (requested_.value(key) == ticket) requested_.remove(key);
}

void TileCache::Withdraw(const void* owner) {
  for (auto it = requests_.begin(); it != requests_.end();) {
    if (it->second.owner == owner && workers_->Withdraw(it->first)) {
      Unrequest(it->second, it->first);
      it = requests_.erase(it);
    } else {
      ++it;
    }
  }
}

bool TileCache::Draw(QPainter& painter, DocumentId document, const PageImage& image, const QRect& area) {
  bool complete = true;
  for (const QRect& tile : TilesOf(image, area)) {
    const Key key = KeyOf(document, image, tile);
    if (const QImage* picture = tiles_.object(key)) {
      painter.drawImage(tile.topLeft(), *picture);
      continue;
    }
    if (const QImage* before = stale_.object(key)) {
      painter.drawImage(tile.topLeft(), *before);
    } else {
      painter.fillRect(tile, Qt::white);
    }
    complete = false;
    ++misses_;
  }
  return complete;
}

bool TileCache::Current(DocumentId document, const PageImage& image, const QRect& area) const {
  return std::ranges::all_of(TilesOf(image, area),
                             [&](const QRect& tile) { return tiles_.contains(KeyOf(document, image, tile)); });
}

void TileCache::Forget(DocumentId document, const DocumentChange& change, bool keep_as_stale) {
  ++generations_[document];
  for (auto it = requests_.begin(); it != requests_.end();) {
    // Those under way come back, and are dropped then.
    if (it->second.document == document && workers_->Withdraw(it->first)) {
      it = requests_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = requested_.begin(); it != requested_.end();) {
    it = it.key().document == document ? requested_.erase(it) : std::next(it);
  }

  const QSet<int> pages(change.pages.begin(), change.pages.end());
  for (const Key& key : tiles_.keys()) {
    if (key.document != document || !(change.everything || pages.contains(key.page))) continue;
    if (QImage* picture = keep_as_stale ? tiles_.take(key) : nullptr) {
      stale_.insert(key, picture, picture->sizeInBytes());
    } else {
      tiles_.remove(key);
    }
  }
  if (!keep_as_stale) {
    for (const Key& key : stale_.keys()) {
      if (key.document == document) stale_.remove(key);
    }
  }
}

}  // namespace veldomark::app
