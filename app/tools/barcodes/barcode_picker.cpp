/*
 * Lets the user set up a barcode in a frameless dialog that redraws its preview after each change.
 * `settings_` holds the current state: the grid, the text, the symbology list and the radio
 * buttons write into it, while undo, redo, reset and template loading replace it and call
 * `ShowSettings` to fill the controls. Both ways end in `Refresh`, which draws the preview and
 * emits `Changed`, so that the commands are enabled anew. `undo_` and `redo_` hold whole copies of
 * the settings, and `showing_` keeps the controls from writing back while they are being filled.
 */
#include "app/tools/barcodes/barcode_picker.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <initializer_list>

#include "app/editing/barcodes/barcode_template.h"
#include "app/model/settings/settings_store.h"
#include "app/model/translation.h"
#include "app/model/util/files.h"
#include "app/model/workspace.h"
#include "app/tools/barcodes/barcode_grid.h"
#include "app/ui/icons.h"

namespace veldomark::app {
namespace {

using S = Symbology;

// The position is the numeric value of `Symbology`, both when the list is filled and when its
// index is cast back, so the order has to match the enumeration. The same goes for `kHints`.
constexpr Msg kSymbologies[kSymbologyCount] = {
    Msg("Code39 (Code 3 sur 9, Alpha39)"),
    Msg("EAN-13 ou UPC (European Article Numbering)"),
    Msg("Code128"),
    Msg("PostNet (Postal Numeric Encoding Technique)"),
    Msg("Interleaved 2 of 5"),
    Msg("DataMatrix (Tag)"),
    Msg("OneCode (USPS Intelligent Mail)"),
    Msg("PDF417 (Portable Data File)"),
    Msg("QRCode (Quick Response)"),
};

/// What the information image's hint says of each symbology: where it is defined, and what it encodes.
constexpr std::pair<Msg, Msg> kHints[kSymbologyCount] = {
    {Msg("Standard international ISO/IEC 16388, "),
     Msg("Codification de 43 caractères (a..z, A..Z, 0..9, -, ., $, /, +, % et espace)")},
    {Msg("Standard international ISO/IEC 15420, "), Msg("Codification de 13 chiffres (12 + 1 chiffre de contrôle)")},
    {Msg("Standard international ISO/IEC 15417, "), Msg("Codification des 128 caractères de la table ASCII")},
    {Msg("United States Postal Service, codes ZIP (Zone Improvement Plan), "),
     Msg("Codification de 5, 9 ou 11 chiffres")},
    {Msg("Standard international ISO/IEC 16390, "), Msg("Chiffres codés binaire")},
    {Msg("Standard international ISO/IEC 16022, "), Msg("Codification 2D à haute densité")},
    {Msg("United States Postal Service (remplace POSTNET et PLANET), "),
     Msg("Codification 2D à haute densité de 20, 25, 29 ou 31 chiffres (la valeur du second chiffre ne doit pas "
         "dépassé 4)")},
    {Msg(), Msg("Codification 2D linéaires empilés avec une grande capacité de stockage")},
    {Msg("Standard international ISO/IEC 18004, "), Msg("Codification 2D à haute densité")},
};

// An entry without a source, as for PDF417, gives the contents alone, without an empty first line.
QString HintOf(Symbology symbology) {
  const auto& [source, contents] = kHints[static_cast<int>(symbology)];
  return source ? source.Text() + '\n' + contents.Text() : contents.Text();
}

// An entry with an empty caption becomes a separator in the menu. The second member is the text
// put into the code as it stands.
const std::pair<Msg, const char*> kTags[] = {
    {Msg("&Auteur du document"), "{%au}"},
    {Msg("&Créateur du document"), "{%cr}"},
    {Msg("&Producteur du document"), "{%pr}"},
    {Msg(), nullptr},
    {Msg("&Titre du document"), "{%ti}"},
    {Msg("&Sujet du document"), "{%su}"},
    {Msg("&Mots-clés du document"), "{%ke}"},
    {Msg("Page co&urante du document"), "{%pc}"},
    {Msg("Pages t&otales du document"), "{%pt}"},
    {Msg(), nullptr},
    {Msg("Date de c&réation du document"), "{%dc}"},
    {Msg("Date de modi&fication du document"), "{%dm}"},
    {Msg("&Date courante du système"), "{%dt}"},
    {Msg("&Heure courante du système"), "{%tm}"},
};

}  // namespace

BarcodePicker::BarcodePicker(Workspace& workspace, QWidget* parent, BarcodeSettings settings, DocumentFacts facts,
                             AppearanceSettings look)
    : QDialog(parent),
      workspace_(workspace),
      settings_(std::move(settings)),
      facts_(std::move(facts)),
      look_(std::move(look)),
      unit_((*workspace.settings).ui.measures) {
  // A drop-down without a title. Not a pop-up window: those keep the mouse and the keyboard from the file dialogs and
  // questions that the picker opens.
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setWindowTitle(Tr("Code barres"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* frame = new QFrame;
  frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  outer->addWidget(frame);
  auto* layout = new QVBoxLayout(frame);
  symbology_ = new QComboBox;
  for (const Msg& name : kSymbologies) symbology_->addItem(name.Text());
  info_ = new QLabel;
  info_->setPixmap(LoadIcon(Icon("information")).pixmap(16, 16));
  auto* symbology_line = new QHBoxLayout;
  symbology_line->addWidget(symbology_, 1);
  symbology_line->addWidget(info_);
  layout->addLayout(symbology_line);
  auto* code_line = new QHBoxLayout;
  code_ = new QLineEdit;
  tags_ = new QToolButton;
  tags_->setText("{%}");
  tags_->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(tags_);
  for (const auto& [caption, tag] : kTags) {
    if (!caption) {
      menu->addSeparator();
      continue;
    }
    const QString placeholder = tag;
    // `insert` writes at the cursor and replaces a selection. It fires `textChanged`, so the tag
    // reaches `settings_` and the preview in the same way as typed text.
    menu->addAction(caption.Text(), this, [this, placeholder] { code_->insert(placeholder); });
  }
  tags_->setMenu(menu);
  code_line->addWidget(code_);
  code_line->addWidget(tags_);
  layout->addLayout(code_line);
  length_ = new QLabel;
  layout->addWidget(length_);

  grid_ = new BarcodeGrid(unit_);
  auto* tools = new QToolBar;
  // One `QAction` serves both the toolbar and the grid's menu, so enabling or disabling it takes
  // effect in both.
  const auto command = [this, tools](const char* icon, Msg caption, auto run) {
    QAction* action = new QAction(LoadIcon(Icon(icon)), caption.Text(), this);
    connect(action, &QAction::triggered, this, run);
    tools->addAction(action);
    grid_->addAction(action);
    return action;
  };
  QAction* edit = command("edit", Msg("E&diter la propriété courante"), [this] { grid_->EditCurrent(); });
  // Undo and redo are the same operation with the two stacks swapped.
  QAction* undo = command("undo", Msg("Annuler"), [this] { Restore(undo_, redo_); });
  QAction* redo = command("redo", Msg("Rétablir"), [this] { Restore(redo_, undo_); });
  command("reset", Msg("&Initialiser les paramètres"), [this] { ResetSettings(); });
  command("save", Msg("&Sauver le code et les paramètres comme modèle"), [this] { SaveTemplate(); });
  command("open", Msg("&Charger un modèle de code-barres"), [this] { LoadTemplate(); });
  // The grid's pop-up menu repeats the toolbar.
  grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
  // The edit command depends on the current row, undo and redo on their stacks; hence this runs
  // when the current cell moves as well as after each `Refresh`.
  const auto follow = [this, edit, undo, redo] {
    edit->setEnabled(grid_->CurrentEditable());
    undo->setEnabled(!undo_.empty());
    redo->setEnabled(!redo_.empty());
  };
  connect(grid_, &QTableWidget::currentCellChanged, this, follow);
  connect(this, &BarcodePicker::Changed, this, follow);
  layout->addWidget(tools);
  layout->addWidget(grid_, 1);

  image_ = new QRadioButton(Tr("Créer en tant qu'i&mage"));
  vectors_ = new QRadioButton(Tr("Créer en tant que chemin de &vecteurs"));
  layout->addWidget(image_);
  layout->addWidget(vectors_);
  picture_ = new QLabel;
  picture_->setMinimumSize(160, 160);
  picture_->setAlignment(Qt::AlignCenter);
  layout->addWidget(picture_, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(buttons);
  // Ok closes the dialog even when the code cannot be drawn; whoever ran the picker has to look at
  // `Preview()` before taking the settings.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The first filling comes after `Changed` has been connected, so that undo and redo start out
  // disabled.
  ShowSettings();
  connect(symbology_, &QComboBox::currentIndexChanged, this, [this] {
    if (showing_) return;
    undo_.push_back(settings_);
    redo_.clear();
    settings_.symbology = static_cast<S>(symbology_->currentIndex());
    // Style and encoding are positions in lists that differ between symbologies, so an old
    // position could select something unrelated: style 3 is a readable-number layout for EAN-13
    // but the check character with bearer bars for Interleaved 2 of 5. The other settings stay.
    settings_.style = 0;
    settings_.encoding = 0;
    ShowSettings();
  });
  // The text keeps its own undo; the grid's undo takes back the settings.
  connect(code_, &QLineEdit::textChanged, this, [this] {
    if (showing_) return;
    settings_.code = code_->text();
    Refresh();
  });
  // The two radio buttons exclude each other, so this one toggles whichever is clicked. Listening
  // to `image_` as well would record each switch twice.
  connect(vectors_, &QRadioButton::toggled, this, [this] { ReadSettings(); });
  connect(grid_, &BarcodeGrid::Edited, this, [this] { ReadSettings(); });
}

// Fills the controls from `settings_`, then redraws. It leaves the undo stacks alone; callers that
// replace the settings record the old ones first.
void BarcodePicker::ShowSettings() {
  // Without this flag the first control to change would start `ReadSettings` or a handler in the
  // middle of the filling, which would copy values still standing in the other controls over
  // `settings_` and add a false undo step.
  showing_ = true;
  symbology_->setCurrentIndex(static_cast<int>(settings_.symbology));
  code_->setText(settings_.code);
  (settings_.as_vectors ? vectors_ : image_)->setChecked(true);
  grid_->ShowSettings(settings_);
  tags_->setEnabled(TakesPlaceholders(settings_.symbology));
  info_->setToolTip(HintOf(settings_.symbology));
  showing_ = false;
  Refresh();
}

// Records the old settings, then takes over the values of the controls. A new change drops the
// redo steps, since they led on from a state that has been left. The symbology is not read here,
// as its own handler stores it.
void BarcodePicker::ReadSettings() {
  if (showing_) return;
  undo_.push_back(settings_);
  redo_.clear();
  settings_.code = code_->text();
  settings_.as_vectors = vectors_->isChecked();
  grid_->ReadSettings(settings_);
  Refresh();
}

// Takes the last state off `from` and puts the current one on `to`. With A and B in `undo_` and C
// current, an undo makes B current, leaves A in `undo_` and puts C in `redo_`; a redo then brings
// C back.
void BarcodePicker::Restore(std::vector<BarcodeSettings>& from, std::vector<BarcodeSettings>& to) {
  if (from.empty()) return;
  BarcodeSettings restored = from.back();
  from.pop_back();
  // The text on view is kept whatever the restored state held, because the line edit undoes its
  // text itself.
  restored.code = settings_.code;
  to.push_back(std::exchange(settings_, restored));
  ShowSettings();
}

// Any answer but Yes leaves everything as it was. After a reset, one undo brings the former
// settings back.
void BarcodePicker::ResetSettings() {
  if (workspace_.prompts.Ask(
          Severity::kConfirmation,
          Tr("Désirez-vous remplacer les paramètres") + '\n' + Tr("actuels par les paramètres par défaut ?"),
          Answers::kYesNo) != Answer::kYes)
    return;
  // The block's sizes stay: they come from the block, not from the defaults.
  BarcodeSettings reset;
  // The symbology, the text and the choice between image and vectors survive too; fields not
  // copied here take the defaults of `BarcodeSettings`.
  reset.symbology = settings_.symbology;
  reset.code = settings_.code;
  reset.as_vectors = settings_.as_vectors;
  reset.code_width = settings_.code_width;
  reset.code_height = settings_.code_height;
  reset.symbol_size = settings_.symbol_size;
  reset.matrix_size = settings_.matrix_size;
  undo_.push_back(std::exchange(settings_, reset));
  redo_.clear();
  ShowSettings();
}

// Places the window with its top left corner at `below`, moved as far as needed to stay within the
// screen's available area. On an area from 0 to 1919, a window 400 wide at 1700 would end at 2099,
// so it moves to 1520.
void BarcodePicker::DropDownAt(QPoint below) {
  // The size must be settled first, since the frame below is computed from it.
  adjustSize();
  const QScreen* screen = QGuiApplication::screenAt(below);
  // `screenAt` gives null for a point outside the screens.
  if (!screen) screen = QGuiApplication::primaryScreen();
  QRect frame(below, size());
  if (screen) {
    const QRect area = screen->availableGeometry();
    if (frame.right() > area.right()) frame.moveRight(area.right());
    if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
    // Left and top are corrected last, so that a window larger than the screen keeps its top left
    // corner in view. With a height of 1200 on an area of 1080, the bottom rule puts the top at
    // -120 and this step brings it back to 0.
    if (frame.left() < area.left()) frame.moveLeft(area.left());
    if (frame.top() < area.top()) frame.moveTop(area.top());
  }
  move(frame.topLeft());
}

void BarcodePicker::Refresh() {
  // Counts the text as typed: a tag such as "{%pc}" adds its five characters, not the length of
  // what it stands for.
  length_->setText(Tr("%d caractères", static_cast<int>(settings_.code.size())));
  constexpr double kPreviewDpi = 96;
  preview_ = DrawBarcodePreview(settings_, Data(), look_, kPreviewDpi);
  // The field's colour tells whether the code can be drawn: green with a preview, red without one,
  // when the picture is emptied as well.
  code_->setStyleSheet(preview_ ? "QLineEdit { background: lime; color: black; }"
                                : "QLineEdit { background: red; color: white; }");
  picture_->setPixmap(preview_ ? QPixmap::fromImage(preview_->picture) : QPixmap());
  emit Changed();
}

// Writes the text and the settings, with the unit in use, to a file that the user names.
// Cancelling ends it without a message. The settings and the undo steps stay untouched.
void BarcodePicker::SaveTemplate() {
  const QString filter = Tr("[WOXC] Modèles de code-barres (*.woxc)|*.woxc");
  const QString folder = workspace_.settings.LastFolder(FolderPurpose::kTemplates);
  const std::optional<QString> path =
      workspace_.prompts.AskFileToSave({.title = Tr("Enregistrer le modèle de code-barres sous"),
                                        .filter = filter,
                                        .folder = folder,
                                        .file_name = Tr("NouveauModèle") + ".woxc"});
  if (!path) return;
  const std::string bytes = SaveBarcodeTemplate(settings_, unit_);
  if (!WriteFileBytes(*path, bytes)) {
    workspace_.prompts.Tell(Severity::kError,
                            Tr("Erreur rencontrée lors de la sauvegarde du modèle de code-barres \"%s\" ...", *path));
    return;
  }
  // The folder is remembered only after the file has been written, so a failed save does not
  // change where the next dialog opens.
  workspace_.settings.SetLastFolder(FolderPurpose::kTemplates, QFileInfo(*path).path());
  workspace_.prompts.Tell(Severity::kInformation, Tr("Sauvegarde du modèle de code-barres \"%s\" effectuée !", *path));
}

// Replaces the settings by those of a template file. Only the first chosen path is used, and
// cancelling changes nothing.
void BarcodePicker::LoadTemplate() {
  const QStringList paths =
      workspace_.prompts.AskFilesToOpen({.title = Tr("Charger un modèle de code-barres"),
                                         .filter = Tr("[WOXC] Modèles de code-barres (*.woxc)|*.woxc"),
                                         .folder = workspace_.settings.LastFolder(FolderPurpose::kTemplates)});
  if (paths.isEmpty()) return;
  QFile file(paths.first());
  // A file that cannot be opened and one whose contents are refused both end as an empty result,
  // so they share one message and `settings_` stays as it was.
  const std::optional<BarcodeSettings> loaded =
      file.open(QIODevice::ReadOnly) ? LoadBarcodeTemplate(file.readAll().toStdString(), unit_, settings_)
                                     : std::nullopt;
  if (!loaded) {
    workspace_.prompts.Tell(
        Severity::kError,
        Tr("Erreur rencontrée lors de la lecture du modèle de code-barres \"%s\" ...", paths.first()));
    return;
  }
  // Loading is recorded like any other change, so an undo returns to the settings before it,
  // though with the text then on view.
  undo_.push_back(std::exchange(settings_, *loaded));
  redo_.clear();
  ShowSettings();
  workspace_.prompts.Tell(Severity::kInformation,
                          Tr("Chargement du modèle de code-barres \"%s\" effectué !", paths.first()));
}

}  // namespace veldomark::app
