// Rendered parts of pages, kept up to a number of bytes so that scrolling back or hovering renders nothing.
#pragma once

#include <QCache>
#include <QImage>
#include <QObject>

#include "app/model/documents/document_id.h"
#include "app/viewer/page_rendering.h"

class QPainter;

namespace veldomark::app {

class TDocsList;
struct DocumentChange;

class TileCache : public QObject {
 public:
  /// Forgets by itself what a change, a new render choice or the closing of a document makes stale.
  TileCache(TDocsList& documents, qsizetype byte_limit);

  /// Renders the missing tiles that `area` of the image touches.
  void Prepare(const TDocItem& document, const PageImage& image, const QRect& area);
  /// Draws the tiles at hand for `area`, in device pixels from the image's corner. False when some are missing.
  bool Draw(QPainter& painter, DocumentId document, const PageImage& image, const QRect& area);

  /// How many pixels have been rendered so far.
  qint64 RenderedPixels() const { return rendered_pixels_; }

 private:
  struct Key {
    bool operator==(const Key&) const = default;
    friend size_t qHash(const Key& key, size_t seed) {
      return qHashMulti(seed, static_cast<int>(key.document), key.page, key.size.width(), key.corner.x(),
                        key.corner.y());
    }

    DocumentId document;
    int page;
    TPagesOrientation orientation;
    QSize size;
    QPoint corner;
  };

  static Key KeyOf(DocumentId document, const PageImage& image, const QRect& tile);
  void Forget(DocumentId document, const DocumentChange& change);

  QCache<Key, QImage> tiles_;
  qint64 rendered_pixels_ = 0;
};

}  // namespace veldomark::app
