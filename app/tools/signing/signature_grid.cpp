/*
 * Edits a `SignatureSettings` as a table with one editor per row and keeps an undo history of
 * whole settings. The editors hold the visible values, while `settings_` holds what they cannot
 * show, such as an embedded key or the picture's bytes; `Settings` joins the two and `Show`
 * spreads a value back over them. `Record` compares that joined value with `recorded_`, the last
 * known state, and pushes the old one as a step when they differ. Edits are recorded when an
 * editor is finished, not at each key press.
 */
#include "app/tools/signing/signature_grid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/model/util/files.h"
#include "app/model/workspace.h"
#include "app/ui/dialogs/prompt_dialog.h"
#include "app/ui/icons.h"

namespace veldomark::app {
namespace {

constexpr int kImageHeight = 100;

QComboBox* MakeCombo(const QStringList& items) {
  auto* combo = new QComboBox;
  combo->addItems(items);
  return combo;
}

}  // namespace

// The three combo boxes and the picture exist for `Rows::kDocument` alone. Other methods test
// `key_set_` or `image_` before use, and `key_set_` stands for all three combos, which are created
// together.
SignatureGrid::SignatureGrid(Workspace& workspace, Rows rows, QWidget* parent)
    : QTableWidget(0, 1, parent), workspace_(workspace) {
  horizontalHeader()->hide();
  horizontalHeader()->setStretchLastSection(true);
  verticalHeader()->setMinimumWidth(200);
  setSelectionMode(NoSelection);

  auto* key_row = new QWidget;
  auto* key_layout = new QHBoxLayout(key_row);
  key_layout->setContentsMargins(0, 0, 0, 0);
  key_file_ = new QLineEdit;
  key_file_->setPlaceholderText(Tr("Certificat PKCS#12"));
  auto* browse = new QPushButton("...");
  key_layout->addWidget(key_file_, 1);
  key_layout->addWidget(browse);
  connect(browse, &QPushButton::clicked, this, [this] { ChooseKeyFile(); });
  // `textEdited` fires for typing but not for `setText`, so the caption that `Show` writes for an
  // embedded key does not discard that key. Once the user types, the text counts as a path again.
  connect(key_file_, &QLineEdit::textEdited, this, [this] {
    settings_.embedded_key.reset();
    Changed();
  });
  connect(key_file_, &QLineEdit::editingFinished, this, &SignatureGrid::Record);
  AddRow(Tr("Identité digitale (PKCS#12)"), key_row);
  key_password_ = MakePasswordEdit();
  connect(key_password_, &QLineEdit::textChanged, this, [this] { Changed(); });
  connect(key_password_, &QLineEdit::editingFinished, this, &SignatureGrid::Record);
  AddRow(Tr("Mot de passe de l'identité"), key_password_);
  const QString captions[] = {Tr("Nom du champ conteneur"), Tr("Raison de la signature"),
                              Tr("Localisation du signataire"), Tr("Coordonnées du signataire")};
  // The index fixes the meaning: 0 field name, 1 reason, 2 location, 3 contact. `Settings` and
  // `Show` rely on the same order.
  for (int i = 0; i < 4; ++i) {
    texts_[i] = new QLineEdit;
    connect(texts_[i], &QLineEdit::textChanged, this, [this] { Changed(); });
    connect(texts_[i], &QLineEdit::editingFinished, this, &SignatureGrid::Record);
    AddRow(captions[i], texts_[i]);
  }
  if (rows == Rows::kDocument) {
    key_set_ = MakeCombo(KeySetNames());
    format_ = MakeCombo(SigningFormatNames());
    layer_ = MakeCombo(ImageLayerNames());
    for (QComboBox* combo : {key_set_, format_, layer_}) {
      // `activated` fires for a choice by the user, not for `setCurrentIndex`. A choice is
      // complete at once, so it becomes an undo step without waiting for the focus to leave.
      connect(combo, &QComboBox::activated, this, [this] {
        Changed();
        Record();
      });
    }
    AddRow(Tr("Clé MS Crypto API"), key_set_);
    AddRow(Tr("Codage de la signature"), format_);
    AddRow(Tr("Couche interne de la signature"), layer_);
    auto* image_row = new QPushButton;
    image_row->setFlat(true);
    image_ = new QLabel(image_row);
    image_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* image_layout = new QHBoxLayout(image_row);
    image_layout->addWidget(image_);
    connect(image_row, &QPushButton::clicked, this, [this] { ChooseImage(); });
    AddRow(Tr("Image de la signature"), image_row, kImageHeight);
  }

  edit_ = new QAction(LoadIcon(Icon("edit")), Tr("E&diter la propriété courante"), this);
  undo_action_ = new QAction(LoadIcon(Icon("undo")), Tr("&Annuler les modifications"), this);
  redo_action_ = new QAction(LoadIcon(Icon("history")), Tr("&Rétablir les modifications"), this);
  connect(edit_, &QAction::triggered, this, &SignatureGrid::EditCurrent);
  connect(undo_action_, &QAction::triggered, this, &SignatureGrid::Undo);
  connect(redo_action_, &QAction::triggered, this, &SignatureGrid::Redo);
  addActions({edit_, undo_action_, redo_action_});
  setContextMenuPolicy(Qt::ActionsContextMenu);
  setCurrentCell(0, 0);
  // The editors take the focus themselves: the current cell follows it, and leaving the grid ends an edit.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    for (int row = 0; row < rowCount(); ++row) {
      // The focused widget may lie inside the row's editor, as the line edit and the button of the
      // key row do. When the application loses the focus, `now` is null and the current cell
      // stays.
      QWidget* editor = cellWidget(row, 0);
      if (now && (editor == now || editor->isAncestorOf(now))) setCurrentCell(row, 0);
    }
  });
  // Taken once all the editors exist, so the untouched grid equals its recorded state and offers
  // nothing to undo.
  recorded_ = Settings();
  UpdateActions();
}

void SignatureGrid::AddRow(const QString& caption, QWidget* editor, int height) {
  const int row = rowCount();
  insertRow(row);
  setVerticalHeaderItem(row, new QTableWidgetItem(caption));
  setCellWidget(row, 0, editor);
  setRowHeight(row, height);
}

SignatureSettings SignatureGrid::Settings() const {
  SignatureSettings settings = settings_;
  // With an embedded key the line edit shows a caption instead of a path, so its text must not be
  // taken as the key file.
  if (!settings.HasEmbeddedKey()) settings.key_file = key_file_->text();
  settings.key_password = key_password_->text();
  settings.field_name = texts_[0]->text();
  settings.reason = texts_[1]->text();
  settings.location = texts_[2]->text();
  settings.contact_info = texts_[3]->text();
  if (key_set_) {
    // The combo index is the enum value, which holds as long as the name lists follow the order of
    // the enums.
    settings.key_set = static_cast<KeySet>(key_set_->currentIndex());
    settings.format = static_cast<SigningFormat>(format_->currentIndex());
    settings.layer = static_cast<ImageLayer>(layer_->currentIndex());
  }
  return settings;
}

// The first `Record` saves an edit still in progress, the second the replacement. If A was
// recorded, B is typed and C is set, the steps are A and B: one undo gives B, the next gives A.
void SignatureGrid::SetSettings(const SignatureSettings& settings) {
  Record();
  Show(settings);
  Record();
  Changed();
}

// Filling the editors one after another passes through mixed states; while `showing_` is above 0,
// `Record` ignores them. `settings_` is set first because `Settings` reads the embedded key and
// the picture from it.
void SignatureGrid::Show(const SignatureSettings& settings) {
  ++showing_;
  settings_ = settings;
  key_file_->setText(settings.HasEmbeddedKey() ? Tr("Intégrée au modèle") : settings.key_file);
  key_password_->setText(settings.key_password);
  texts_[0]->setText(settings.field_name);
  texts_[1]->setText(settings.reason);
  texts_[2]->setText(settings.location);
  texts_[3]->setText(settings.contact_info);
  if (key_set_) {
    key_set_->setCurrentIndex(static_cast<int>(settings.key_set));
    format_->setCurrentIndex(static_cast<int>(settings.format));
    layer_->setCurrentIndex(static_cast<int>(settings.layer));
    ShowImage();
  }
  --showing_;
}

// An edit not yet recorded counts as well, since `Undo` records it before stepping back.
bool SignatureGrid::CanUndo() const { return !undo_.empty() || Settings() != recorded_; }

void SignatureGrid::Undo() {
  Record();
  if (undo_.empty()) return;
  // With A in `undo_` and B recorded, B moves to `redo_` and A becomes the recorded state that is
  // shown.
  redo_.push_back(std::exchange(recorded_, undo_.back()));
  undo_.pop_back();
  Show(recorded_);
  Changed();
}

void SignatureGrid::Redo() {
  // An edit in progress becomes a new step here, which clears `redo_`, so there is nothing left to
  // redo after it.
  Record();
  if (redo_.empty()) return;
  undo_.push_back(std::exchange(recorded_, redo_.back()));
  redo_.pop_back();
  Show(recorded_);
  Changed();
}

void SignatureGrid::ForgetHistory() {
  undo_.clear();
  redo_.clear();
  recorded_ = Settings();
  UpdateActions();
}

void SignatureGrid::Record() {
  if (showing_ > 0) return;
  SignatureSettings now = Settings();
  // Leaving an editor without a change adds no step and keeps the redo steps; a real change drops
  // them.
  if (now == recorded_) return;
  undo_.push_back(std::exchange(recorded_, std::move(now)));
  redo_.clear();
  UpdateActions();
}

void SignatureGrid::EditCurrent() {
  QWidget* editor = cellWidget(std::max(currentRow(), 0), 0);
  if (!editor) return;
  // A batch's grid has no picture row.
  if (image_ && editor == image_->parentWidget()) return ChooseImage();
  // The key row is a container, so the line edit inside it is the target; the other editors have
  // no such child and take the focus themselves.
  QWidget* field = editor->findChild<QLineEdit*>() ? editor->findChild<QLineEdit*>() : editor;
  field->setFocus(Qt::OtherFocusReason);
  if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
  if (auto* combo = qobject_cast<QComboBox*>(field)) combo->showPopup();
}

void SignatureGrid::UpdateActions() {
  undo_action_->setEnabled(CanUndo());
  redo_action_->setEnabled(CanRedo());
}

// The picture has no editor to read from, so it goes straight into `settings_`, and it must be
// there before `Record` compares the states.
void SignatureGrid::SetImage(std::string bytes, const QString& type, const QString& file) {
  settings_.image = std::move(bytes);
  settings_.image_type = type;
  settings_.image_file = file;
  ShowImage();
  Record();
  Changed();
}

void SignatureGrid::ChooseKeyFile() {
  const QStringList chosen = workspace_.prompts.AskFilesToOpen(
      {.title = Tr("Ouverture d'un certificat PKCS#12"), .filter = Tr("Fichiers PKCS#12 (*.pfx, *.p12)|*.pfx;*.p12")});
  if (chosen.isEmpty()) return;
  // `setText` does not fire `textEdited`, so the embedded key has to be dropped by hand; otherwise
  // `Settings` would go on ignoring the chosen path.
  settings_.embedded_key.reset();
  key_file_->setText(chosen.first());
  Changed();
  Record();
}

void SignatureGrid::ChooseImage() {
  const QStringList chosen = workspace_.prompts.AskFilesToOpen({
      .title = Tr("Ouverture d'une image"),
      .filter = Tr("Toutes les images") + "|*.bmp;*.gif;*.jpeg;*.jpg;*.png;*.tif;*.tiff",
      .folder = QFileInfo(settings_.image_file).absolutePath(),
  });
  if (chosen.isEmpty()) return;
  if (const auto bytes = ReadFileBytes(chosen.first())) {
    // The type comes from the last suffix of the name, not from the content: "logo.v2.png" gives
    // "PNG".
    SetImage(*bytes, QFileInfo(chosen.first()).suffix().toUpper(), chosen.first());
  }
}

void SignatureGrid::ShowImage() {
  if (!image_) return;
  QImage picture;
  picture.loadFromData(QByteArray::fromStdString(settings_.image));
  // Empty or undecodable bytes clear the label, so no earlier picture stays visible. Others are
  // fitted into 300 by 92 with their proportions kept: 600 by 400 becomes 138 by 92, and a small
  // picture is enlarged.
  image_->setPixmap(picture.isNull() ? QPixmap()
                                     : QPixmap::fromImage(picture.scaled(300, kImageHeight - 8, Qt::KeepAspectRatio,
                                                                         Qt::SmoothTransformation)));
}

}  // namespace veldomark::app
