#include "app/viewer/tile_cache.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/model/documents/docs_list.h"
#include "app/viewer/page_transform.h"

namespace veldomark::app {
namespace {

// Each rendering reads the page's content anew, which speaks for large tiles; a steady frame rate speaks for low ones.
constexpr QSize kTileSize(512, 384);
/// What the pages showed before a change stands in for a screenful or two.
constexpr int kStaleShare = 4;
/// How far a drawing may reach past the pixels that an area touches: antialiasing, and rounding to pixels.
constexpr double kAreaMarginPixels = 3;

/// The state that the document shows now; null when it is not held.
ChangeHistory::StatePtr CurrentState(const TDocItem& document) {
  const ChangeHistory& history = document.History();
  return history.StateOf(history.CurrentIndex());
}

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
    changes_.erase(document.Id());
  });
  connect(&documents, &TDocsList::RenderingChanged, this, [this](const TDocItem& document) {
    Forget(document.Id(), DocumentChange::Everything(), true);
    Note(document, nullptr);
  });
  connect(&documents, &TDocsList::ContentChanged, this, [this](const TDocItem& document, const DocumentChange& change) {
    // Pages that moved would stand in for others.
    Forget(document.Id(), change, !change.order);
    Note(document, &change);
  });
  if (workers_) connect(workers_, &RenderWorkers::Rendered, this, &TileCache::Receive, Qt::QueuedConnection);
}

TileCache::Key TileCache::KeyOf(DocumentId document, const PageImage& image, const QRect& tile) {
  return {document, image.page, image.orientation, image.size, tile.topLeft()};
}

void TileCache::Prepare(const TDocItem& document, const PageImage& image, const QRect& area, RenderPriority priority,
                        const void* owner) {
  // The tiles drawn from now on show the state that the document has now, until its next change.
  if (LatestChange& latest = changes_[document.Id()]; !latest.after) latest.after = CurrentState(document);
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
  auto* part = new Tile{picture, image.shape, generations_[document]};
  tiles_.insert(key, part, part->picture.sizeInBytes());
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
    if (const Tile* current = tiles_.object(key)) {
      painter.drawImage(tile.topLeft(), current->picture);
      continue;
    }
    if (const Tile* before = stale_.object(key)) {
      painter.drawImage(tile.topLeft(), before->picture);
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
    if (Tile* picture = keep_as_stale ? tiles_.take(key) : nullptr) {
      stale_.insert(key, picture, picture->picture.sizeInBytes());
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

void TileCache::Note(const TDocItem& document, const DocumentChange* content_change) {
  LatestChange& latest = changes_[document.Id()];
  latest.before = std::exchange(latest.after, CurrentState(document));
  const bool one_page = content_change && content_change->content_only && !content_change->everything &&
                        content_change->pages.size() == 1 && !content_change->order;
  latest.content_of_page = one_page ? content_change->pages.front() : 0;
}

bool TileCache::Touches(const PageImage& image, const QRect& tile, const QRectF& area) {
  const PageTransform transform(image.shape, image.orientation, QRectF({}, QSizeF(image.size)));
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (const QPointF& corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()}) {
    const QPointF at = transform.ToImage(TPointEx{corner.x(), corner.y()});
    left = std::min(left, at.x());
    right = std::max(right, at.x());
    top = std::min(top, at.y());
    bottom = std::max(bottom, at.y());
  }
  // A degenerate area (a hairline's) still touches the pixels around it.
  const QRectF widened(QPointF(left - kAreaMarginPixels, top - kAreaMarginPixels),
                       QPointF(right + kAreaMarginPixels, bottom + kAreaMarginPixels));
  return !std::isfinite(widened.left() + widened.top() + widened.width() + widened.height()) ||
         widened.intersects(QRectF(tile));
}

void TileCache::KeepOutside(DocumentId document, int page, const ChangeHistory::StatePtr& before,
                            const ChangeHistory::StatePtr& after, const QRectF& area) {
  const auto latest = changes_.find(document);
  if (latest == changes_.end() || latest->second.content_of_page != page || !before || !after ||
      latest->second.before != before || latest->second.after != after)
    return;
  const quint64 generation = generations_[document];
  if (generation == 0) return;
  bool kept = false;
  for (const Key& key : stale_.keys()) {
    if (key.document != document || key.page != page || tiles_.contains(key)) continue;
    const Tile* stale = stale_.object(key);
    // Only a tile of the state just before the change shows what the area leaves as it was.
    if (!stale || stale->generation + 1 != generation) continue;
    const PageImage image{.page = page, .shape = stale->shape, .orientation = key.orientation, .size = key.size};
    const QRect tile = QRect(key.corner, kTileSize) & QRect({}, key.size);
    if (Touches(image, tile, area)) continue;
    Tile* taken = stale_.take(key);
    taken->generation = generation;
    tiles_.insert(key, taken, taken->picture.sizeInBytes());
    kept = true;
    // Its drawing is no longer needed; one under way is dropped when it comes, as its picture is the same.
    if (const auto ticket = requested_.constFind(key); ticket != requested_.cend()) {
      if (workers_ && workers_->Withdraw(*ticket)) requests_.erase(*ticket);
      requested_.erase(ticket);
    }
  }
  if (kept) emit Ready(document, page);
}

}  // namespace veldomark::app
