/*
 * Shows the record of the selection in a two-column grid and sends changed values back. Show
 * stores the selection in shown_ and then has Fill rebuild the cells, whose text CellText derives
 * from that record. Commit goes the other way: it compares a candidate record with shown_ for one
 * row only, and calls apply_ when that row's value differs. Everything reads shown_, so it has to
 * be set before the grid is filled.
 */
#include "app/editor/object_inspector.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "app/editor/inspector_cells.h"
#include "app/editor/object_icons.h"
#include "app/ui/icons.h"

namespace veldomark::app {
namespace {

using R = InspectorRow;

}  // namespace

ObjectInspector::ObjectInspector(std::function<bool(const PropertyEdit&)> apply, QWidget* parent)
    : QWidget(parent), apply_(std::move(apply)), select_button_(new QPushButton(this)), grid_(new QTableWidget(this)) {
  setObjectName("GridObjectsPage");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Registers the icon roles before Show loads a selection's icon.
  AddObjectIcons();
  select_button_->setObjectName("BtnEditListObjects");
  select_button_->setEnabled(false);
  layout->addWidget(select_button_);
  grid_->setObjectName("GridObjects");
  grid_->setColumnCount(2);
  grid_->setRowCount(kInspectorRowCount);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setColumnWidth(0, 120);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                         QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  grid_->setItemDelegateForColumn(1, new InspectorDelegate(*this));
  // As a child of the viewport the anchor shares the coordinates of visualItemRect, so
  // DropDownFrom can place it over a cell without converting them.
  picker_anchor_ = new QWidget(grid_->viewport());
  picker_anchor_->hide();
  layout->addWidget(grid_, 1);
  // Without a selection the grid is hidden, and the button stays at the top.
  layout->addStretch();
  // Labels and captions are stored in the cells as finished text, so a change of language has to
  // run Show again to rebuild them.
  OnRetranslate(this, [this] {
    select_button_->setToolTip(Tr("Sélection des objets à éditer"));
    Show(shown_);
  });
}

QString ObjectInspector::CellText(InspectorRow row) const {
  if (!shown_ || shown_->mixed.contains(row)) return {};
  // The member finders take a record that can be written to, so they are given a copy and shown_
  // stays untouched.
  ObjectProperties p = shown_->values;
  // Only the text is rounded: an angle of 44.6 reads 45° while the record keeps 44.6.
  if (row == R::kAngle && shown_->state.angle_editor) return QString::number(std::lround(p.angle)) + "°";
  // The style row has two meanings: an item of the style picker when the selection has a picker
  // page, otherwise the paint mode, whose enum value is the index of its caption.
  if (row == R::kStyle) {
    if (const auto page = StylePageOf(shown_->state.style_button))
      return StylePicker::Captions(*page).value(p.style_item);
    if (!p.paint) return {};
    return RowItems(row, *shown_).value(static_cast<int>(*p.paint));
  }
  if (const double* number = FloatOf(row, p)) return QString::number(*number, 'f', kInspectorDecimals);
  // For a list row the integer is an index into the captions, and one out of range gives an empty
  // text; elsewhere it is the number itself.
  if (const int* number = IntegerOf(row, p)) {
    const QStringList items = RowItems(row, *shown_);
    if (RowSpec(row).editor == CellEditor::kList) return items.value(*number);
    return QString::number(*number);
  }
  if (const QString* text = TextOf(row, p)) {
    // A password field shows one bullet per UTF-16 unit, so "abcd" gives four. The record still
    // holds the real text, and Commit compares against that.
    if (shown_->values.text_flags.password && (row == R::kContent || row == R::kDefaultContent))
      return QString(text->size(), QChar(0x2022));
    return *text;
  }
  if (row == R::kChoice) return JoinListText(p.choices);
  if (row == R::kFont) return p.font_name;
  if (const std::vector<bool*> checks = ChecksOf(row, p); !checks.empty()) {
    const QStringList items = RowItems(row, *shown_);
    QStringList on;
    for (std::size_t i = 0; i < checks.size(); ++i)
      if (*checks[i]) on << items.value(static_cast<int>(i));
    return row == R::kTextOptions ? JoinListText(on) : on.join(", ");
  }
  return {};
}

void ObjectInspector::Show(const std::optional<InspectedSelection>& selection) {
  // The retranslation passes shown_ itself as the argument; this assignment then leaves it as it
  // was, because shown_ holds only selections whose state is shown. A selection that is not shown
  // still lends the button its title and icon.
  shown_ = selection && selection->state.shown ? selection : std::nullopt;
  const InspectorState state = selection ? selection->state : InspectorState{};
  select_button_->setText(selection ? state.title : Tr("(Aucun)"));
  select_button_->setIcon(LoadIcon(state.icon));
  grid_->setVisible(shown_.has_value());
  Fill();
}

void ObjectInspector::Fill() {
  const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
  for (int r = 0; r < kInspectorRowCount; ++r) {
    const auto row = InspectorRow(r);
    auto* label = new QTableWidgetItem(RowSpec(row).label.Text());
    label->setFlags(Qt::ItemIsEnabled);
    // The table owns its items and deletes the one replaced, so no item pointer may be kept across
    // a Show.
    grid_->setItem(r, 0, label);
    auto* value = new QTableWidgetItem(CellText(row));
    const bool editable = shown_ && shown_->state.Editable(row) && EditorOf(row, *shown_) != CellEditor::kNone;
    value->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::ItemIsEnabled);
    if (!editable) value->setForeground(grey);
    // The first test is for a row that holds a colour at all, the second for a colour that is set.
    if (shown_) {
      ObjectProperties p = shown_->values;
      if (const auto* color = ColorOf(row, p); color && *color) value->setBackground(ToQColor(**color));
    }
    grid_->setItem(r, 1, value);
    grid_->setRowHidden(r, !shown_ || !shown_->state.Visible(row));
  }
}

// The first finder that knows the row decides how its value is compared. False means that nothing
// was written, or that apply_ reported no change.
bool ObjectInspector::Commit(InspectorRow row, const ObjectProperties& value) {
  if (!shown_ || !shown_->state.Editable(row)) return false;
  ObjectProperties next = value;
  ObjectProperties old = shown_->values;
  const InspectorRowSpec& spec = RowSpec(row);
  const bool mixed = shown_->mixed.contains(row);
  // The value is clamped before it is compared, so one beyond a bound that is already held writes
  // nothing. With 10.00004 held, an entered 10.0000 is off by 0.00004, under the 0.00005 limit,
  // and is dropped; 10.0001 is written. A mixed row skips this test.
  if (double* number = FloatOf(row, next)) {
    *number = std::clamp(*number, spec.minimum, spec.maximum);
    // The editor shows four decimals: the same figure there is the value that was already held.
    if (!mixed && std::abs(*number - *FloatOf(row, old)) < 0.5 * std::pow(10.0, -kInspectorDecimals)) return false;
  } else if (int* number = IntegerOf(row, next)) {
    if (spec.editor == CellEditor::kInteger) *number = std::clamp(*number, int(spec.minimum), int(spec.maximum));
    if (*number == *IntegerOf(row, old)) return false;
    // A page number out of range is refused here: with 5 pages, 6 writes nothing.
    if (row == R::kPage && (*number < 1 || *number > shown_->page_count)) return false;
  } else if (QString* text = TextOf(row, next)) {
    if (!mixed && *text == *TextOf(row, old)) return false;
  } else if (auto* color = ColorOf(row, next)) {
    if (*color == *ColorOf(row, old)) return false;
  } else if (const std::vector<bool*> checks = ChecksOf(row, next); !checks.empty()) {
    // Both vectors are read by the same index, so ChecksOf has to give the same members in the
    // same order for either record. The pointers lead into next and old.
    const std::vector<bool*> before = ChecksOf(row, old);
    bool same = true;
    for (std::size_t i = 0; i < checks.size(); ++i) same &= *checks[i] == *before[i];
    if (same) return false;
  } else if (row == R::kStyle && shown_->state.style_button != InlineEditor::kNone) {
    if (next.style_item == old.style_item) return false;
  } else if (row == R::kStyle) {
    if (next.paint == old.paint) return false;
  } else if (row == R::kChoice) {
    if (next.choices == old.choices) return false;
  } else if (row == R::kBorderStyle) {
    // The dash pattern is compared too, so a new pattern under an unchanged style still counts as
    // a change.
    if (next.border_style == old.border_style && next.dash == old.dash) return false;
  } else {
    return false;
  }
  return apply_({.row = row, .value = next, .unit = shown_->unit, .segment_point = shown_->segment_point});
}

}  // namespace veldomark::app
