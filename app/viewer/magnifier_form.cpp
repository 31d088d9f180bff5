/*
 * Follows the pointer over pages and thumbnails and shows the page under it enlarged in a floating
 * tool window. The form gets hovers from the views announced through Created, hands the page's
 * shape to a view with a single item, then sets the zoom and centres on the point. That view draws
 * from the tile cache of the document views and repaints when a tile it lacked is ready. It is
 * emptied when the pointer leaves, the content changes or another view becomes active.
 */
#include "app/viewer/magnifier_form.h"

#include <QSlider>
#include <QVBoxLayout>

#include "app/ui/widgets/parts.h"

namespace veldomark::app {

/// One page of the active document, as its only item.
class MagnifierView : public TEMFpViewer {
 public:
  explicit MagnifierView(DocumentViews& views) : views_(views) {
    SetLook({.margins = {0, 0}, .scroll_bars = false});
    // Ready names a document and a page, and only a tile of the page shown here is worth a
    // repaint.
    connect(&views.PageTiles(), &TileCache::Ready, this, [this](DocumentId document, int page) {
      const PageView* source = views_.Active();
      if (source && source->Document().Id() == document && page == page_) viewport()->update();
    });
    connect(this, &TEMFpViewer::ViewChanged, this, [this] { views_.PageTiles().Withdraw(this); });
  }

  void ShowPage(int page, const PageShape& shape) {
    // Two pages may share one shape, so a new number needs its own repaint.
    if (std::exchange(page_, page) != page) viewport()->update();
    SetPages({shape});
  }
  void Clear() { SetPages({}); }

 protected:
  void PaintItem(QPainter& painter, const PageImage& item, const QRect& area) override {
    const PageView* source = views_.Active();
    if (!source) return;
    PageImage image = item;
    // The view knows only its single item, so the number of the real page, counted from 1, has to
    // replace the item's before tiles are asked for.
    image.page = page_;
    views_.PageTiles().Prepare(source->Document(), image, area, RenderPriority::kCurrentPage, this);
    views_.PageTiles().Draw(painter, source->Document().Id(), image, area);
  }

 private:
  DocumentViews& views_;
  int page_ = 0;
};

TMagnifierForm::TMagnifierForm(const ViewerParts& parts)
    : QWidget(&parts.views, Qt::Tool), parts_(parts), view_(new MagnifierView(parts.views)) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  OnRetranslate(this, [this] { setWindowTitle(Tr("Loupe")); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins({});
  layout->setSpacing(0);
  layout->addWidget(view_, 1);
  layout->addWidget(MakeTools());
  resize(380, 300);

  connect(&parts.views, &DocumentViews::Created, this, [this](PageView& view, ThumbnailsView& thumbnails) {
    connect(&view, &PageView::ItemMouseMove, this,
            [this](const PagePointer& pointer) { UpdateMagnifierView(pointer.index, pointer.point); });
    connect(&thumbnails, &ThumbnailsView::ItemHovered, this, &TMagnifierForm::UpdateMagnifierView);
    connect(&view, &PageView::ItemMouseLeave, view_, &MagnifierView::Clear);
    connect(&thumbnails, &ThumbnailsView::ItemMouseLeave, view_, &MagnifierView::Clear);
  });
  connect(&parts.workspace.documents, &TDocsList::ContentChanged, view_, &MagnifierView::Clear);
  connect(&parts.views, &DocumentViews::ActiveChanged, this, [this] {
    view_->Clear();
    if (!parts_.views.Active()) hide();
  });
}

QWidget* TMagnifierForm::MakeTools() {
  // The slider's 50 to 255 is divided by 255, which keeps the opacity between about 0.2 and 1.
  constexpr int kOpaque = 255;
  const auto slider = [this](Msg hint, int lowest, int highest, int value, auto apply) {
    auto* track = new QSlider(Qt::Horizontal);
    SetHint(track, hint);
    track->setRange(lowest, highest);
    track->setValue(value);
    connect(track, &QSlider::valueChanged, this, apply);
    return track;
  };
  QWidget* tools =
      MakeRow({MakeIconView(Icon("magnifier"), 16),
               slider(Msg("Facteur d'agrandissement"), 1, 50, factor_, [this](int value) { factor_ = value; }),
               MakeIconView(Icon("transparency"), 16),
               slider(Msg("Transparence de la loupe"), 50, kOpaque, kOpaque,
                      [this](int value) { setWindowOpacity(value / double{kOpaque}); })},
              8);
  tools->setContentsMargins(8, 6, 8, 6);
  return tools;
}

void TMagnifierForm::Toggle() {
  // Moving a widget sets WA_Moved, so this placing happens once and the loupe later reappears
  // where it was left. With views 1000 wide and a loupe 380 wide, it starts 580 from their left
  // edge.
  if (!testAttribute(Qt::WA_Moved)) move(parts_.views.mapToGlobal(QPoint(parts_.views.width() - width() - 40, 40)));
  setVisible(!isVisible());
}

void TMagnifierForm::UpdateMagnifierView(int index, TPointEx point) {
  const PageView* source = parts_.views.Active();
  if (!isVisible() || !source || index >= source->PageCount()) return;
  view_->ShowPage(index + 1, source->Pages()[index]);
  // A page at zoom 1.5 with factor 2 is shown at 3, unless that exceeds the largest zoom. A factor
  // moved on the slider takes effect here, at the next hover.
  const ViewLayout wanted{.zoom_mode = TZoomMode::kCustom,
                          .zoom_value = std::min(source->Layout().zoom_value * factor_, kLargestZoom),
                          .orientation = source->Layout().orientation};
  if (view_->Layout() != wanted) view_->ChangeLayout([&](ViewLayout& layout) { layout = wanted; });
  // Has to follow the layout change, since the place of a page point in the image depends on zoom
  // and orientation.
  view_->CenterOn(view_->TransformOf(0).ToImage(point));
}

}  // namespace veldomark::app
