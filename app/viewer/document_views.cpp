#include "app/viewer/document_views.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/model/workspace.h"
#include "app/viewer/viewer_form.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

constexpr qsizetype kMegabyte = 1 << 20;
/// What is in view, and what scrolling back a little shows again.
constexpr int kPageTileScreenfuls = 3;
/// The screen that the tiles are counted for when there is none, or a smaller one.
constexpr QSize kLeastScreen(1920, 1080);
constexpr qsizetype kThumbnailTileBytes = 32 * kMegabyte;
constexpr QSize kCaptureSize(400, 400);
/// The pointer is over one page at a time; a second thread serves the next page while a long one is still read.
constexpr int kListingThreads = 2;

/// Follows the screens rather than the document or the machine: a long document, or many cores drawing it, would
/// otherwise fill the whole limit with pages that will not be seen again.
qsizetype PageTileBytes() {
  constexpr qsizetype kBytesPerPixel = 4;
  qsizetype largest = qsizetype{kLeastScreen.width()} * kLeastScreen.height();
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QSizeF pixels = QSizeF(screen->size()) * screen->devicePixelRatio();
    largest = std::max(largest, static_cast<qsizetype>(pixels.width() * pixels.height()));
  }
  return kPageTileScreenfuls * kBytesPerPixel * largest;
}

}  // namespace

DocumentViews::DocumentViews(Workspace& workspace, int render_threads)
    : workspace_(workspace),
      workers_(workspace, render_threads),
      page_tiles_(workspace.documents, &workers_, PageTileBytes()),
      thumbnail_tiles_(workspace.documents, &workers_, kThumbnailTileBytes),
      listing_(workspace, kListingThreads) {
  connect(&workspace.documents, &TDocsList::ActiveChanged, this, &DocumentViews::Activate);
  connect(&workspace.documents, &TDocsList::Removed, this,
          [this](const TDocItem& document) { forms_.erase(document.Id()); });
}

DocumentViews::~DocumentViews() = default;

PageView* DocumentViews::Active() const {
  return active_ && active_->View().PageCount() > 0 ? &active_->View() : nullptr;
}

ThumbnailsView* DocumentViews::ActiveThumbnails() const { return active_ ? &active_->Thumbnails() : nullptr; }

void DocumentViews::Activate(TDocItem* document) {
  const bool first_time = document && !forms_.contains(document->Id());
  std::optional<InitialViewSummary> initial;
  // A view that came with the document, from a project, takes the place of the file's own.
  const std::optional<TViewItem> brought = first_time ? document->View() : std::nullopt;
  if (first_time && !brought && workspace_.settings->ui.apply_initial_view) {
    initial = document->Summary<InitialViewSummary>();
    document->SetRendering({.box = initial->ViewArea()});
  }
  active_ = first_time ? &CreateForm(*document) : document ? forms_.at(document->Id()).get() : nullptr;
  if (instead_ && active_) {
    setCurrentWidget(instead_);
  } else if (active_) {
    setCurrentWidget(active_);
  }
  setFocusProxy(instead_ && active_ ? instead_ : active_);
  if (initial) active_->ApplyInitialView(*initial);
  if (brought) active_->View().AddView(*brought);
  emit ActiveChanged();
  if (initial) emit PageModeRequested(initial->page_mode);
}

TViewerForm& DocumentViews::CreateForm(TDocItem& document) {
  auto& form = forms_[document.Id()];
  form = std::make_unique<TViewerForm>(document, workspace_.settings, page_tiles_, thumbnail_tiles_);
  addWidget(form.get());
  modes_.Start(form->View());
  emit Created(form->View(), form->Thumbnails());
  return *form;
}

void DocumentViews::ShowInstead(QWidget* widget) {
  if (widget && indexOf(widget) < 0) addWidget(widget);
  if (std::exchange(instead_, widget) != widget) emit InsteadChanged(widget);
  QWidget* shown = instead_ && active_ ? instead_ : active_;
  if (shown) setCurrentWidget(shown);
  setFocusProxy(shown);
  if (shown) shown->setFocus();
}

QPixmap DocumentViews::Capture(DocumentId id) {
  if (const auto found = forms_.find(id); found != forms_.end()) return found->second->View().viewport()->grab();
  const TDocItem* document = workspace_.documents.Find(id);
  if (!document) return {};
  const EngineScope engine(*document);
  if (!engine || engine->SelectPage(1) != 1) return {};
  return QPixmap::fromImage(
      RenderPagePicture(*document, 1, ReadPageShape(*engine, document->Rendering().box), kCaptureSize));
}

}  // namespace veldomark::app
