/*
 * Paints a vector of DetailRow and turns mouse and key events into row signals. The model holds
 * the rows, the delegate reads them through DetailList::Rows(), and ZoneAt() tests clicks against
 * the same rectangles that the delegate paints into. Single clicks act on release, double clicks
 * on the second press, keys on the current row. The list never changes a check state itself: it
 * emits the wanted state and shows it once SetRows() delivers new rows.
 */
#include "app/ui/widgets/detail_list.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "app/ui/flat_style.h"
#include "app/ui/hints.h"
#include "app/ui/theme.h"
#include "app/ui/widgets/parts.h"

namespace veldomark::app {

// Stands outside the unnamed namespace because the header declares it for `model_`.
class DetailModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  const std::vector<DetailRow>& Rows() const { return rows_; }
  // A full reset makes the view forget its current row, which DetailList::SetRows() therefore
  // restores.
  void SetRows(std::vector<DetailRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }

  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : std::ssize(rows_); }
  // Without flags, headers and disabled rows are skipped by the arrow keys and refused as the
  // current item.
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid() || rows_[index.row()].header) return Qt::NoItemFlags;
    return rows_[index.row()].enabled ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    const DetailRow& row = rows_[index.row()];
    if (role == Qt::DisplayRole) return row.caption;
    if (role == Qt::AccessibleDescriptionRole) return row.detail;
    // Trimming removes the line break left over when the caption or the detail is empty.
    if (role == Qt::ToolTipRole && !row.header) return PlainHint((row.caption + '\n' + row.detail).trimmed());
    return {};
  }

 private:
  std::vector<DetailRow> rows_;
};

namespace {

constexpr int kMargin = 10;
constexpr int kButtonSize = 30;
constexpr int kSmallIcon = 16;

// Centres the square vertically: size 16 in a row 34 high starts 9 below the row's top.
QRect SquareIn(const QRect& row, int left, int size) {
  return {left, row.top() + (row.height() - size) / 2, size, size};
}
QRect CheckRect(const QRect& row) { return SquareIn(row, row.left() + kMargin, kSmallIcon); }
// QRect::right() is the last pixel inside: in a row from 0 to 199 the button covers 166 to 195.
QRect ButtonRect(const QRect& row) { return SquareIn(row, row.right() - kButtonSize - 3, kButtonSize); }

class DetailDelegate : public QStyledItemDelegate {
 public:
  explicit DetailDelegate(DetailList& list) : QStyledItemDelegate(&list), list_(list) {}

  // The view widens rows to its viewport, so the width can be 0. The 12 added are the 6 above and
  // below the text in PaintRow(). With a font height of 16 and icons of 22, a row is 34 high
  // without a detail and 44 with one.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int lines = list_.Rows()[index.row()].detail.isEmpty() ? 1 : 2;
    return {0, std::max(lines * option.fontMetrics.height(), list_.iconSize().height()) + 12};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const DetailRow& row = list_.Rows()[index.row()];
    painter->save();
    row.header ? PaintHeader(*painter, option, row) : PaintRow(*painter, option, row);
    painter->restore();
  }

 private:
  static void PaintHeader(QPainter& painter, const QStyleOptionViewItem& option, const DetailRow& row) {
    const QRect text = option.rect.adjusted(kMargin, 4, -kMargin, -2);
    painter.setFont(ScaledFont(option.font, 1, true));
    painter.setPen(Theme::Colors().blue);
    painter.drawText(text, Qt::AlignVCenter, row.caption);
    painter.fillRect(text.left(), text.bottom(), text.width(), 1, Theme::Colors().border);
  }

  // `text` starts as the row inside its margins and shrinks as each part takes its place, so the
  // order of the blocks is the order on screen. In a row starting at 0 the check box covers 10 to
  // 25, a 22 pixel icon then covers 35 to 56, and the text begins at 66.
  void PaintRow(QPainter& painter, const QStyleOptionViewItem& option, const DetailRow& row) const {
    const ThemeColors& colors = Theme::Colors();
    const bool selected = option.state & QStyle::State_Selected, hovered = option.state & QStyle::State_MouseOver;
    if (selected || hovered)
      DrawSurface(painter, option.rect.adjusted(3, 1, -3, -1), selected ? colors.selection : colors.hover);

    QRect text = option.rect.adjusted(kMargin, 6, -kMargin, -6);
    if (row.checked) {
      QStyleOption box;
      box.rect = CheckRect(option.rect);
      box.state = (row.enabled ? QStyle::State_Enabled : QStyle::State_None) |
                  (*row.checked ? QStyle::State_On : QStyle::State_Off);
      list_.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter);
      text.setLeft(box.rect.right() + kMargin);
    }
    if (!row.icon.isNull()) {
      const QRect icon = SquareIn(option.rect, text.left(), list_.iconSize().width());
      row.icon.paint(&painter, icon, Qt::AlignCenter, row.enabled ? QIcon::Normal : QIcon::Disabled);
      text.setLeft(icon.right() + kMargin);
    }
    // The small icon sits in the middle of the larger clickable square. Its disabled look on idle
    // rows is only visual; ZoneAt() does not depend on it.
    if (!row.button.isNull()) {
      const QRect button = ButtonRect(option.rect);
      row.button.paint(&painter, SquareIn(button, button.center().x() - kSmallIcon / 2, kSmallIcon), Qt::AlignCenter,
                       selected || hovered ? QIcon::Normal : QIcon::Disabled);
      text.setRight(button.left());
    }
    // Line breaks are collapsed so that the text stays on one line. The text is shortened with the
    // metrics of the painter's current font, so a font must be set before the call.
    const auto line = [&](const QString& content, const QColor& ink, Qt::Alignment alignment) {
      painter.setPen(ink);
      painter.drawText(text, alignment | Qt::TextSingleLine,
                       painter.fontMetrics().elidedText(content.simplified(), Qt::ElideRight, text.width()));
    };
    // A caption without a detail is centred; otherwise the two share the rectangle, one at the top
    // and one at the bottom.
    line(row.caption, row.enabled ? colors.text : colors.disabled_text,
         row.detail.isEmpty() ? Qt::AlignVCenter : Qt::AlignTop);
    painter.setFont(ScaledFont(option.font, 0.9));
    line(row.detail, colors.dim_text, Qt::AlignBottom);
  }

  DetailList& list_;
};

}  // namespace

DetailList::DetailList(QWidget* parent) : QListView(parent), model_(new DetailModel(this)) {
  setModel(model_);
  setItemDelegate(new DetailDelegate(*this));
  setIconSize({22, 22});
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Makes the scroll bar count pixels rather than rows, so SetRows() can restore the exact
  // position.
  setVerticalScrollMode(ScrollPerPixel);
  viewport()->setAttribute(Qt::WA_Hover);
  viewport()->setBackgroundRole(QPalette::Window);
}

// The layout is done at once so that the scroll bar has the range of the new rows before its value
// is set; the old range could cut the value off. The scroll position comes last because making a
// row current may scroll to it.
void DetailList::SetRows(std::vector<DetailRow> rows) {
  const int current = currentIndex().row(), position = verticalScrollBar()->value();
  model_->SetRows(std::move(rows));
  doItemsLayout();
  // If row 5 was current and three rows remain, row 2 becomes current; with no rows the result is
  // -1, which means no current row.
  if (current >= 0) SetCurrentRow(std::min<int>(current, std::ssize(Rows()) - 1));
  verticalScrollBar()->setValue(position);
}

const std::vector<DetailRow>& DetailList::Rows() const { return model_->Rows(); }

// Emits no RowChosen, which is left to clicks and keys.
void DetailList::SetCurrentRow(int row) { setCurrentIndex(model_->index(row)); }

// Takes viewport coordinates, as visualRect() does, so scrolling is accounted for. The check zone
// is wider than the box: for a box from 10 to 25 it runs from the row's left edge to 30.
DetailList::Zone DetailList::ZoneAt(QPoint position) const {
  const QModelIndex index = indexAt(position);
  if (!index.isValid() || Rows()[index.row()].header || !Rows()[index.row()].enabled) return Zone::kNone;
  const DetailRow& row = Rows()[index.row()];
  if (!row.button.isNull() && ButtonRect(visualRect(index)).contains(position)) return Zone::kButton;
  if (row.checked && position.x() <= CheckRect(visualRect(index)).right() + kMargin / 2) return Zone::kCheck;
  return Zone::kBody;
}

void DetailList::mousePressEvent(QMouseEvent* event) {
  // A double click whose release went elsewhere must not swallow the next click.
  after_double_click_ = false;
  QListView::mousePressEvent(event);
}

// A double click arrives as press, release, double click, release. The first release has already
// acted as a click, so the flag makes the last one do nothing; it is cleared whichever button was
// released. Row and zone are found before a signal goes out, since a receiver may replace the
// rows.
void DetailList::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  const QPoint position = event->position().toPoint();
  if (std::exchange(after_double_click_, false) || event->button() != Qt::LeftButton) return;
  const int row = indexAt(position).row();
  const Zone zone = ZoneAt(position);
  if (zone == Zone::kBody) emit RowChosen(row);
  if (zone == Zone::kButton) emit RowButtonClicked(row);
  if (zone == Zone::kCheck) Toggle(row);
}

// Only the body activates. A double click on a check box toggles it once, through the first
// release, because the second is swallowed.
void DetailList::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint position = event->position().toPoint();
  after_double_click_ = true;
  if (event->button() == Qt::LeftButton && ZoneAt(position) == Zone::kBody) Activate(indexAt(position).row());
}

// Keys not handled here go to the base class, which may move the current row; comparing it with
// the row before tells whether to announce a choice.
void DetailList::keyPressEvent(QKeyEvent* event) {
  const int row = currentIndex().row(), key = event->key();
  const bool usable = row >= 0 && Rows()[row].enabled;
  if (usable && key == Qt::Key_Space) return Toggle(row);
  if (usable && (key == Qt::Key_Return || key == Qt::Key_Enter)) return Activate(row);
  if (row >= 0 && key == Qt::Key_Delete && !Rows()[row].button.isNull()) return emit RowButtonClicked(row);
  QListView::keyPressEvent(event);
  if (currentIndex().isValid() && currentIndex().row() != row) emit RowChosen(currentIndex().row());
}

void DetailList::Activate(int row) {
  // Tests whether the row has a check box, not whether it is ticked.
  if (Rows()[row].checked && !activates_checked_) return Toggle(row);
  emit RowActivated(row);
}

// Only asks for the opposite state; the row stays as it is. A row without a check box has nothing
// to toggle, so Space activates it.
void DetailList::Toggle(int row) {
  if (const std::optional<bool> checked = Rows()[row].checked) {
    emit RowCheckToggled(row, !*checked);
  } else {
    emit RowActivated(row);
  }
}

}  // namespace veldomark::app
