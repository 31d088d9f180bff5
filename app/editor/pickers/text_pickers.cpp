/*
 * Builds the pickers of text size, font and object style and the editor of a list's choices, each
 * a drop-down whose widgets hold the state that the getters read. The size picker keeps a spin box
 * and a dial in step. The style picker stacks one page per kind of object, so SetPage has to come
 * before Item, SetItem or an opening on the text page, which all go by the current page. The
 * choices editor works on its list directly and sets its buttons anew as the chosen row or the
 * context changes.
 */
#include "app/editor/pickers/text_pickers.h"

#include <QBoxLayout>
#include <QDial>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>

#include "app/model/translation.h"

namespace veldomark::app {
namespace {

constexpr double kMaxTextSize = 100;
// The font picker's layout margins, one pixel above the list and one below.
constexpr int kFramePixels = 2;

// The value is set last: a new spin box stops at 99.99 and has two decimals, so a value of 100 set
// before the range would be cut.
QDoubleSpinBox* Spin(QWidget* parent, double minimum, double maximum, double value) {
  auto* spin = new QDoubleSpinBox(parent);
  spin->setRange(minimum, maximum);
  spin->setSingleStep(0.1);
  spin->setDecimals(4);
  spin->setValue(value);
  return spin;
}

// Refills a list in another language with the same row chosen. clear() drops the current row, so
// it is read first; a list with nothing chosen gives -1 and stays so.
void Fill(QListWidget& list, const QStringList& items) {
  const int row = list.currentRow();
  list.clear();
  for (const QString& item : items) list.addItem(item);
  list.setCurrentRow(row);
}

}  // namespace

TextSizePicker::TextSizePicker(QWidget* parent) : DropDownPicker(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  label_ = new QLabel(this);
  size_ = Spin(this, 0, kMaxTextSize, 10);
  dial_ = new QDial(this);
  dial_->setRange(0, static_cast<int>(kMaxTextSize));
  dial_->setNotchesVisible(true);
  dial_->setValue(10);
  // Its mnemonic reaches the size; without a buddy the label would show its "&".
  label_->setBuddy(size_);
  row->addWidget(label_);
  row->addWidget(size_);
  layout->addLayout(row);
  layout->addWidget(dial_);
  AddCommands(*layout);
  Retranslate();
  connect(size_, &QDoubleSpinBox::valueChanged, this, [this](double value) {
    // The dial holds whole numbers: a size of 10.4 puts it at 10, and without the blocker it would
    // answer by setting the size to 10.
    const QSignalBlocker blocker(dial_);
    dial_->setValue(static_cast<int>(std::lround(value)));
  });
  connect(dial_, &QDial::valueChanged, this, [this](int value) { size_->setValue(value); });
}

void TextSizePicker::Retranslate() {
  label_->setText(Tr("&Taille :"));
  size_->setToolTip(Tr("Taille de texte"));
}

void TextSizePicker::AboutToDropDown() {
  const QSignalBlocker blocker(dial_);
  dial_->setValue(static_cast<int>(std::lround(size_->value())));
}

double TextSizePicker::Size() const { return size_->value(); }
void TextSizePicker::SetSize(double size) { size_->setValue(size); }

FontPicker::FontPicker(QWidget* parent) : DropDownPicker(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  names_ = new QListWidget(this);
  layout->addWidget(names_);
  AcceptOnActivation(*names_);
}

// Replaces the list, which also drops the chosen font: name and identifier are empty until a row
// is chosen again. A name beyond the end of the identifiers gets an empty one instead of failing.
void FontPicker::SetFonts(const QStringList& names, const QStringList& identifiers) {
  names_->clear();
  for (int i = 0; i < names.size(); ++i) {
    auto* item = new QListWidgetItem(names[i], names_);
    item->setData(Qt::UserRole, identifiers.value(i));
  }
}

void FontPicker::AboutToDropDown() {
  // As high as ten items at most.
  const int rows = std::min<int>(names_->count(), kMostItemsShown);
  // The first row stands for the height of them all, and is asked only if it exists, as Qt gives
  // -1 for a missing row. With 25 fonts of 18 pixels the picker is 18 * 10 + 2 = 182 pixels high;
  // with none, 2.
  const int row_height = names_->count() > 0 ? names_->sizeHintForRow(0) : 0;
  setFixedHeight(row_height * rows + kFramePixels);
}

QString FontPicker::FontName() const { return names_->currentItem() ? names_->currentItem()->text() : QString(); }
QString FontPicker::FontIdentifier() const {
  return names_->currentItem() ? names_->currentItem()->data(Qt::UserRole).toString() : QString();
}

// The pages are added in the order of Page, the four lists first and the text page last, because
// SetPage, CurrentPage and List convert between a Page and its index by a plain cast. A new page
// has to take the same place in the enum, in lists_ and in the stack.
StylePicker::StylePicker(QWidget* parent) : DropDownPicker(parent) {
  auto* layout = new QVBoxLayout(this);
  pages_ = new QStackedWidget(this);
  for (QListWidget*& list : lists_) {
    list = new QListWidget(pages_);
    pages_->addWidget(list);
    AcceptOnActivation(*list);
  }
  auto* text = new QWidget(pages_);
  auto* form = new QFormLayout(text);
  // In the order of TextValues. The horizontal scale starts at 100 and cannot reach 0; the
  // spacings start at 0 and may be negative.
  const std::array<std::pair<double, double>, 4> ranges = {{{-100, 100}, {-100, 100}, {-100, 100}, {0.01, 999}}};
  for (std::size_t i = 0; i < spins_.size(); ++i) {
    spins_[i] = Spin(text, ranges[i].first, ranges[i].second, i == 3 ? 100 : 0);
    labels_[i] = new QLabel(text);
    labels_[i]->setBuddy(spins_[i]);
    form->addRow(labels_[i], spins_[i]);
  }
  defaults_ = new QToolButton(text);
  form->addRow(defaults_);
  connect(defaults_, &QToolButton::clicked, this, [this] { SetValues({0, 0, 0, 100}); });
  pages_->addWidget(text);
  layout->addWidget(pages_);
  AddCommands(*layout);
  Retranslate();
}

void StylePicker::Retranslate() {
  for (const Page page : {Page::kStamp, Page::kNote, Page::kChoice, Page::kCheck}) Fill(*List(page), Captions(page));
  const QString captions[] = {Tr("Espacement &caractères :"), Tr("Espacement &mots :"), Tr("Espacement &lignes :"),
                              Tr("Echelle &horizontale :")};
  for (std::size_t i = 0; i < labels_.size(); ++i) labels_[i]->setText(captions[i]);
  defaults_->setText(Tr("Initialiser le paramétrage"));
}

// Item() gives out only the row, so a caption's place is its meaning: reordering a list, or
// putting in a caption before its end, changes what the rows after it stand for.
QStringList StylePicker::Captions(Page page) {
  switch (page) {
    case Page::kStamp:
      // The standard stamps' own names, as the file gives them.
      return {"Approved", "Experimental",           "Not approved", "As is",
              "Expired",  "Not for public release", "Confidential", "Final",
              "Sold",     "Departmental",           "For comment",  "Top secret",
              "Draft",    "For public release",     Tr("Image ...")};
    case Page::kNote:
      return {Tr("Note"), Tr("Commentaire"),        Tr("Aide"),      Tr("Insertion"),
              Tr("Clé"),  Tr("Nouveau paragraphe"), Tr("Paragraphe")};
    case Page::kChoice:
      return {Tr("Liste défilante à sélection unique"), Tr("Liste déroulante"),
              Tr("Liste défilante à sélection multiple"), Tr("Liste déroulante éditable")};
    case Page::kCheck:
      return {Tr("Croix"),   Tr("Coche"),     Tr("Radio"),  Tr("Coche XP"), Tr("Radio XP"),
              Tr("Diamant"), Tr("Rectangle"), Tr("Etoile"), Tr("Aucun")};
    case Page::kText:
      break;
  }
  return {};
}

// Kept before the user touches a value, for a later comparison of Values() with ValuesBefore().
// The lists have no such need, so their pages leave it alone.
void StylePicker::AboutToDropDown() {
  if (CurrentPage() == Page::kText) before_ = Values();
}

// The text page comes after the four lists, so its index would run past the end of lists_; callers
// test for null instead.
QListWidget* StylePicker::List(Page page) const {
  return page == Page::kText ? nullptr : lists_[static_cast<std::size_t>(page)];
}

void StylePicker::SetPage(Page page) { pages_->setCurrentIndex(static_cast<int>(page)); }
StylePicker::Page StylePicker::CurrentPage() const { return static_cast<Page>(pages_->currentIndex()); }

int StylePicker::Item() const {
  const QListWidget* list = List(CurrentPage());
  return list ? list->currentRow() : -1;
}

void StylePicker::SetItem(int item) {
  if (QListWidget* list = List(CurrentPage())) list->setCurrentRow(item);
}

StylePicker::TextValues StylePicker::Values() const {
  return {spins_[0]->value(), spins_[1]->value(), spins_[2]->value(), spins_[3]->value()};
}

// Each spin box clamps to its own range: a horizontal scale of 0 is shown, and read back, as 0.01.
void StylePicker::SetValues(const TextValues& values) {
  for (std::size_t i = 0; i < spins_.size(); ++i) spins_[i]->setValue(values[i]);
}

ChoiceListEditor::ChoiceListEditor(QWidget* parent) : DropDownPicker(parent) {
  auto* layout = new QVBoxLayout(this);
  edit_ = new QLineEdit(this);
  list_ = new QListWidget(this);
  auto* tools = new QHBoxLayout;
  change_ = new QToolButton(this);
  add_ = new QToolButton(this);
  delete_ = new QToolButton(this);
  for (QToolButton* button : {change_, add_, delete_}) tools->addWidget(button);
  tools->addStretch();
  layout->addWidget(edit_);
  layout->addLayout(tools);
  layout->addWidget(list_);
  AddCommands(*layout);
  Retranslate();
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) edit_->setText(list_->item(row)->text());
    UpdateCommands();
  });
  connect(add_, &QToolButton::clicked, this, [this] {
    auto* item = new QListWidgetItem(edit_->text(), list_);
    // Without this flag, editItem, which the change button calls, could not open the item for
    // editing.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    list_->setCurrentItem(item);
  });
  // Goes through the button, so Enter adds nothing while the button is disabled.
  connect(edit_, &QLineEdit::returnPressed, add_, &QToolButton::click);
  connect(change_, &QToolButton::clicked, this, [this] {
    if (QListWidgetItem* item = list_->currentItem()) list_->editItem(item);
  });
  connect(delete_, &QToolButton::clicked, this, [this] {
    const int row = list_->currentRow();
    // takeItem hands the item over to the caller, so it is deleted here; with no row chosen it
    // gives null, which delete accepts. After the last of three goes, row 2 becomes row 1.
    delete list_->takeItem(row);
    list_->setCurrentRow(std::min(row, list_->count() - 1));
  });
  UpdateCommands();
}

void ChoiceListEditor::Retranslate() {
  change_->setText(Tr("Modifier"));
  add_->setText(Tr("Ajouter"));
  delete_->setText(Tr("Supprimer"));
}

// After clear() no row is chosen, so the buttons are set directly; changing and deleting wait
// until a choice is picked.
void ChoiceListEditor::SetChoices(const QStringList& choices) {
  list_->clear();
  for (const QString& choice : choices) {
    auto* item = new QListWidgetItem(choice, list_);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
  }
  UpdateCommands();
}

QStringList ChoiceListEditor::Choices() const {
  QStringList choices;
  for (int i = 0; i < list_->count(); ++i) choices << list_->item(i)->text();
  return choices;
}

QString ChoiceListEditor::GetListCommaText() const {
  QString text;
  // The separator is put in only once there is some text: an empty choice, A and B give "A, B",
  // while A, an empty choice and B give "A, , B".
  for (const QString& choice : Choices()) text = text.isEmpty() ? choice : text + ", " + choice;
  return text;
}

void ChoiceListEditor::SetContext(bool document, bool insert_mode, bool editor_mode) {
  document_ = document;
  insert_mode_ = insert_mode;
  editor_mode_ = editor_mode;
  UpdateCommands();
}

// Adding needs only a document. Changing also needs a chosen item and either an insertion or the
// editor; deleting needs the editor, even during an insertion.
void ChoiceListEditor::UpdateCommands() {
  const bool one = list_->currentItem() != nullptr;
  add_->setEnabled(document_);
  change_->setEnabled(document_ && one && (insert_mode_ || editor_mode_));
  // The list never becomes empty through it.
  delete_->setEnabled(document_ && editor_mode_ && one && list_->count() > 1);
}

}  // namespace veldomark::app
