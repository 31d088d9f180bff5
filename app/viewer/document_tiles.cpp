/*
 * Shows documents as a row of tiles that can be dragged into order and taken out. Filling the row
 * makes a tile for each open document and asks the render workers for its picture, keeping the
 * ticket with the document's id. When a picture arrives, its ticket leads to the id and the id to
 * the tile, wherever that has moved meanwhile. Pictures are drawn here if the workers can't do it.
 * A delegate paints the number and the "X" over the tiles, and the mouse handler tests clicks
 * against the same rectangle as is painted.
 */
#include "app/viewer/document_tiles.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "app/model/workspace.h"
#include "app/viewer/document_views.h"
#include "app/viewer/page_rendering.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

constexpr QSize kPictureSize(120, 160);
/// The indicators' centres lie this far inside the tile's upper corners: the number on the left, the "X" on the right.
constexpr int kIndicatorOffset = 14;
// With centres 14 pixels in, a circle of this radius begins 5 pixels from the tile's edge.
constexpr int kIndicatorRadius = 9;

QRect IndicatorAt(QPoint centre) {
  return {centre - QPoint(kIndicatorRadius, kIndicatorRadius), QSize(2 * kIndicatorRadius, 2 * kIndicatorRadius)};
}

QRect NumberIndicator(const QRect& tile) {
  return IndicatorAt(tile.topLeft() + QPoint(kIndicatorOffset, kIndicatorOffset));
}

// Used for painting and for clicks alike, so the two can't drift apart.
QRect DeleteIndicatorOf(const QRect& tile) {
  return IndicatorAt(tile.topRight() + QPoint(-kIndicatorOffset, kIndicatorOffset));
}

// SelectPage gives back the page it selected, so anything but 1 means that the first page can't be
// had. The caller then gets no shape, as it does without an engine.
std::optional<PageShape> FirstPageShape(const TDocItem& document) {
  const EngineScope engine(document);
  if (!engine || engine->SelectPage(1) != 1) return std::nullopt;
  return ReadPageShape(*engine, document.Rendering().box);
}

/// Paints the number and the "X" over each tile.
class TileDelegate : public QStyledItemDelegate {
 public:
  explicit TileDelegate(DocumentTiles& tiles) : QStyledItemDelegate(&tiles), tiles_(tiles) {}

  // The base class goes first, or its picture would cover the indicators. Save and restore keep
  // the pen, brush and antialiasing from reaching whatever is painted next.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QPalette& palette = option.palette;
    const auto badge = [&](const QRect& where, const QString& text, const QColor& fill) {
      painter->setPen(Qt::NoPen);
      painter->setBrush(fill);
      painter->drawEllipse(where);
      painter->setPen(palette.color(QPalette::HighlightedText));
      painter->drawText(where, Qt::AlignCenter, text);
    };
    // The number comes from the row at the time of painting and is stored nowhere, so a change of
    // order needs just a repaint.
    if (tiles_.ShowsNumbers())
      badge(NumberIndicator(option.rect), QString::number(index.row() + 1), palette.color(QPalette::Highlight));
    badge(DeleteIndicatorOf(option.rect), QStringLiteral("X"), palette.color(QPalette::Dark));
    painter->restore();
  }

 private:
  DocumentTiles& tiles_;
};

}  // namespace

DocumentTiles::DocumentTiles(Workspace& workspace, DocumentViews& views, bool show_numbers, QWidget* parent)
    : QListWidget(parent), workspace_(workspace), views_(views), show_numbers_(show_numbers) {
  setViewMode(QListView::IconMode);
  setFlow(QListView::LeftToRight);
  setWrapping(false);
  setMovement(QListView::Snap);
  setDragDropMode(QAbstractItemView::InternalMove);
  setDefaultDropAction(Qt::MoveAction);
  setIconSize(kPictureSize);
  setItemDelegate(new TileDelegate(*this));
  // The numbers follow the tiles as they move.
  connect(model(), &QAbstractItemModel::rowsMoved, viewport(), qOverload<>(&QWidget::update));
  // Queued, so Receive runs from this widget's event loop and not inside the signal. A picture
  // finished very early is therefore handled after FillDocTiles has noted its ticket.
  connect(&views_.Workers(), &RenderWorkers::Rendered, this, &DocumentTiles::Receive, Qt::QueuedConnection);
}

// The workers belong to the views and not to this widget, so its open requests are taken back.
DocumentTiles::~DocumentTiles() { WithdrawAll(); }

void DocumentTiles::FillDocTiles(const DocumentIds& documents) {
  // Forgetting the old tickets first means that a late picture from the previous filling finds no
  // entry and is ignored.
  WithdrawAll();
  clear();
  const DocumentIds open = workspace_.documents.Ids();
  for (const DocumentId id : documents) {
    const TDocItem* document = workspace_.documents.Find(id);
    if (!document) continue;
    auto* tile = new QListWidgetItem(document->Title());
    tile->setToolTip(document->Title());
    tile->setData(kDocumentRole, static_cast<qlonglong>(id));
    // With open documents 7, 9 and 12, the tile of 9 gets the tag 1. The tag stays with the tile
    // when it is dragged.
    tile->setData(kTagRole, static_cast<int>(std::ranges::find(open, id) - open.begin()));
    addItem(tile);
    const std::optional<PageShape> shape = FirstPageShape(*document);
    if (!shape) continue;  // The tile stays without a picture.
    // Fits the page into 120 x 160: one of 612 x 792 points becomes 120 x 155. A very thin page,
    // such as 10 x 8000, would round to a width of 0 and is kept at 1.
    const QSize size = shape->TurnedSize().scaled(kPictureSize, Qt::KeepAspectRatio).toSize().expandedTo({1, 1});
    const PageImage image{.page = 1, .shape = *shape, .size = size};
    // Without a source for the workers, the picture is drawn at once, before the next tile is
    // made.
    if (auto source = views_.Workers().SourceOf(*document)) {
      const quint64 ticket = views_.Workers().Submit({.document = id,
                                                      .source = std::move(source),
                                                      .choice = document->Rendering(),
                                                      .image = image,
                                                      .area = QRect({}, size),
                                                      .priority = RenderPriority::kVisible});
      pending_[ticket] = id;
    } else {
      SetPicture(id, RenderPageArea(*document, image, QRect({}, size)));
    }
  }
}

// Reads the rows as they stand now, so the result reflects dragging and removal.
DocumentIds DocumentTiles::Documents() const {
  DocumentIds ids;
  for (int row = 0; row < count(); ++row)
    ids.push_back(static_cast<DocumentId>(item(row)->data(kDocumentRole).toLongLong()));
  return ids;
}

QRect DocumentTiles::DeleteIndicator(int row) const { return DeleteIndicatorOf(visualItemRect(item(row))); }

// The signal reaches this widget for tickets that others submitted too, hence the lookup. An entry
// is erased before its picture is used, as a ticket is answered once.
void DocumentTiles::Receive(quint64 ticket, const QImage& picture) {
  const auto found = pending_.find(ticket);
  if (found == pending_.end()) return;  // Another's.
  const DocumentId id = found->second;
  pending_.erase(found);
  if (!picture.isNull()) return SetPicture(id, picture);
  // A worker could not load the document: the window's engine draws it.
  const TDocItem* document = workspace_.documents.Find(id);
  // The document may have been closed since the request; then the tile keeps no picture.
  if (const std::optional<PageShape> shape = document ? FirstPageShape(*document) : std::nullopt)
    SetPicture(id, RenderPagePicture(*document, 1, *shape, kPictureSize));
}

// Searches by id because rows shift while a picture is being drawn. If the tile has been taken
// out, nothing matches; if the document has two tiles, both get the picture.
void DocumentTiles::SetPicture(DocumentId document, const QImage& picture) {
  for (int row = 0; row < count(); ++row) {
    if (item(row)->data(kDocumentRole).toLongLong() == static_cast<qlonglong>(document))
      item(row)->setIcon(QIcon(QPixmap::fromImage(picture)));
  }
}

void DocumentTiles::Remove(int row) {
  // With a least count of 2, the third tile can go but the second can't.
  if (count() <= least_count_ || row < 0 || row >= count()) return;
  // takeItem hands the item over to the caller, which has to delete it.
  delete takeItem(row);
  viewport()->update();  // The numbers of those after it.
}

void DocumentTiles::WithdrawAll() {
  for (const auto& [ticket, document] : pending_) views_.Workers().Withdraw(ticket);
  pending_.clear();
}

void DocumentTiles::mousePressEvent(QMouseEvent* event) {
  for (int row = 0; row < count(); ++row) {
    // A press on the "X" ends here and doesn't reach the base class, so it neither selects the
    // tile nor starts a drag. That holds even if Remove refuses. Returning at once also matters
    // because the rows have shifted.
    if (event->button() == Qt::LeftButton && DeleteIndicator(row).contains(event->position().toPoint())) {
      Remove(row);
      return event->accept();
    }
  }
  QListWidget::mousePressEvent(event);
}

void DocumentTiles::keyPressEvent(QKeyEvent* event) {
  // The check for a current item leaves the key to the base class when there is nothing to remove.
  if (event->matches(QKeySequence::Delete) && currentItem()) {
    Remove(currentRow());
    return event->accept();
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace veldomark::app
