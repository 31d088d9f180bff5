/*
 * Shows the value of an object in a pop-up near the pointer and lets the user edit it with the
 * editor the value calls for. ShowObject reads the value, Fill loads it into the editors, and
 * Shown gathers it back from the one in use. Nothing is written while typing: a flag records that
 * something changed, and hideEvent applies the value, whichever way the pop-up closes. Cancel
 * avoids that by clearing the flag first, so the flag must be right before each hide.
 */
#include "app/viewer/object_popup.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <algorithm>

#include "app/model/commands/open_address.h"
#include "app/ui/icons.h"

namespace veldomark::app {
namespace {

constexpr int kWidth = 300;
constexpr int kTallHeight = 180;
constexpr int kShortHeight = 100;
/// How far from the pointer the pop-up stands, as the arrow of a speech balloon would.
constexpr int kArrowSize = 16;

}  // namespace

ObjectPopup::ObjectPopup(Workspace& workspace, QWidget* parent)
    : QFrame(parent, Qt::Popup),
      workspace_(workspace),
      title_(new QLabel),
      label_(new QLabel),
      pages_(new QStackedWidget),
      memo_(new QPlainTextEdit),
      line_(new QLineEdit),
      list_(new QListWidget),
      drop_down_(new QComboBox),
      editable_(new QComboBox),
      content_(new QWidget) {
  setFrameShape(QFrame::StyledPanel);
  editable_->setEditable(true);
  // The order matters, as Fill uses the value of ValueEditor as the index of the page to show.
  for (QWidget* page : std::initializer_list<QWidget*>{memo_, line_, list_, drop_down_, editable_}) {
    pages_->addWidget(page);
  }
  // Fill sets off these signals as well, and filling_ keeps that from counting as an edit. Once
  // set, changed_ stays so until the next fill, a cancel or a hide.
  const auto changed = [this] {
    changed_ = changed_ || !filling_;
    UpdateUndo();
  };
  connect(memo_, &QPlainTextEdit::textChanged, this, changed);
  connect(line_, &QLineEdit::textEdited, this, changed);
  connect(list_, &QListWidget::itemSelectionChanged, this, changed);
  connect(drop_down_, &QComboBox::currentIndexChanged, this, changed);
  connect(editable_, &QComboBox::currentTextChanged, this, changed);
  connect(memo_, &QPlainTextEdit::undoAvailable, this, [this] { UpdateUndo(); });
  // Return in a one-line value applies it, as it would in a dialog; the memo keeps it for its line breaks.
  connect(line_, &QLineEdit::returnPressed, this, [this] { CloseObjectForm(); });
  connect(editable_->lineEdit(), &QLineEdit::returnPressed, this, [this] { CloseObjectForm(); });
  connect(line_, &QLineEdit::textChanged, this, [this] { UpdateUndo(); });

  const auto tool = [this](Icon icon, const QString& caption, auto run) {
    auto* action = new QAction(LoadIcon(icon), caption, this);
    connect(action, &QAction::triggered, this, run);
    auto* button = new QToolButton;
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    return std::pair(action, button);
  };
  auto [cancel, cancel_button] = tool(Icon("close"), Tr("&Fermer sans appliquer"), [this] { Cancel(); });
  auto [apply, apply_button] = tool(Icon("yes"), Tr("&Appliquer les modifications"), [this] { CloseObjectForm(); });
  auto [undo, undo_button] = tool(Icon("undo"), Tr("A&nnuler les modifications"), [this] { UndoTyping(); });
  auto [reset, reset_button] = tool(Icon("reset"), Tr("&Initialiser le formulaire"), [this] { ResetToDefault(); });
  auto [open_link, link_button] = tool(Icon("web"), Tr("&Ouvrir le lien"), [this] {
    // Takes the address as it stands in the memo, including typing not applied yet.
    const QString address = value_.base_url + memo_->toPlainText();
    AskAndOpenAddress(workspace_, address, Tr("Désirez-vous ouvrir l'url \"%s\" ?", address));
  });
  apply_ = apply;
  undo_ = undo;
  reset_ = reset;
  open_link_ = link_button;

  auto* bar = new QHBoxLayout;
  for (QWidget* button : {cancel_button, apply_button, undo_button, reset_button, link_button}) bar->addWidget(button);
  bar->addWidget(title_, 1);
  auto* content = new QVBoxLayout(content_);
  content->setContentsMargins({});
  content->addWidget(label_);
  content->addWidget(pages_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(bar);
  layout->addWidget(content_, 1);
}

void ObjectPopup::ShowObject(TDocItem& document, const ObjectRef& object, QPoint at) {
  CloseObjectForm();  // What is pending goes to its own object first.
  // Read only after the pop-up has closed, since applying a pending value can change this object
  // too.
  std::optional<ObjectValue> value = ReadObjectValue(workspace_, document, object);
  if (!value) return;
  // Kept by id rather than by reference, since the document may be closed before the pop-up hides.
  document_ = document.Id();
  object_ = object;
  value_ = *value;
  Fill(value_);
  const bool may_apply = CanApplyObjectEdit(document, object.kind);
  // An object that can't be edited is still shown, with its editors disabled; the link button sits
  // outside content_ and is not affected.
  content_->setEnabled(may_apply);
  apply_->setEnabled(may_apply);
  reset_->setEnabled(CanResetFieldValue(document, object.kind));
  // Comes after content_ is enabled or disabled, which it takes into account.
  UpdateUndo();
  open_link_->setVisible(value_.link);
  // Needs the size that Fill has set for the editor.
  Place(at);
  show();
  pages_->currentWidget()->setFocus();
}

void ObjectPopup::Fill(const ObjectValue& value) {
  filling_ = true;
  changed_ = false;
  title_->setText(value.title);
  label_->setText(value.label);
  label_->setToolTip(value.label);
  memo_->setPlainText(value.text);
  line_->setText(value.text);
  line_->setEchoMode(value.masked ? QLineEdit::Password : QLineEdit::Normal);
  line_->setMaxLength(value.max_length > 0 ? value.max_length : 32767);
  list_->clear();
  list_->setSelectionMode(value.multiple ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
  list_->addItems(value.options);
  for (int row = 0; row < list_->count(); ++row)
    list_->item(row)->setSelected(value.chosen.contains(list_->item(row)->text()));
  drop_down_->clear();
  drop_down_->addItems(value.options);
  // With nothing chosen the index is -1, which leaves the box without a selection; of several
  // choices the first counts.
  drop_down_->setCurrentIndex(value.chosen.isEmpty() ? -1 : value.options.indexOf(value.chosen.front()));
  editable_->clear();
  editable_->addItems(value.options);
  editable_->setEditText(value.text);
  pages_->setCurrentIndex(static_cast<int>(value.editor));
  const bool tall = value.editor == ValueEditor::kMemo || value.editor == ValueEditor::kList;
  resize(kWidth, tall ? kTallHeight : kShortHeight);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, value.color.isValid() ? value.color : QPalette().color(QPalette::Button));
  setPalette(colours);
  setAutoFillBackground(true);
  filling_ = false;
}

ObjectValue ObjectPopup::Shown() const {
  // Starts from the value as read, so that what the editor doesn't hold is carried along.
  ObjectValue shown = value_;
  switch (shown.editor) {
    case ValueEditor::kMemo:
      shown.text = memo_->toPlainText();
      break;
    case ValueEditor::kLine:
      shown.text = line_->text();
      break;
    case ValueEditor::kList:
      shown.chosen.clear();
      for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->isSelected()) shown.chosen += list_->item(row)->text();
      }
      break;
    case ValueEditor::kDropDown:
      shown.chosen = QStringList(drop_down_->currentText());
      break;
    case ValueEditor::kEditableDropDown:
      shown.text = editable_->currentText();
      break;
  }
  return shown;
}

bool ObjectPopup::CanUndoTyping() const {
  switch (value_.editor) {
    case ValueEditor::kMemo:
      return memo_->document()->isUndoAvailable();
    case ValueEditor::kLine:
      return line_->isUndoAvailable();
    case ValueEditor::kEditableDropDown:
      return editable_->lineEdit()->isUndoAvailable();
    // The widgets for choices keep no undo history.
    case ValueEditor::kList:
    case ValueEditor::kDropDown:
      return false;
  }
  return false;
}

void ObjectPopup::UpdateUndo() { undo_->setEnabled(content_->isEnabled() && CanUndoTyping()); }

void ObjectPopup::UndoTyping() {
  if (!undo_->isEnabled()) return;
  switch (value_.editor) {
    case ValueEditor::kMemo:
      memo_->undo();
      break;
    case ValueEditor::kLine:
      line_->undo();
      break;
    case ValueEditor::kEditableDropDown:
      editable_->lineEdit()->undo();
      break;
    case ValueEditor::kList:
    case ValueEditor::kDropDown:
      break;
  }
  // Text undone to where it began still counts as changed and is applied on closing.
  changed_ = true;
  UpdateUndo();
}

void ObjectPopup::ResetToDefault() {
  ObjectValue reset = Shown();
  // An empty list gives an empty text; with defaults A and B the text becomes A and both are
  // chosen.
  const QString first = value_.defaults.value(0);
  reset.text = first;
  reset.chosen = value_.defaults;
  Fill(reset);
  // Fill has just cleared the flag, and without it closing would drop the defaults.
  changed_ = true;
}

void ObjectPopup::CloseObjectForm() {
  // Hiding is what applies: hideEvent runs within this call and writes the changed value.
  if (isVisible()) hide();
}

void ObjectPopup::Cancel() {
  changed_ = false;
  hide();
}

void ObjectPopup::hideEvent(QHideEvent* event) {
  QFrame::hideEvent(event);
  // A click outside closes a Qt::Popup and so ends up here too. The flag is cleared before
  // applying, so a second hide meanwhile applies nothing again.
  if (!std::exchange(changed_, false)) return;
  if (TDocItem* document = workspace_.documents.Find(document_)) {
    ApplyObjectValue(workspace_, *document, object_, Shown());
  }
}

// Puts the pop-up right of the pointer with its top a little above it, and turns it to the other
// side where it wouldn't fit. On a screen of 1920 by 1080, a pop-up of 300 by 100 at (1800, 500)
// would reach 2116 across, so its left edge goes to 1484, while its top stays at 484.
void ObjectPopup::Place(QPoint at) {
  const QScreen* shown_on = QGuiApplication::screenAt(at);
  // A point on no screen gets an area of 32768 by 32768, which in practice sets no limit.
  const QRect area = shown_on ? shown_on->availableGeometry() : QRect(0, 0, 1 << 15, 1 << 15);
  // The pop-up stands off the pointer by the arrow: that is where it has to fit.
  const bool fits_across = at.x() + kArrowSize + width() <= area.x() + area.width();
  const bool fits_down = at.y() - kArrowSize + height() <= area.y() + area.height();
  const int left = fits_across ? at.x() + kArrowSize : at.x() - kArrowSize - width();
  const int top = fits_down ? at.y() - kArrowSize : at.y() + kArrowSize - height();
  // Next to an edge, the arrow's offset gives way rather than the pop-up leaving the screen.
  move(std::clamp(left, area.x(), std::max(area.x(), area.x() + area.width() - width())),
       std::clamp(top, area.y(), std::max(area.y(), area.y() + area.height() - height())));
}

}  // namespace veldomark::app
