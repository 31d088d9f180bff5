/*
 * Joins the page view and the thumbnails of one document, and keeps both in step with the document
 * and the settings. A page chosen among the thumbnails goes to the page view, whose signal then
 * moves the thumbnails and tells the document; a page set on the document goes to the page view
 * too. The settings and the pages are applied before the views are connected, so that this first
 * setup is not written to the document as if the user had moved.
 */
#include "app/viewer/viewer_form.h"

#include <QVBoxLayout>

#include "app/model/documents/doc_item.h"
#include "app/model/settings/settings_store.h"
#include "app/model/summaries/initial_view.h"
#include "app/model/translation.h"
#include "app/viewer/notice_bar.h"
#include "platform/system/numbers.h"

namespace veldomark::app {
namespace {

constexpr QSize kThumbnailMargins(8, 8);

// The types with a B, which in PDF fit the bounding box of the page's content, are treated like
// their counterparts for the whole page. A type that is not named here gives kCustom.
TZoomMode ZoomModeOf(DestinationType type) {
  using enum DestinationType;
  if (type == kFit || type == kFitB) return TZoomMode::kFitPage;
  if (type == kFitH || type == kFitBH) return TZoomMode::kFitWidth;
  if (type == kFitV || type == kFitBV) return TZoomMode::kFitHeight;
  return type == kFitR ? TZoomMode::kOriginalSize : TZoomMode::kCustom;
}

}  // namespace

QString GetRenderState(const RenderChoice& choice) {
  constexpr const char* kBoxes[] = {"MediaBox", "CropBox", "BleedBox", "TrimBox", "ArtBox"};
  // The box values count from 1: 1 gives MediaBox and 5 gives ArtBox. The clamp keeps the index
  // inside the table, so 0 also reads as MediaBox.
  const QString box = kBoxes[std::clamp(static_cast<int>(choice.box) - 1, 0, 4)];
  // This choice wins over the two flags below, which are then not looked at.
  if (choice.form_fields_only) return Format("%s, Rendu des formulaires uniquement", box);
  const QString objects = choice.form_fields && choice.annotations ? Tr("Rendu intégral")
                          : !choice.form_fields && !choice.annotations
                              ? Tr("Rendu sans les formulaires et sans les annotations")
                          : !choice.form_fields ? Tr("Rendu sans les formulaires")
                                                : Tr("Rendu sans les annotations");
  return box + ", " + objects;
}

TViewerForm::TViewerForm(TDocItem& document, const SettingsStore& settings, TileCache& page_tiles,
                         TileCache& thumbnail_tiles)
    : document_(document),
      settings_(settings),
      view_(new PageView(document, page_tiles)),
      thumbnails_(new ThumbnailsView(document, thumbnail_tiles)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins({});
  layout->setSpacing(0);
  // The stretch gives the pages the height that the notice bar leaves. The thumbnails are built
  // with the form but are not placed in its layout.
  layout->addWidget(view_, 1);
  layout->addWidget(new NoticeBar(document.State()));
  setFocusProxy(view_);

  ApplySettings();
  SetViewerPages();
  ConnectViews();
  connect(&settings_, &SettingsStore::Changed, this, &TViewerForm::ApplySettings);
  connect(&document_, &TDocItem::ContentChanged, this, [this](const DocumentChange& change) {
    // A change of the pages' content alone, or its undo, leaves every page's size as it was.
    if (change.everything && !change.content_only) SetViewerPages();
    // Painted at once, the views ask the workers for the pages that they show now, so that they draw them while what
    // follows the change on this thread (the editor reading the page again) runs. The thumbnails' requests wait
    // behind the page's own: a thumbnail left until then would be the last picture of the change to come.
    view_->viewport()->repaint();
    thumbnails_->viewport()->repaint();
  });
  connect(&document_, &TDocItem::RenderingChanged, this, [this](const RenderChoice& before) {
    // Another page box gives the pages other shapes; the remaining choices alter just what is
    // drawn, for which a repaint is enough.
    if (before.box != document_.Rendering().box) SetViewerPages();
    Repaint();
  });
}

void TViewerForm::ConnectViews() {
  connect(view_, &PageView::PageChanged, this, [this](int page) {
    thumbnails_->SetPage(page);
    document_.SetCurrentPage(page);
  });
  connect(view_, &PageView::ViewChanged, this, [this] { document_.SetView(view_->CurrentView()); });
  connect(thumbnails_.get(), &ThumbnailsView::PageChosen, view_, &PageView::SetPage);
  connect(&document_, &TDocItem::CurrentPageChanged, this, [this](int page) {
    // The comparison ends the round trip: a page that the view itself reported is the one it
    // already shows, and needs no second SetPage.
    if (page != view_->Page()) view_->SetPage(page);
  });
}

// Reads the page shapes again and hands them to both views. When the document gives no engine the
// list stays empty, and both views are left without pages.
void TViewerForm::SetViewerPages() {
  const EngineScope engine(document_);
  std::vector<PageShape> shapes =
      engine ? ReadPageShapes(*engine, document_.Rendering().box) : std::vector<PageShape>();
  // Has to be worked out before SetPages replaces the old count.
  const bool count_changed = std::ssize(shapes) != view_->PageCount();
  // The highlight and the mark were set for the old pages, whose sizes or numbers may no longer
  // hold.
  view_->ClearHighlight();
  view_->SetMarked(std::nullopt);
  // The thumbnails get their copy first, since the next call moves the list away.
  thumbnails_->SetPages(shapes);
  view_->SetPages(std::move(shapes));
  // Keeps the number of columns and derives the table anew from the new page count. With the count
  // unchanged, the present table stays.
  if (count_changed) view_->SetTableLayout(TableSize::WithColumns(view_->Layout().columns, view_->PageCount()));
}

void TViewerForm::ApplySettings() {
  const ViewerSettings& viewer = settings_->viewer;
  ViewerLook look{
      {viewer.margins_h, viewer.margins_v}, viewer.pages_border, viewer.highlight_brush, viewer.highlight_border, true};
  view_->SetLook(look);
  view_->SetZoomStep(viewer.zoom_step);
  // The thumbnails share the borders and the highlight of the pages, and differ in their margins
  // alone.
  look.margins = kThumbnailMargins;
  thumbnails_->SetLook(look);
  // A settings change that leaves the table as it was does not lay the thumbnails out again.
  if (const TableSize table{viewer.thumbs_cols, viewer.thumbs_rows};
      table != TableSize{thumbnails_->Layout().columns, thumbnails_->Layout().rows}) {
    thumbnails_->SetTableLayout(table);
  }
}

void TViewerForm::Repaint() {
  view_->viewport()->update();
  thumbnails_->viewport()->update();
}

// The layout hint comes first and the open action second, so the action's zoom replaces the
// hint's. With kTwoPageLeft and an action of type kFitH, the view gets two columns and kFitPage,
// and then ends at kFitWidth.
void TViewerForm::ApplyInitialView(const InitialViewSummary& initial) {
  using enum PageLayoutHint;
  const PageLayoutHint hint = initial.page_layout;
  // The range relies on the order of the enumerators: those from kTwoColumnLeft to kTwoPageRight
  // have to stay together and stand for two columns.
  if (hint >= kTwoColumnLeft && hint <= kTwoPageRight)
    view_->SetTableLayout(TableSize::WithColumns(2, view_->PageCount()));
  if (hint == kSinglePage || hint == kTwoPageLeft || hint == kTwoPageRight) view_->SetZoomMode(TZoomMode::kFitPage);
  // An action without a page changes nothing, and what the hint has set stays.
  if (!initial.open_action || initial.open_action->page == 0) return;
  // Mode and value are set in one change of the layout, ahead of the page, so that the page is
  // chosen with the final zoom.
  view_->ChangeLayout([&](ViewLayout& layout) {
    layout.zoom_mode = ZoomModeOf(initial.open_action->type);
    layout.zoom_value = RoundNearest(initial.open_action->zoom);
  });
  view_->SetPage(initial.open_action->page);
}

}  // namespace veldomark::app
