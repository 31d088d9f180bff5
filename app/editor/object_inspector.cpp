#include "app/editor/object_inspector.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "app/editor/pickers/border_pickers.h"
#include "app/editor/pickers/text_pickers.h"

namespace veldomark::app {
namespace {

using R = InspectorRow;

constexpr int kDecimals = 4;
/// The stamp picker's last item: a stamp made from an image.
constexpr int kImageStampItem = 14;

QColor ToQColor(EditorColor color) {
  return QColor(color.value & 0xFF, (color.value >> 8) & 0xFF, (color.value >> 16) & 0xFF);
}
EditorColor FromQColor(const QColor& color) { return {color.red() + 256 * color.green() + 65536 * color.blue()}; }

/// The entries of a list written as `"a","b"`: quoted or not, separated by commas.
QStringList SplitQuoted(const QString& text) {
  QStringList entries;
  QString current;
  bool quoted = false, any = false;
  for (const QChar c : text) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ',' && !quoted) {
      entries << current;
      current.clear();
      any = false;
    } else {
      current += c;
      any = true;
    }
  }
  if (any || !entries.isEmpty()) entries << current;
  return entries;
}
QString JoinQuoted(const QStringList& entries) {
  QStringList quoted;
  for (const QString& entry : entries) quoted << '"' + entry + '"';
  return quoted.join(',');
}

/// How rows 10 and 11 are edited for the shown selection.
enum class ContentMode { kValueList, kEditableList, kChecks, kMemo, kLine };
ContentMode ContentModeOf(const InspectedSelection& shown) {
  if (shown.state.content_edit) return ContentMode::kEditableList;
  if (shown.state.content_list) return ContentMode::kValueList;
  if (shown.state.content_check) return ContentMode::kChecks;
  if (shown.values.text_flags.multiline) return ContentMode::kMemo;
  return ContentMode::kLine;
}

/// The editor that a row gets for the shown selection, after its companion controls have been chosen.
CellEditor EditorOf(InspectorRow row, const InspectedSelection& shown) {
  const CellEditor editor = RowSpec(row).editor;
  if (row == R::kAngle && shown.state.angle_editor) return CellEditor::kList;
  if (row == R::kStyle && shown.state.style_button != InlineEditor::kNone) return CellEditor::kPicker;
  return editor;
}

/// The page of the style picker that a style button opens.
std::optional<StylePicker::Page> StylePageOf(InlineEditor button) {
  switch (button) {
    case InlineEditor::kCheckStyle:
      return StylePicker::Page::kCheck;
    case InlineEditor::kChoiceStyle:
      return StylePicker::Page::kChoice;
    case InlineEditor::kStampStyle:
      return StylePicker::Page::kStamp;
    case InlineEditor::kNoteStyle:
      return StylePicker::Page::kNote;
    case InlineEditor::kNone:
      break;
  }
  return std::nullopt;
}

QListWidget* CheckList(const QStringList& items, const std::vector<bool>& checked, QWidget* parent) {
  auto* list = new QListWidget(parent);
  for (int i = 0; i < items.size(); ++i) {
    auto* item = new QListWidgetItem(items[i], list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(i < std::ssize(checked) && checked[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
  }
  list->setMinimumHeight(18 * static_cast<int>(items.size()) + 6);
  return list;
}

std::vector<bool> CheckedOf(const QListWidget& list) {
  std::vector<bool> checked;
  for (int i = 0; i < list.count(); ++i) checked.push_back(list.item(i)->checkState() == Qt::Checked);
  return checked;
}

}  // namespace

ObjectInspector::ObjectInspector(std::function<bool(const PropertyEdit&)> apply, QWidget* parent)
    : QWidget(parent), apply_(std::move(apply)), select_button_(new QPushButton(this)), grid_(new QTableWidget(this)) {
  setObjectName("GridObjectsPage");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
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
  picker_anchor_ = new QWidget(grid_->viewport());
  picker_anchor_->hide();
  layout->addWidget(grid_);
  OnRetranslate(this, [this] {
    select_button_->setToolTip(Tr("Sélection des objets à éditer"));
    Show(shown_);
  });
}

QString ObjectInspector::CellText(InspectorRow row) const {
  if (!shown_) return {};
  ObjectProperties p = shown_->values;
  if (row == R::kAngle && shown_->state.angle_editor) return QString::number(std::lround(p.angle)) + "°";
  if (row == R::kStyle) {
    if (const auto page = StylePageOf(shown_->state.style_button))
      return StylePicker::Captions(*page).value(p.style_item);
    if (!p.paint) return {};
    return RowItems(row, *shown_).value(static_cast<int>(*p.paint));
  }
  if (const double* number = FloatOf(row, p)) return QString::number(*number, 'f', kDecimals);
  if (const int* number = IntegerOf(row, p)) {
    const QStringList items = RowItems(row, *shown_);
    if (RowSpec(row).editor == CellEditor::kList) return items.value(*number);
    return QString::number(*number);
  }
  if (const QString* text = TextOf(row, p)) {
    if (shown_->values.text_flags.password && (row == R::kContent || row == R::kDefaultContent))
      return QString(text->size(), QChar(0x2022));
    return *text;
  }
  if (row == R::kChoice) return JoinQuoted(p.choices);
  if (row == R::kFont) return p.font_name;
  if (const std::vector<bool*> checks = ChecksOf(row, p); !checks.empty()) {
    const QStringList items = RowItems(row, *shown_);
    QStringList on;
    for (std::size_t i = 0; i < checks.size(); ++i)
      if (*checks[i]) on << items.value(static_cast<int>(i));
    return row == R::kTextOptions ? JoinQuoted(on) : on.join(", ");
  }
  return {};
}

void ObjectInspector::Show(const std::optional<InspectedSelection>& selection) {
  shown_ = selection && selection->state.shown ? selection : std::nullopt;
  select_button_->setText(selection ? selection->state.title : Tr("(Aucun)"));
  grid_->setVisible(shown_.has_value());
  Fill();
}

void ObjectInspector::Fill() {
  const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
  for (int r = 0; r < kInspectorRowCount; ++r) {
    const auto row = InspectorRow(r);
    auto* label = new QTableWidgetItem(RowSpec(row).label.Text());
    label->setFlags(Qt::ItemIsEnabled);
    grid_->setItem(r, 0, label);
    auto* value = new QTableWidgetItem(CellText(row));
    const bool editable = shown_ && shown_->state.Editable(row) && EditorOf(row, *shown_) != CellEditor::kNone;
    value->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::ItemIsEnabled);
    if (!editable) value->setForeground(grey);
    if (shown_) {
      ObjectProperties p = shown_->values;
      if (const auto* color = ColorOf(row, p); color && *color) value->setBackground(ToQColor(**color));
    }
    grid_->setItem(r, 1, value);
    grid_->setRowHidden(r, !shown_ || !shown_->state.Visible(row));
  }
}

bool ObjectInspector::Commit(InspectorRow row, const ObjectProperties& value) {
  if (!shown_ || !shown_->state.Editable(row)) return false;
  ObjectProperties next = value;
  ObjectProperties old = shown_->values;
  const InspectorRowSpec& spec = RowSpec(row);
  if (double* number = FloatOf(row, next)) {
    *number = std::clamp(*number, spec.minimum, spec.maximum);
    // The editor shows four decimals: the same figure there is the value that was already held.
    if (std::abs(*number - *FloatOf(row, old)) < 0.5 * std::pow(10.0, -kDecimals)) return false;
  } else if (int* number = IntegerOf(row, next)) {
    if (spec.editor == CellEditor::kInteger) *number = std::clamp(*number, int(spec.minimum), int(spec.maximum));
    if (*number == *IntegerOf(row, old)) return false;
    if (row == R::kPage && (*number < 1 || *number > shown_->page_count)) return false;
  } else if (QString* text = TextOf(row, next)) {
    if (*text == *TextOf(row, old)) return false;
  } else if (auto* color = ColorOf(row, next)) {
    if (*color == *ColorOf(row, old)) return false;
  } else if (const std::vector<bool*> checks = ChecksOf(row, next); !checks.empty()) {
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
    if (next.border_style == old.border_style && next.dash == old.dash) return false;
  } else {
    return false;
  }
  return apply_({.row = row, .value = next, .unit = shown_->unit});
}

void ObjectInspector::EditColor(InspectorRow row) {
  if (!shown_ || !shown_->state.Editable(row)) return;
  ObjectProperties value = shown_->values;
  std::optional<EditorColor>* color = ColorOf(row, value);
  const QColor chosen = QColorDialog::getColor(*color ? ToQColor(**color) : Qt::black, this, Tr("Couleur"));
  if (!chosen.isValid()) return;  // Cancelled: nothing is written.
  *color = FromQColor(chosen);
  Commit(row, value);
}

void ObjectInspector::EditBorderStyle() {
  if (!shown_ || !shown_->state.Editable(R::kBorderStyle)) return;
  if (!border_style_) {
    border_style_ = new BorderStylePicker(this);
    connect(border_style_, &DropDownPicker::ClosedUp, this, [this](bool accepted) {
      if (!accepted || !shown_) return;  // Cancelled: nothing is written.
      ObjectProperties value = shown_->values;
      value.border_style = border_style_->Style();
      if (value.border_style == BorderStylePicker::kDashed) value.dash = border_style_->Pattern();
      Commit(R::kBorderStyle, value);
    });
  }
  border_style_->SetContext({.can_add_dash = shown_->state.can_add_dash}, shown_->values.dash, shown_->unit, '.');
  border_style_->SetStyle(shown_->values.border_style);
  DropDownFrom(*border_style_, R::kBorderStyle);
}

void ObjectInspector::DropDownFrom(DropDownPicker& picker, InspectorRow row) {
  picker_anchor_->setGeometry(grid_->visualItemRect(grid_->item(int(row), 1)));
  picker.DropDown(picker_anchor_);
}

void ObjectInspector::EditChoices() {
  if (!shown_ || !shown_->state.Editable(R::kChoice)) return;
  if (!choices_) {
    choices_ = new ChoiceListEditor(this);
    connect(choices_, &DropDownPicker::ClosedUp, this, [this](bool accepted) {
      if (!accepted || !shown_) return;
      ObjectProperties value = shown_->values;
      value.choices = choices_->Choices();
      Commit(R::kChoice, value);
    });
  }
  choices_->SetChoices(shown_->values.choices);
  DropDownFrom(*choices_, R::kChoice);
}

void ObjectInspector::EditStyle() {
  if (!shown_ || !shown_->state.Editable(R::kStyle)) return;
  const std::optional<StylePicker::Page> page = StylePageOf(shown_->state.style_button);
  if (!page) return;
  if (!style_) {
    style_ = new StylePicker(this);
    connect(style_, &DropDownPicker::ClosedUp, this, [this](bool accepted) {
      if (!accepted || !shown_ || style_->Item() < 0) return;
      ObjectProperties value = shown_->values;
      if (style_->CurrentPage() == StylePicker::Page::kStamp && style_->Item() == kImageStampItem) {
        // The stamp made from an image takes its picture from a file, as the image row writes it; cancelling the
        // file leaves the stamp as it was.
        const std::optional<QString> file = ChooseImage(value.image_file);
        if (!file) return;
        value.image_file = *file;
        apply_({.row = R::kImage, .value = value, .unit = shown_->unit});
        return;
      }
      value.style_item = style_->Item();
      Commit(R::kStyle, value);
    });
  }
  style_->SetPage(*page);
  style_->SetItem(shown_->values.style_item);
  DropDownFrom(*style_, R::kStyle);
}

void ObjectInspector::EditFont() {
  if (!shown_ || !shown_->state.Editable(R::kFont)) return;
  if (!font_) {
    font_ = new FontPicker(this);
    connect(font_, &DropDownPicker::ClosedUp, this, [this](bool accepted) {
      if (!accepted || !shown_ || font_->FontName().isEmpty()) return;
      ObjectProperties value = shown_->values;
      value.font_name = font_->FontName();
      Commit(R::kFont, value);
    });
  }
  font_->SetFonts(shown_->fonts, shown_->fonts);
  DropDownFrom(*font_, R::kFont);
}

void ObjectInspector::EditWithPicker(InspectorRow row) {
  switch (row) {
    case R::kBorderStyle:
      return EditBorderStyle();
    case R::kChoice:
      return EditChoices();
    case R::kStyle:
      return EditStyle();
    case R::kFont:
      return EditFont();
    default:
      return;
  }
}

QWidget* InspectorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                         const QModelIndex& index) const {
  const auto& shown = inspector_.Shown();
  if (!shown) return nullptr;
  const auto row = InspectorRow(index.row());
  const InspectorRowSpec& spec = RowSpec(row);
  ObjectProperties p = shown->values;
  switch (EditorOf(row, *shown)) {
    case CellEditor::kFloat: {
      auto* spin = new QDoubleSpinBox(parent);
      spin->setDecimals(kDecimals);
      spin->setSingleStep(0.01);
      spin->setRange(spec.minimum, spec.maximum);
      return spin;
    }
    case CellEditor::kInteger: {
      auto* spin = new QSpinBox(parent);
      spin->setRange(int(spec.minimum), int(spec.maximum));
      return spin;
    }
    case CellEditor::kPage:
    case CellEditor::kList: {
      auto* combo = new QComboBox(parent);
      combo->addItems(RowItems(row, *shown));
      return combo;
    }
    case CellEditor::kText: {
      auto* edit = new QLineEdit(parent);
      edit->setFrame(false);
      if (row == R::kImage) {
        // The file is typed, or chosen through the button, which ends the edit with it.
        QAction* browse = edit->addAction(QIcon::fromTheme("document-open"), QLineEdit::TrailingPosition);
        browse->setObjectName("EditImageFileBrowse");
        auto* self = const_cast<InspectorDelegate*>(this);
        QObject::connect(browse, &QAction::triggered, edit, [self, edit, inspector = &inspector_] {
          const std::optional<QString> file = inspector->ChooseImage(edit->text());
          if (!file) return;
          edit->setText(*file);
          emit self->commitData(edit);
          emit self->closeEditor(edit);
        });
      }
      return edit;
    }
    case CellEditor::kChecks:
      return CheckList(RowItems(row, *shown), {}, parent);
    case CellEditor::kContent:
      switch (ContentModeOf(*shown)) {
        case ContentMode::kValueList:
        case ContentMode::kEditableList: {
          auto* combo = new QComboBox(parent);
          combo->addItems(p.choices);
          combo->setEditable(ContentModeOf(*shown) == ContentMode::kEditableList);
          return combo;
        }
        case ContentMode::kChecks:
          return CheckList(p.choices, {}, parent);
        case ContentMode::kMemo: {
          auto* memo = new QPlainTextEdit(parent);
          memo->setFrameShape(QFrame::NoFrame);
          return memo;
        }
        case ContentMode::kLine: {
          auto* edit = new QLineEdit(parent);
          edit->setFrame(false);
          // No limit is 0 in the record; the line edit's own "no limit" is its default.
          if (p.max_length > 0) edit->setMaxLength(p.max_length);
          if (p.text_flags.password) edit->setEchoMode(QLineEdit::Password);
          return edit;
        }
      }
      return nullptr;
    case CellEditor::kColor:
    case CellEditor::kPicker:
      // Chosen in a dialog or a drop-down of its own, once the grid has finished starting the edit.
      QMetaObject::invokeMethod(
          &inspector_,
          [inspector = &inspector_, row, color = EditorOf(row, *shown) == CellEditor::kColor] {
            if (color)
              inspector->EditColor(row);
            else
              inspector->EditWithPicker(row);
          },
          Qt::QueuedConnection);
      return nullptr;
    case CellEditor::kNone:
      return nullptr;
  }
  return nullptr;
}

void InspectorDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const auto& shown = inspector_.Shown();
  if (!shown) return;
  const auto row = InspectorRow(index.row());
  ObjectProperties p = shown->values;
  if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor)) {
    spin->setValue(*FloatOf(row, p));
  } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
    spin->setValue(*IntegerOf(row, p));
  } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    const int at = combo->findText(inspector_.CellText(row));
    if (combo->isEditable())
      combo->setEditText(*TextOf(row, p));
    else if (at >= 0)
      combo->setCurrentIndex(at);
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    edit->setText(*TextOf(row, p));
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
    QString text = *TextOf(row, p);
    memo->setPlainText(text.replace('\r', '\n'));
  } else if (auto* list = qobject_cast<QListWidget*>(editor)) {
    if (const std::vector<bool*> checks = ChecksOf(row, p); !checks.empty()) {
      for (int i = 0; i < list->count() && i < std::ssize(checks); ++i)
        list->item(i)->setCheckState(*checks[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
    } else {
      const QStringList on = SplitQuoted(*TextOf(row, p));
      for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(on.contains(list->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    }
  }
}

void InspectorDelegate::setModelData(QWidget* editor, QAbstractItemModel* /*model*/, const QModelIndex& index) const {
  const auto& shown = inspector_.Shown();
  if (!shown) return;
  const auto row = InspectorRow(index.row());
  ObjectProperties p = shown->values;
  if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor)) {
    *FloatOf(row, p) = spin->value();
  } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
    *IntegerOf(row, p) = spin->value();
  } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    if (row == R::kPage) {
      p.page = combo->currentText().toInt();
    } else if (row == R::kAngle) {
      p.angle = 90.0 * combo->currentIndex();
    } else if (row == R::kStyle) {
      p.paint = PaintStyle(combo->currentIndex());
    } else if (int* number = IntegerOf(row, p)) {
      *number = combo->currentIndex();
    } else if (QString* text = TextOf(row, p)) {
      *text = combo->currentText();
    }
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    *TextOf(row, p) = edit->text();
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
    // Line ends are stored as CR.
    *TextOf(row, p) = memo->toPlainText().replace('\n', '\r');
  } else if (auto* list = qobject_cast<QListWidget*>(editor)) {
    const std::vector<bool> checked = CheckedOf(*list);
    if (const std::vector<bool*> checks = ChecksOf(row, p); !checks.empty()) {
      for (std::size_t i = 0; i < checks.size() && i < checked.size(); ++i) *checks[i] = checked[i];
      // Without several lines, the content holds no line ends.
      if (row == R::kTextOptions && !p.text_flags.multiline) {
        p.content.remove('\r');
        p.default_content.remove('\r');
      }
    } else {
      QStringList on;
      for (int i = 0; i < list->count(); ++i)
        if (checked[static_cast<std::size_t>(i)]) on << list->item(i)->text();
      *TextOf(row, p) = JoinQuoted(on);
    }
  }
  inspector_.Commit(row, p);
}

}  // namespace veldomark::app
