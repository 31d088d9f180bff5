/*
 * Builds a dialog that edits one BarcodeSettings value and redraws a preview after each edit.
 * ShowSettings copies the settings to the widgets, ReadSettings copies the widgets back, and both
 * end in Refresh, which draws the preview; the showing_ flag keeps the first from setting off the
 * second. The form has one editor for each Row, built once and then shown or hidden by symbology,
 * so Row, the titles, editors_ and the form's rows must keep the same order. Lengths are held in
 * points and shown in the user's unit.
 */
#include "app/editor/barcode_picker.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <initializer_list>

#include "app/editing/barcode_template.h"
#include "app/model/settings/settings_store.h"
#include "app/model/translation.h"
#include "app/model/workspace.h"

namespace veldomark::app {
namespace {

using S = Symbology;

// The index in this list is the Symbology value, as the combo box's index is cast straight to the
// enum and back. A name moved here without its enumerator would pick another symbology.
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

// An empty caption stands for a separator in the menu; the loop that fills the menu moves on
// before it reads the null tag.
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

/// The settings' editors, in the picker's order; two rows that share a title hold a list for some symbologies and a
/// length for others.
enum Row {
  // The value is the index into the titles, into editors_ and into the form's rows. A new setting
  // therefore needs its place in each, a case in Shows, and an editor in BuildRows whose type
  // matches the casts in ShowSettings and ReadSettings.
  kStyle,
  kEncoding,
  kCodeWidth,
  kCodeHeight,
  kBarsChoice,
  kBarWidth,
  kSpaceWidth,
  kFullBarHeight,
  kTrackerHeight,
  kRatio,
  kModuleSize,
  kMatrixSize,
  kSymbolSize,
  kQuietZone,
  kColumns,
  kRows,
  kErrorLevel,
  // Stays last: it sizes the title array and bounds the loops over the rows.
  kRowCount
};

// Decides by symbology alone which editors are on screen; hidden ones stay alive and keep their
// values. Rows that share a title are shown for different symbologies: "Taille symbôle" is
// kMatrixSize for DataMatrix and kSymbolSize for QRCode.
bool Shows(Row row, S s) {
  // Goes by the order of the enum: the linear symbologies must come first and end with
  // kInterleaved2of5. Code39, at index 0, counts as linear; DataMatrix, the next after Interleaved
  // 2 of 5, does not.
  const bool linear = static_cast<int>(s) <= static_cast<int>(S::kInterleaved2of5);
  switch (row) {
    case kStyle:
    case kCodeWidth:
    case kCodeHeight:
    case kBarsChoice:
      return linear;
    case kEncoding:
      return s == S::kDataMatrix || s == S::kQrCode;
    case kBarWidth:
    case kSpaceWidth:
    case kFullBarHeight:
    case kTrackerHeight:
      return s == S::kIntelligentMail;
    case kRatio:
    case kColumns:
    case kRows:
    case kErrorLevel:
      return s == S::kPdf417;
    case kModuleSize:
      return s == S::kDataMatrix || s == S::kPdf417;
    case kMatrixSize:
    case kQuietZone:
      return s == S::kDataMatrix;
    case kSymbolSize:
      return s == S::kQrCode;
    // Named so that the switch covers each enumerator and a compiler can warn about a new row that
    // is left out.
    case kRowCount:
      break;
  }
  return false;
}

// The position in the list is what the style setting holds, so a change of order changes what a
// stored number means. Symbologies without styles get one entry, which keeps the combo box at a
// valid index 0.
QStringList StylesOf(S s) {
  if (s == S::kEan13)
    return {Tr("Dessiner le code barres uniquement"), Tr("Elargir les barres de garde"),
            Tr("Dessiner les numéros lisibles"), Tr("Dessiner les numéros lisibles, avec espaces à droite"),
            Tr("Dessiner au format UPC (l'entête zéro n'est pas représenté)")};
  if (s == S::kInterleaved2of5)
    return {Tr("Pas de caractère de contrôle, pas de barres porteuses"),
            Tr("Avec caractère de contrôle, pas de barres porteuses"),
            Tr("Pas de caractère de contrôle, avec barres porteuses"),
            Tr("Avec caractère de contrôle, avec barres porteuses")};
  return {Tr("Défaut")};
}

// DataMatrix, the other symbology that shows this row, has the single entry ASCII. The rest get it
// too, but their row is hidden.
QStringList EncodingsOf(S s) {
  if (s == S::kQrCode)
    return {Tr("Automatique"), Tr("Numérique"),      Tr("Alphanumérique"),
            "ISO-8859-1",      Tr("UTF-8 avec BOM"), Tr("UTF-8 sans BOM")};
  return {"ASCII"};
}

// The index is what the matrix size setting holds: 0 leaves the size automatic, 1 is 10x10, 3 is
// 8x18. A size inserted midway would shift the meaning of each index after it.
QStringList MatrixSizes() {
  QStringList sizes{Tr("Automatique")};
  for (const char* size :
       {"10x10", "12x12", "8x18",  "14x14", "8x32",  "16x16", "12x26",   "18x18",   "20x20",  "12x36",
        "22x22", "16x36", "24x24", "26x26", "16x48", "32x32", "36x36",   "40x40",   "44x44",  "48x48",
        "52x52", "64x64", "72x72", "80x80", "88x88", "96x96", "104x104", "120x120", "132x132"})
    sizes << size;
  return sizes;
}

// Makes a spin box for a value from 0.01 to `maximum`. It has no parent yet; the form it is added
// to gives it one, which then owns it.
QDoubleSpinBox* LengthSpin(double maximum) {
  auto* spin = new QDoubleSpinBox;
  // Set before the range, as Qt rounds the limits to the decimals in force: with its default of
  // two, 99.9999 would become 100.
  spin->setDecimals(4);
  spin->setSingleStep(0.01);
  spin->setRange(0.01, maximum);
  return spin;
}

}  // namespace

// ShowSettings touches nearly all the widgets, so it runs once they exist, and the symbology, the
// code and the vector choice are connected only after it. `workspace` is kept by reference and
// must outlive the dialog. The unit is read once here and holds for as long as the dialog is open.
BarcodePicker::BarcodePicker(Workspace& workspace, QWidget* parent, BarcodeSettings settings, DocumentFacts facts,
                             AppearanceSettings look)
    : QDialog(parent),
      workspace_(workspace),
      settings_(std::move(settings)),
      facts_(std::move(facts)),
      look_(std::move(look)),
      unit_((*workspace.settings).ui.measures) {
  setWindowTitle(Tr("Code barres"));
  auto* layout = new QVBoxLayout(this);
  symbology_ = new QComboBox;
  for (const Msg& name : kSymbologies) symbology_->addItem(name.Text());
  layout->addWidget(symbology_);
  auto* code_line = new QHBoxLayout;
  code_ = new QLineEdit;
  auto* tags = new QToolButton;
  tags->setText("{%}");
  tags->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(tags);
  for (const auto& [caption, tag] : kTags) {
    if (!caption) {
      menu->addSeparator();
      continue;
    }
    // The lambda needs its own copy, as it runs long after this loop has ended.
    const QString placeholder = tag;
    // The placeholder goes in at the cursor, in place of any selected text; textChanged then leads
    // to ReadSettings, so the preview follows.
    menu->addAction(caption.Text(), this, [this, placeholder] { code_->insert(placeholder); });
  }
  tags->setMenu(menu);
  code_line->addWidget(code_);
  code_line->addWidget(tags);
  layout->addLayout(code_line);
  length_ = new QLabel;
  layout->addWidget(length_);
  rows_ = new QFormLayout;
  layout->addLayout(rows_);
  BuildRows();
  auto* image = new QRadioButton(Tr("Créer en tant qu'i&mage"));
  vectors_ = new QRadioButton(Tr("Créer en tant que chemin de &vecteurs"));
  (settings_.as_vectors ? vectors_ : image)->setChecked(true);
  layout->addWidget(image);
  layout->addWidget(vectors_);
  picture_ = new QLabel;
  picture_->setMinimumSize(160, 160);
  picture_->setAlignment(Qt::AlignCenter);
  layout->addWidget(picture_, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->addButton(Tr("&Sauver le code et les paramètres comme modèle"), QDialogButtonBox::ActionRole)
      ->setObjectName("GridSave");
  buttons->addButton(Tr("&Charger un modèle de code-barres"), QDialogButtonBox::ActionRole)->setObjectName("GridLoad");
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The signal comes for OK and Cancel too, so the object names pick out the two template buttons.
  // Those have the action role, which neither accepts nor rejects the dialog.
  connect(buttons, &QDialogButtonBox::clicked, this, [this](QAbstractButton* button) {
    if (button->objectName() == "GridSave") SaveTemplate();
    if (button->objectName() == "GridLoad") LoadTemplate();
  });
  ShowSettings();
  connect(symbology_, &QComboBox::currentIndexChanged, this, [this] {
    // ShowSettings sets this combo box itself; without the test, a template just loaded would lose
    // its style and encoding here.
    if (showing_) return;
    settings_.symbology = static_cast<S>(symbology_->currentIndex());
    // Style and encoding are indexes into lists that depend on the symbology, so the old ones lose
    // their meaning: EAN-13 has a style 4, while Interleaved 2 of 5 ends at 3. The other settings
    // carry over.
    settings_.style = 0;
    settings_.encoding = 0;
    ShowSettings();
  });
  connect(code_, &QLineEdit::textChanged, this, [this] { ReadSettings(); });
  connect(vectors_, &QRadioButton::toggled, this, [this] { ReadSettings(); });
}

// Each editor gets its entries or range before it is connected. Otherwise the first entry added,
// or a value moved into range, would call ReadSettings while editors_ is incomplete and vectors_
// is still null.
void BarcodePicker::BuildRows() {
  const std::array<Msg, kRowCount> titles{Msg("Style"),
                                          Msg("Encodage"),
                                          Msg("Largeur code"),
                                          Msg("Hauteur code"),
                                          Msg("Largeur barres"),
                                          Msg("Largeur barres"),
                                          Msg("Largeur espaces"),
                                          Msg("Hauteur barres pleines"),
                                          Msg("Hauteur traqueur"),
                                          Msg("Ratio Hauteur/Largeur"),
                                          Msg("Taille module"),
                                          Msg("Taille symbôle"),
                                          Msg("Taille symbôle"),
                                          Msg("Taille marge blanche"),
                                          Msg("Colonnes fixes (0=Auto)"),
                                          Msg("Rangées fixes (0=Auto)"),
                                          Msg("Niveau erreur (-1=Auto)")};
  for (int row = 0; row < kRowCount; ++row) {
    QWidget* editor = nullptr;
    switch (row) {
      case kStyle:
      case kEncoding:
      case kBarsChoice:
      case kMatrixSize:
      case kQuietZone: {
        auto* combo = new QComboBox;
        // The style and encoding boxes stay empty here, since their entries depend on the
        // symbology and come from ShowSettings.
        if (row == kBarsChoice) combo->addItems({Tr("Largeur standard"), Tr("Réduction de 10% de la largeur")});
        if (row == kMatrixSize) combo->addItems(MatrixSizes());
        if (row == kQuietZone)
          combo->addItems({Tr("Normal"), Tr("1 unité"), Tr("2 unités"), Tr("3 unités"), Tr("4 unités")});
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { ReadSettings(); });
        editor = combo;
        break;
      }
      case kColumns:
      case kRows:
      case kErrorLevel: {
        auto* spin = new QSpinBox;
        // Columns and rows run from 0, which means automatic, to 99; the error level runs from -1,
        // its automatic value, to 8.
        spin->setRange(row == kErrorLevel ? -1 : 0, row == kErrorLevel ? 8 : 99);
        connect(spin, &QSpinBox::valueChanged, this, [this] { ReadSettings(); });
        editor = spin;
        break;
      }
      default: {
        // These limits apply to the number as shown, in the user's unit, so the longest length in
        // points depends on that unit. The ratio is a plain number and shares the smallest limit.
        const double maximum = row == kCodeWidth || row == kCodeHeight                   ? 9999.9999
                               : row == kBarWidth || row == kRatio || row == kModuleSize ? 99.9999
                                                                                         : 999.9999;
        QDoubleSpinBox* spin = LengthSpin(maximum);
        // The width and height of the whole code may also be 0, which LengthSpin rules out for the
        // rest.
        if (row == kCodeWidth || row == kCodeHeight) spin->setMinimum(0);
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this] { ReadSettings(); });
        editor = spin;
        break;
      }
    }
    // The form had no rows before this loop, so the form row and the index in editors_ both come
    // out equal to `row`; setRowVisible and the casts rely on it.
    rows_->addRow(titles[static_cast<std::size_t>(row)].Text(), editor);
    editors_.push_back(editor);
  }
}

// Copies the settings to the widgets and redraws the preview once. Each setter may emit a change
// signal, on which ReadSettings would store a mix of new and old values, so showing_ holds it off
// until all are set.
void BarcodePicker::ShowSettings() {
  showing_ = true;
  const BarcodeSettings s = settings_;
  const auto length = [this](double points) { return PointsToUserUnit(points, unit_); };
  symbology_->setCurrentIndex(static_cast<int>(s.symbology));
  code_->setText(s.code);
  auto* style = static_cast<QComboBox*>(editors_[kStyle]);
  style->clear();
  style->addItems(StylesOf(s.symbology));
  // Selected after the new entries are in, since clearing the list drops the selection and an
  // index past its end selects nothing.
  style->setCurrentIndex(s.style);
  auto* encoding = static_cast<QComboBox*>(editors_[kEncoding]);
  encoding->clear();
  encoding->addItems(EncodingsOf(s.symbology));
  encoding->setCurrentIndex(s.encoding);
  static_cast<QComboBox*>(editors_[kBarsChoice])->setCurrentIndex(s.narrow_bars);
  static_cast<QComboBox*>(editors_[kMatrixSize])->setCurrentIndex(s.matrix_size);
  static_cast<QComboBox*>(editors_[kQuietZone])->setCurrentIndex(s.quiet_zone);
  // The ratio goes in as it is, because it has no unit to convert.
  const std::pair<Row, double> lengths[] = {{kCodeWidth, length(s.code_width)},
                                            {kCodeHeight, length(s.code_height)},
                                            {kBarWidth, length(s.bar_width)},
                                            {kSpaceWidth, length(s.space_width)},
                                            {kFullBarHeight, length(s.full_bar_height)},
                                            {kTrackerHeight, length(s.tracker_height)},
                                            {kRatio, s.height_width_ratio},
                                            {kModuleSize, length(s.module_size)},
                                            {kSymbolSize, length(s.symbol_size)}};
  for (const auto& [row, value] : lengths) static_cast<QDoubleSpinBox*>(editors_[row])->setValue(value);
  static_cast<QSpinBox*>(editors_[kColumns])->setValue(s.fixed_columns);
  static_cast<QSpinBox*>(editors_[kRows])->setValue(s.fixed_rows);
  static_cast<QSpinBox*>(editors_[kErrorLevel])->setValue(s.error_level);
  // Hides the label together with the editor, so no title is left without its field.
  for (int row = 0; row < kRowCount; ++row) rows_->setRowVisible(row, Shows(static_cast<Row>(row), s.symbology));
  showing_ = false;
  Refresh();
}

// Stores the values of all editors, hidden ones included, whichever of them changed. The symbology
// is not among them, as its own handler stores it. Lengths come back as the spin boxes hold them,
// within their range and rounded to four decimals.
void BarcodePicker::ReadSettings() {
  if (showing_) return;
  const auto points = [this](int row) {
    return UserUnitToPoints(static_cast<QDoubleSpinBox*>(editors_[static_cast<std::size_t>(row)])->value(), unit_);
  };
  const auto index = [this](int row) {
    // A combo box with nothing selected reports -1, which is taken as the first entry.
    return std::max(0, static_cast<QComboBox*>(editors_[static_cast<std::size_t>(row)])->currentIndex());
  };
  BarcodeSettings& s = settings_;
  s.code = code_->text();
  s.style = index(kStyle);
  s.encoding = index(kEncoding);
  s.code_width = points(kCodeWidth);
  s.code_height = points(kCodeHeight);
  s.narrow_bars = index(kBarsChoice);
  s.bar_width = points(kBarWidth);
  s.space_width = points(kSpaceWidth);
  s.full_bar_height = points(kFullBarHeight);
  s.tracker_height = points(kTrackerHeight);
  s.height_width_ratio = static_cast<QDoubleSpinBox*>(editors_[kRatio])->value();
  s.module_size = points(kModuleSize);
  s.matrix_size = index(kMatrixSize);
  s.symbol_size = points(kSymbolSize);
  s.quiet_zone = index(kQuietZone);
  s.fixed_columns = static_cast<QSpinBox*>(editors_[kColumns])->value();
  s.fixed_rows = static_cast<QSpinBox*>(editors_[kRows])->value();
  s.error_level = static_cast<QSpinBox*>(editors_[kErrorLevel])->value();
  s.as_vectors = vectors_->isChecked();
  Refresh();
}

void BarcodePicker::Refresh() {
  // Counts the text as typed, so the placeholder {%au} adds five characters, whereas the preview
  // below encodes Data(), where the placeholders are replaced.
  length_->setText(Tr("%d caractères", static_cast<int>(settings_.code.size())));
  constexpr double kPreviewDpi = 96;
  // An empty result means that the text cannot be encoded: the field turns red and the old picture
  // is cleared, so that it is not taken for the current code.
  preview_ = DrawBarcodePreview(settings_, Data(), look_, kPreviewDpi);
  code_->setStyleSheet(preview_ ? "QLineEdit { background: lime; color: black; }"
                                : "QLineEdit { background: red; color: white; }");
  picture_->setPixmap(preview_ ? QPixmap::fromImage(preview_->picture) : QPixmap());
}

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
  QFile file(*path);
  // A short write counts as a failure just as a file that cannot be opened does; the write is
  // tried only once the file is open.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), std::ssize(bytes)) != std::ssize(bytes)) {
    workspace_.prompts.Tell(Severity::kError,
                            Tr("Erreur rencontrée lors de la sauvegarde du modèle de code-barres \"%s\" ...", *path));
    return;
  }
  // Reached only after the write succeeded, so a failed or cancelled save leaves the remembered
  // folder as it was.
  workspace_.settings.SetLastFolder(FolderPurpose::kTemplates, QFileInfo(*path).path());
  workspace_.prompts.Tell(Severity::kInformation, Tr("Sauvegarde du modèle de code-barres \"%s\" effectuée !", *path));
}

void BarcodePicker::LoadTemplate() {
  const QStringList paths =
      workspace_.prompts.AskFilesToOpen({.title = Tr("Charger un modèle de code-barres"),
                                         .filter = Tr("[WOXC] Modèles de code-barres (*.woxc)|*.woxc"),
                                         .folder = workspace_.settings.LastFolder(FolderPurpose::kTemplates)});
  if (paths.isEmpty()) return;
  QFile file(paths.first());
  // A file that cannot be opened and one that cannot be read as a template both end as an empty
  // value and get the same message.
  const std::optional<BarcodeSettings> loaded =
      file.open(QIODevice::ReadOnly) ? LoadBarcodeTemplate(file.readAll().toStdString(), unit_, settings_)
                                     : std::nullopt;
  if (!loaded) {
    workspace_.prompts.Tell(
        Severity::kError,
        Tr("Erreur rencontrée lors de la lecture du modèle de code-barres \"%s\" ...", paths.first()));
    return;
  }
  // The settings are replaced only now, so a failed load leaves the dialog as it was. ShowSettings
  // must follow, or the next edit would write the old widget values over the loaded ones.
  settings_ = *loaded;
  ShowSettings();
  workspace_.prompts.Tell(Severity::kInformation,
                          Tr("Chargement du modèle de code-barres \"%s\" effectué !", paths.first()));
}

}  // namespace veldomark::app
