// The views of all open documents. Other features reach the active document's views through this.
#pragma once

#include <QStackedWidget>
#include <QThread>
#include <map>

#include "app/model/summaries/initial_view.h"
#include "app/viewer/interaction/pointer_objects.h"
#include "app/viewer/interaction/viewer_modes.h"
#include "app/viewer/page_view.h"
#include "app/viewer/thumbnails_view.h"
#include "app/viewer/tile_cache.h"

namespace veldomark::app {

class TViewerForm;
struct Workspace;

/// A document gets its views when it is first shown.
class DocumentViews : public QStackedWidget {
  Q_OBJECT

 public:
  /// The pages are drawn by `render_threads` workers.
  explicit DocumentViews(Workspace& workspace, int render_threads = QThread::idealThreadCount());
  ~DocumentViews() override;

  /// Null without an active document, and for one without pages.
  PageView* Active() const;
  ThumbnailsView* ActiveThumbnails() const;
  TileCache& PageTiles() { return page_tiles_; }
  /// For pictures of pages that no view shows.
  RenderWorkers& Workers() { return workers_; }
  TileCache& ThumbnailTiles() { return thumbnail_tiles_; }
  /// How a mode is chosen, for the viewer's own and those of other features.
  ViewerModes& Modes() { return modes_; }
  /// For reading pages off the window's thread.
  PageJobs& Listing() { return listing_; }
  /// The objects under the pointer in every view.
  PointerObjects& Objects() { return objects_; }

  /// A picture of a document's view, or of its first page if it has not been shown.
  QPixmap Capture(DocumentId id);

  /// Shows another widget in place of the page views, such as a grid of cards; null goes back to the page views.
  void ShowInstead(QWidget* widget);
  QWidget* Instead() const { return instead_; }

 signals:
  /// For features that listen to every view.
  void Created(PageView& view, ThumbnailsView& thumbnails);
  void ActiveChanged();
  void InsteadChanged(QWidget* widget);
  /// What a document asks of the rest of the window when it is first shown.
  void PageModeRequested(PageMode mode);

 private:
  void Activate(TDocItem* document);
  TViewerForm& CreateForm(TDocItem& document);

  Workspace& workspace_;
  RenderWorkers workers_;
  TileCache page_tiles_;
  TileCache thumbnail_tiles_;
  ViewerModes modes_{*this};
  PageJobs listing_;
  PointerObjects objects_{workspace_, workers_, listing_};
  std::map<DocumentId, std::unique_ptr<TViewerForm>> forms_;
  TViewerForm* active_ = nullptr;
  QWidget* instead_ = nullptr;
};

}  // namespace veldomark::app
