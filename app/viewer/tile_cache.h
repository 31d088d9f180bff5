// Rendered parts of pages, kept up to a number of bytes so that scrolling back or hovering renders nothing.
#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <map>
#include <unordered_map>

#include "app/model/documents/change_history.h"
#include "app/model/documents/document_id.h"
#include "app/viewer/page_rendering.h"
#include "app/viewer/render_workers.h"

class QPainter;

namespace veldomark::app {

class TDocsList;
struct DocumentChange;

/// What a view asks for is drawn by the workers, and `Ready` says when it has come. Without workers, or for a
/// document that they cannot load, the window's engine draws it on the spot.
class TileCache : public QObject {
  Q_OBJECT

 public:
  /// Forgets by itself what a change, a new render choice or the closing of a document makes stale.
  TileCache(TDocsList& documents, RenderWorkers* workers, qsizetype byte_limit);

  /// Asks for the missing tiles that `area` of the image touches. `owner` can withdraw what it no longer needs.
  void Prepare(const TDocItem& document, const PageImage& image, const QRect& area,
               RenderPriority priority = RenderPriority::kVisible, const void* owner = nullptr);
  /// Drops what `owner` asked for and no worker has begun, when it shows something else.
  void Withdraw(const void* owner);
  /// Draws the tiles at hand for `area`, in device pixels from the image's corner; where one is missing, what the
  /// page showed before its last change, or white. False when some are missing.
  bool Draw(QPainter& painter, DocumentId document, const PageImage& image, const QRect& area);

  /// Whether every tile that `area` of the image touches is at hand and of the document's present state, rather than
  /// what the page showed before its last change.
  bool Current(DocumentId document, const PageImage& image, const QRect& area) const;

  /// Says that the content of `page` draws, in state `after` of the document, what it drew in state `before`
  /// outside `area` (in page coordinates; a line or a point stands for the pixels it touches). Where the document's
  /// latest change took it from `before` to `after` and changed nothing but that page's content, the page's tiles of
  /// `before` that lie clear of the area are taken as they stand, and no longer drawn again. Otherwise nothing is
  /// kept.
  void KeepOutside(DocumentId document, int page, const ChangeHistory::StatePtr& before,
                   const ChangeHistory::StatePtr& after, const QRectF& area);

  /// Whether requests are still out.
  bool Busy() const { return !requests_.empty(); }
  /// How many pixels have been rendered so far.
  qint64 RenderedPixels() const { return rendered_pixels_; }
  /// How many tiles Draw has found missing so far.
  qint64 Misses() const { return misses_; }

 signals:
  /// Tiles of the page have come; the views that show it repaint it.
  void Ready(DocumentId document, int page);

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
  /// A drawn tile, and the generation of its document that it was drawn in.
  struct Tile {
    QImage picture;
    PageShape shape;
    quint64 generation = 0;
  };
  /// The latest change of a document, and the states that it went between: null where they are not known.
  struct LatestChange {
    ChangeHistory::StatePtr before;
    ChangeHistory::StatePtr after;
    /// The one page whose content alone it changed; 0 for any other change.
    int content_of_page = 0;
  };
  struct Request {
    DocumentId document;
    quint64 generation = 0;
    PageImage image;
    QRect tile;
    const void* owner = nullptr;
  };

  static Key KeyOf(DocumentId document, const PageImage& image, const QRect& tile);
  void Submit(const TDocItem& document, std::shared_ptr<const RenderSource> source, const PageImage& image,
              const QRect& tile, RenderPriority priority, const void* owner);
  void Store(DocumentId document, const PageImage& image, const QRect& tile, const QImage& picture);
  void Receive(quint64 ticket, const QImage& picture);
  void Forget(DocumentId document, const DocumentChange& change, bool keep_as_stale);
  /// What the document's latest change was, once it has been forgotten.
  void Note(const TDocItem& document, const DocumentChange* content_change);
  /// Whether `area` of the page image touches the tile, widened by what antialiasing and rounding reach.
  static bool Touches(const PageImage& image, const QRect& tile, const QRectF& area);
  void Unrequest(const Request& request, quint64 ticket);

  RenderWorkers* workers_;
  QCache<Key, Tile> tiles_;
  /// What the pages showed before a change, until their new tiles come.
  QCache<Key, Tile> stale_;
  std::map<DocumentId, LatestChange> changes_;
  std::unordered_map<quint64, Request> requests_;  // By ticket.
  QHash<Key, quint64> requested_;
  std::map<DocumentId, quint64> generations_;
  qint64 rendered_pixels_ = 0;
  qint64 misses_ = 0;
};

}  // namespace veldomark::app
