/*
 * Shows the pages of a document as a grid of cards. ShowDocument refills the model and brings back
 * the stored selection; Relayout derives the size of a cell from the viewport and the wished
 * columns and rows. Painting a card asks for its picture; one that is not there is queued, and a
 * timer renders the queue one by one and repaints the card. Later changes of the selection are
 * written to the document's state. A drop does not move rows: it hands the pages to drop_pages.
 */
#include "app/tools/manager/page_cards.h"

#include <QAbstractListModel>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <cmath>

#include "app/model/documents/doc_item.h"
#include "app/ui/icons.h"
#include "app/ui/theme.h"
#include "app/ui/widgets/parts.h"
#include "app/viewer/page_rendering.h"

namespace veldomark::app {
namespace {

constexpr auto kCardsMimeType = "application/x-veldomark-page-cards";
/// A few screenfuls of cards.
constexpr qint64 kPictureBytes = qint64{48} << 20;
constexpr int kSelectedBorder = 2;
constexpr int kMarkSize = 20;
constexpr int kRelayoutDelay = 300;

// The depth is in bits: 200 x 300 at 32 bits takes 240000 bytes. The first factor is widened so
// that the product is computed in 64 bits.
qint64 BytesOf(const QPixmap& picture) { return qint64{picture.width()} * picture.height() * picture.depth() / 8; }

}  // namespace

// Gives the width of a column and the height left for a picture. One pixel less per column keeps
// the columns together narrower than the area: 1000 in 5 columns gives 199 each. The height is
// what remains of a row after spacing, margins and caption, and Relayout adds the same parts
// again. A count of zero or too little room gives 0.
QSize CardsGeometry::Fit(QSize area, int columns, int rows) {
  const double spacing_factor = rows == 1 ? 2.0 : rows == 2 ? 1.5 : 1.25;
  const int column = columns > 0 ? area.width() / columns - 1 : 0;
  const int picture = rows > 0
                          ? static_cast<int>(std::nearbyint(static_cast<double>(area.height()) / rows -
                                                            kSpacing * spacing_factor - 2 * kMargin - kCaptionHeight))
                          : 0;
  return {std::max(column, 0), std::max(picture, 0)};
}

// Holds no more than the number of cards: row 0 is page 1. The pictures and the selection live in
// PageCards and its selection model.
class PageCards::Model : public QAbstractListModel {
 public:
  explicit Model(PageCards& cards) : cards_(cards) {}

  void Reset(int count) {
    beginResetModel();
    count_ = count;
    endResetModel();
  }
  // A flat list: a card has no children.
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : count_; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole) return QString::number(index.row() + 1);
    return {};
  }
  // The drop flag is set even for the empty space between cards; dragMoveEvent refuses the drop
  // there.
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
  }
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
  QStringList mimeTypes() const override { return {kCardsMimeType}; }
  // Carries the whole selection as text, whichever indexes the view passes, and dropEvent parses
  // it back. The caller takes ownership of the data.
  QMimeData* mimeData(const QModelIndexList&) const override {
    auto* data = new QMimeData;
    data->setData(kCardsMimeType, PageSelection::Of(cards_.SelectedPages()).Text().toUtf8());
    return data;
  }

 private:
  PageCards& cards_;
  int count_ = 0;
};

class PageCards::Delegate : public QStyledItemDelegate {
 public:
  explicit Delegate(PageCards& cards) : QStyledItemDelegate(&cards), cards_(cards) {}

  // Paints from back to front: card, caption, sheet, clipboard mark, then the frames for selection
  // and focus.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Each card gives up half of the spacing on every side, so that two neighbours stand a full
    // spacing apart.
    const QRect card = option.rect.adjusted(CardsGeometry::kSpacing / 2, CardsGeometry::kSpacing / 2,
                                            -CardsGeometry::kSpacing / 2, -CardsGeometry::kSpacing / 2);
    const QPalette& palette = option.palette;
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(card, palette.color(selected ? QPalette::Highlight : QPalette::Window));
    // QRect::bottom() is the last row inside the rectangle, hence the 1. The caption then begins
    // directly below the room for the picture.
    const QRect caption(card.left(), card.bottom() - CardsGeometry::kCaptionHeight - CardsGeometry::kMargin + 1,
                        card.width(), CardsGeometry::kCaptionHeight);
    painter->setPen(palette.color(selected ? QPalette::Link : QPalette::WindowText));
    painter->drawText(caption, Qt::AlignCenter, index.data().toString());

    const QRect room = card.adjusted(CardsGeometry::kMargin, CardsGeometry::kMargin, -CardsGeometry::kMargin,
                                     -CardsGeometry::kMargin - CardsGeometry::kCaptionHeight);
    // The sheet takes its shape from the page and not from the picture, so the card does not jump
    // when the picture arrives.
    const QSize shape = cards_.PictureSizeOf(index.row(), room.size());
    const QRect sheet(room.left() + (room.width() - shape.width()) / 2,
                      room.top() + (room.height() - shape.height()) / 2, shape.width(), shape.height());
    // Asking for a missing picture also queues it; until it is rendered the sheet stays white. A
    // picture from an earlier grid size is stretched to the sheet until the relayout timer drops
    // it.
    if (const QPixmap* picture = cards_.Picture(index.row())) {
      painter->drawPixmap(sheet, *picture);
    } else {
      painter->fillRect(sheet, Qt::white);
    }
    painter->setPen(palette.color(kBorderRole));
    painter->drawRect(sheet.adjusted(0, 0, -1, -1));

    // The binary search needs the clipboard's pages in ascending order. The document is compared
    // too, since another one has the same page numbers.
    if (std::ranges::binary_search(cards_.clipboard_.pages, index.row() + 1) && cards_.document_ &&
        cards_.clipboard_.document == cards_.document_->Id()) {
      const QIcon mark = LoadIcon(Icon(cards_.clipboard_.move ? "cut" : "copy"));
      mark.paint(painter, QRect(card.topLeft() + QPoint(3, 3), QSize(kMarkSize, kMarkSize)));
    }
    if (selected) {
      painter->setPen(QPen(palette.color(QPalette::Link), kSelectedBorder));
      painter->setBrush(Qt::NoBrush);
      painter->drawRect(card.adjusted(1, 1, -1, -1));
    }
    if (option.state & QStyle::State_HasFocus) {
      painter->setPen(QPen(palette.color(QPalette::Link), 1, Qt::DotLine));
      painter->drawRect(card.adjusted(4, 4, -4, -4));
    }
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return cards_.gridSize(); }

 private:
  PageCards& cards_;
};

PageCards::PageCards(const PageClipboard& clipboard) : clipboard_(clipboard), model_(new Model(*this)) {
  setModel(model_);
  setItemDelegate(new Delegate(*this));
  setViewMode(QListView::IconMode);
  setMovement(QListView::Static);  // Cards stay in page order: a drop changes the document, and they follow.
  setResizeMode(QListView::Adjust);
  setUniformItemSizes(true);
  // Long documents are laid out 500 cards at a time, so that the window stays responsive.
  setLayoutMode(QListView::Batched);
  setBatchSize(500);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setDragEnabled(true);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setDropIndicatorShown(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::MoveAction);
  setFrameShape(QFrame::NoFrame);
  FillWith(viewport(), kCanvasRole);

  render_timer_.setSingleShot(true);
  connect(&render_timer_, &QTimer::timeout, this, &PageCards::RenderNext);
  // Each change of the cell size starts this timer afresh, so a window being resized drops its
  // pictures once, after the size has been still for the delay.
  relayout_timer_.setSingleShot(true);
  relayout_timer_.setInterval(kRelayoutDelay);
  // Pictures are rendered again at the size that the grid has settled on.
  connect(&relayout_timer_, &QTimer::timeout, this, [this] {
    ForgetPictures();
    viewport()->update();
  });
  // Connected after setModel, which gives the view a new selection model.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!restoring_) StoreSelection();
  });
}

PageCards::~PageCards() = default;

int PageCards::CardCount() const { return model_->rowCount({}); }

void PageCards::ShowDocument(TDocItem* document, std::vector<PageShape> shapes) {
  const bool same = document == document_;
  // Read before the reset, which loses the scroll position.
  const int top = verticalScrollBar()->value();
  document_ = document;
  shapes_ = std::move(shapes);
  ForgetPictures();
  // While this is set, the selection changes made here are neither written back to the document
  // nor announced.
  restoring_ = true;
  model_->Reset(document ? std::ssize(shapes_) : 0);
  const TIntegerList selected = document ? document->State().selected_pages.Pages(CardCount()) : TIntegerList();
  SelectPages(selected, false);
  if (!selected.empty()) {
    // NoUpdate moves the current card without touching the selection just restored.
    selectionModel()->setCurrentIndex(model_->index(selected.front() - 1), QItemSelectionModel::NoUpdate);
  }
  restoring_ = false;
  Relayout();
  // The same document keeps its scroll position. The first selected card comes after that and has
  // the last word: scrollTo moves the view if the card is out of sight.
  if (same) verticalScrollBar()->setValue(top);
  if (!selected.empty()) scrollTo(model_->index(selected.front() - 1));
}

void PageCards::SetGrid(int columns, int rows) {
  columns_ = std::max(columns, 1);
  rows_ = std::max(rows, 1);
  Relayout();
}

void PageCards::Relayout() {
  // The viewport may not have its new size yet while the list itself is resized.
  // The list keeps room for its scroll bar whether it shows or not.
  QSize area = maximumViewportSize();
  area.rwidth() -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
  const QSize fit = CardsGeometry::Fit(area, columns_, rows_);
  // A dimension that Fit cannot give keeps its present size, or this starting size when no grid
  // has been set yet.
  QSize grid = gridSize().isValid() ? gridSize() : QSize(185, 250);
  if (fit.width() > 0) grid.setWidth(std::max(fit.width(), CardsGeometry::kMinimumColumn));
  if (fit.height() > 0) {
    // These factors must equal those in CardsGeometry::Fit, or the rows would no longer fill the
    // height they were computed from.
    const double spacing_factor = rows_ == 1 ? 2.0 : rows_ == 2 ? 1.5 : 1.25;
    grid.setHeight(fit.height() + 2 * CardsGeometry::kMargin + CardsGeometry::kCaptionHeight +
                   static_cast<int>(CardsGeometry::kSpacing * spacing_factor));
  }
  // An unchanged cell size keeps the rendered pictures.
  if (grid != gridSize()) {
    setGridSize(grid);
    relayout_timer_.start();
  }
  viewport()->update();
}

// Used for painting and for rendering alike, so that a picture has the shape of its sheet. A page
// of 600 x 800 in a room of 200 x 200 gives 150 x 200.
QSize PageCards::PictureSizeOf(int index, QSize room) const {
  if (index < 0 || index >= std::ssize(shapes_) || room.isEmpty()) return room.expandedTo({1, 1});
  return shapes_[index].TurnedSize().scaled(room, Qt::KeepAspectRatio).toSize().expandedTo({1, 1});
}

// The pages go to the selection model in one call, so that the selection is stored once and not
// page by page. Numbers outside the document are skipped; an empty list without `add` clears the
// selection.
void PageCards::SelectPages(const TIntegerList& pages, bool add) {
  QItemSelection selection;
  for (const int page : pages) {
    if (page < 1 || page > CardCount()) continue;
    const QModelIndex index = model_->index(page - 1);
    selection.select(index, index);
  }
  selectionModel()->select(selection, add ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
  AlignCurrentCard();
}

// Keeps the current card within the selection, because ReferencePage prefers it. With pages 3, 5
// and 8 selected and 6 current, page 3 becomes current. An empty selection leaves the current card
// alone.
void PageCards::AlignCurrentCard() {
  const QModelIndex current = currentIndex();
  const TIntegerList selected = SelectedPages();
  if (!selected.empty() && !(current.isValid() && selectionModel()->isSelected(current)))
    selectionModel()->setCurrentIndex(model_->index(selected.front() - 1), QItemSelectionModel::NoUpdate);
}

void PageCards::InvertSelection() {
  // Without cards there is no first and last index to span.
  if (CardCount() == 0) return;
  selectionModel()->select(QItemSelection(model_->index(0), model_->index(CardCount() - 1)),
                           QItemSelectionModel::Toggle);
  AlignCurrentCard();
}

TIntegerList PageCards::SelectedPages() const {
  TIntegerList pages;
  for (const QModelIndex& index : selectionModel()->selectedIndexes()) pages.push_back(index.row() + 1);
  // The selection model lists its indexes in no set order; callers rely on ascending pages, as
  // when they take the first.
  std::ranges::sort(pages);
  return pages;
}

// The current card counts only when it is selected; otherwise the first selected page is taken,
// and 0 means that there is none.
int PageCards::ReferencePage() const {
  const QModelIndex current = currentIndex();
  if (current.isValid() && selectionModel()->isSelected(current)) return current.row() + 1;
  const TIntegerList selected = SelectedPages();
  return selected.empty() ? 0 : selected.front();
}

void PageCards::StoreSelection() {
  if (!document_) return;
  const PageSelection selection = PageSelection::Of(SelectedPages());
  document_->ChangeState([&](DocumentState& state) { state.selected_pages = selection; });
  emit SelectionStored();
}

// Returns the picture or queues it and returns null. A hit moves to the end of recent_, which
// keeps the least recently used picture in front; splice leaves the iterators stored in pictures_
// valid. The pointer is for immediate use, since RenderNext and ForgetPictures may delete the
// picture.
const QPixmap* PageCards::Picture(int index) const {
  const auto found = pictures_.find(index);
  if (found != pictures_.end()) {
    recent_.splice(recent_.end(), recent_, found->second.second);
    return &found->second.first;
  }
  if (std::ranges::find(wanted_, index) == wanted_.end()) wanted_.push_back(index);
  if (!render_timer_.isActive()) const_cast<QTimer&>(render_timer_).start(0);
  return nullptr;
}

// Renders at most one picture per timer event, so that input and painting get their turn in
// between. Cards out of sight leave the queue unrendered; painting them later queues them again.
void PageCards::RenderNext() {
  const QRect sight = viewport()->rect();
  while (!wanted_.empty()) {
    const int index = wanted_.front();
    wanted_.erase(wanted_.begin());
    const QModelIndex item = model_->index(index);
    const QRect place = visualRect(item);
    if (!document_ || !item.isValid() || !place.intersects(sight)) continue;  // Scrolled away meanwhile.
    // This must stay the room that Delegate::paint works out, or the picture would be scaled when
    // drawn.
    const QSize room(
        place.width() - CardsGeometry::kSpacing - 2 * CardsGeometry::kMargin,
        place.height() - CardsGeometry::kSpacing - 2 * CardsGeometry::kMargin - CardsGeometry::kCaptionHeight);
    // Rendered in device pixels: 150 x 200 at a ratio of 2 becomes 300 x 400.
    const QSize size = PictureSizeOf(index, room) * devicePixelRatioF();
    QPixmap picture = QPixmap::fromImage(RenderPagePicture(*document_, index + 1, shapes_[index], size));
    picture.setDevicePixelRatio(devicePixelRatioF());
    picture_bytes_ += BytesOf(picture);
    recent_.push_back(index);
    pictures_[index] = {std::move(picture), std::prev(recent_.end())};
    // The least recently used pictures go first. The newest one stays even when it exceeds the
    // limit alone.
    while (picture_bytes_ > kPictureBytes && recent_.size() > 1) {
      const auto oldest = pictures_.find(recent_.front());
      picture_bytes_ -= BytesOf(oldest->second.first);
      pictures_.erase(oldest);
      recent_.pop_front();
    }
    viewport()->update(place);
    break;
  }
  if (!wanted_.empty()) render_timer_.start(0);
}

// The four are emptied together: pictures_ holds iterators into recent_, and the byte count
// belongs to both. The next paint queues the visible cards again.
void PageCards::ForgetPictures() {
  picture_bytes_ = 0;
  pictures_.clear();
  recent_.clear();
  wanted_.clear();
}

void PageCards::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  Relayout();
}

void PageCards::wheelEvent(QWheelEvent* event) {
  // One row of cards for each step of the wheel.
  const int steps = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
  QScrollBar* bar = verticalScrollBar();
  // A delta of 240 makes two rows, and one of 40, less than a full step, still makes one. A
  // positive delta scrolls up, hence the minus.
  bar->setValue(bar->value() - (steps == 0 ? (event->angleDelta().y() > 0 ? 1 : -1) : steps) * gridSize().height());
  event->accept();
}

void PageCards::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  // The current card follows the clicks on selected cards; one that the click deselected gives way to the first.
  AlignCurrentCard();
}

void PageCards::dragEnterEvent(QDragEnterEvent* event) {
  // Accepts only drags that began in this list; another one's page numbers would mean other pages.
  if (event->source() == this && event->mimeData()->hasFormat(kCardsMimeType)) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void PageCards::dragMoveEvent(QDragMoveEvent* event) {
  // The base class runs first for its scrolling and drop indicator; its verdict is then replaced
  // by the one below. Without a can_drop function, a drop on a card is allowed.
  QListView::dragMoveEvent(event);
  const bool allowed =
      event->source() == this && indexAt(event->position().toPoint()).isValid() && (!can_drop || can_drop());
  if (allowed) {
    event->setDropAction(Qt::MoveAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void PageCards::dropEvent(QDropEvent* event) {
  const QModelIndex onto = indexAt(event->position().toPoint());
  const TIntegerList pages =
      PageSelection::FromText(QString::fromUtf8(event->mimeData()->data(kCardsMimeType))).Pages(CardCount());
  // The rows are not the view's to move: the document changes, and the cards follow it.
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
  // The base class is not called, so the dragging state is ended here.
  setState(NoState);
  viewport()->update();
  if (onto.isValid() && !pages.empty() && drop_pages) {
    const int page = onto.row() + 1;
    // The document changes only after the drop event has returned, because the change may reset
    // the cards while the drag is still being handled. The timer is bound to this object and does
    // not fire once it is gone.
    QTimer::singleShot(0, this, [this, pages, page] { drop_pages(pages, page); });
  }
}

void PageCards::contextMenuEvent(QContextMenuEvent* event) { emit ContextMenuRequested(event->globalPos()); }

}  // namespace veldomark::app
