/*
 * Fills a two-column table with a caption and an editor for each barcode setting and moves the
 * values between these editors and a `BarcodeSettings`. The constructor builds the editors in the
 * order of `Row`. `ShowSettings` loads them, turns points into the user's unit and hides the rows
 * that `Shows` rejects for the symbology; `ReadSettings` goes the opposite way. The style and
 * encoding lists stay empty until `ShowSettings` has run, so it has to come first. While it runs,
 * `showing_` keeps the editors' signals from going out as `Edited`.
 */
#include "app/tools/barcodes/barcode_grid.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QSpinBox>
#include <QStackedWidget>
#include <array>

#include "app/model/translation.h"

namespace veldomark::app {
namespace {

using S = Symbology;

// The values are row numbers of the table as well as positions in `kTitles` and in the
// constructor's `editors`. A new row needs the same place in all three, and `kRowCount` has to
// grow with it.
enum Row {
  kStyle,
  kEncoding,
  kCodeWidth,
  kCodeHeight,
  kBars,  ///< A list of bar widths; the bar width itself for Intelligent Mail.
  kSpaceWidth,
  kFullBarHeight,
  kTrackerHeight,
  kRatio,
  kModuleSize,
  kSymbolSize,  ///< A list of Data Matrix sizes; the symbol's size itself for QR Code.
  kQuietZone,
  kColumns,
  kRows,
  kErrorLevel,
};

constexpr std::array<Msg, BarcodeGrid::kRowCount> kTitles{Msg("Style"),
                                                          Msg("Encodage"),
                                                          Msg("Largeur code"),
                                                          Msg("Hauteur code"),
                                                          Msg("Largeur barres"),
                                                          Msg("Largeur espaces"),
                                                          Msg("Hauteur barres pleines"),
                                                          Msg("Hauteur traqueur"),
                                                          Msg("Ratio Hauteur/Largeur"),
                                                          Msg("Taille module"),
                                                          Msg("Taille symbôle"),
                                                          Msg("Taille marge blanche"),
                                                          Msg("Colonnes fixes (0=Auto)"),
                                                          Msg("Rangées fixes (0=Auto)"),
                                                          Msg("Niveau erreur (-1=Auto)")};

// Decides by symbology whether a row is visible. QR Code, for instance, keeps just `kEncoding` and
// `kSymbolSize`, while PDF417 keeps `kRatio`, `kModuleSize`, `kColumns`, `kRows` and
// `kErrorLevel`.
bool Shows(int row, S s) {
  // This relies on the order of `Symbology`: each value up to `kInterleaved2of5` counts as linear,
  // so a symbology inserted before it would get the style, code size and bar rows.
  const bool linear = static_cast<int>(s) <= static_cast<int>(S::kInterleaved2of5);
  switch (row) {
    case kStyle:
    case kCodeWidth:
    case kCodeHeight:
      return linear;
    case kBars:
      return linear || s == S::kIntelligentMail;
    case kEncoding:
    case kSymbolSize:
      return s == S::kDataMatrix || s == S::kQrCode;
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
    case kQuietZone:
      return s == S::kDataMatrix;
    default:
      return false;
  }
}

// `style` stores the position in this list, so reordering the entries would change what existing
// settings mean. For Interleaved 2 of 5, position 1 adds the check character, 2 the bearer bars
// and 3 both.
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

// `encoding` stores the position. Even a symbology whose encoding row is hidden gets one entry,
// because the clamp in `ShowSettings` needs a list that is not empty.
QStringList EncodingsOf(S s) {
  if (s == S::kQrCode)
    return {Tr("Automatique"), Tr("Numérique"),      Tr("Alphanumérique"),
            "ISO-8859-1",      Tr("UTF-8 avec BOM"), Tr("UTF-8 sans BOM")};
  return {"ASCII"};
}

// `matrix_size` stores the position in this list: 0 is automatic, 1 is 10x10, 6 is 16x16 and 29 is
// 132x132.
QStringList MatrixSizes() {
  QStringList sizes{Tr("Automatique")};
  for (const char* size :
       {"10x10", "12x12", "8x18",  "14x14", "8x32",  "16x16", "12x26",   "18x18",   "20x20",  "12x36",
        "22x22", "16x36", "24x24", "26x26", "16x48", "32x32", "36x36",   "40x40",   "44x44",  "48x48",
        "52x52", "64x64", "72x72", "80x80", "88x88", "96x96", "104x104", "120x120", "132x132"})
    sizes << size;
  return sizes;
}

}  // namespace

BarcodeGrid::BarcodeGrid(Unit unit, QWidget* parent) : QTableWidget(kRowCount, 2, parent), unit_(unit) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  horizontalHeader()->setStretchLastSection(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  const auto edited = [this] {
    if (!showing_) emit Edited();
  };
  const auto combo = [&](const QStringList& items = {}) {
    auto* box = new QComboBox;
    box->addItems(items);
    connect(box, &QComboBox::currentIndexChanged, this, edited);
    return box;
  };
  const auto length = [&](double minimum, double maximum) {
    auto* spin = new QDoubleSpinBox;
    // The decimals come before the range because the spin box rounds its limits to them: with the
    // default of two, 9999.9999 would become 10000.
    spin->setDecimals(4);
    spin->setSingleStep(0.01);
    spin->setRange(minimum, maximum);
    connect(spin, &QDoubleSpinBox::valueChanged, this, edited);
    return spin;
  };
  const auto integer = [&](int minimum, int maximum) {
    auto* spin = new QSpinBox;
    spin->setRange(minimum, maximum);
    connect(spin, &QSpinBox::valueChanged, this, edited);
    return spin;
  };
  // The list is page 0 and the length page 1; `Editor` and the page switches in `ShowSettings`
  // count on this order.
  const auto shared = [](QWidget* list, QWidget* length_editor) {
    auto* stack = new QStackedWidget;
    stack->addWidget(list);
    stack->addWidget(length_editor);
    return stack;
  };
  // The widgets have no parent yet; `setCellWidget` below hands them to the table, which owns them
  // from then on. In the last three rows the lowest value of the range is the automatic one.
  const std::array<QWidget*, kRowCount> editors{
      combo(),
      combo(),
      length(0, 9999.9999),
      length(0, 9999.9999),
      shared(combo({Tr("Largeur standard"), Tr("Réduction de 10% de la largeur")}), length(0.01, 99.9999)),
      length(0.01, 999.9999),
      length(0.01, 999.9999),
      length(0.01, 999.9999),
      length(0.01, 99.9999),
      length(0.01, 99.9999),
      shared(combo(MatrixSizes()), length(0.01, 999.9999)),
      combo({Tr("Normal"), Tr("1 unité"), Tr("2 unités"), Tr("3 unités"), Tr("4 unités")}),
      integer(0, 99),
      integer(0, 99),
      integer(-1, 8)};
  for (int row = 0; row < kRowCount; ++row) {
    auto* title = new QTableWidgetItem(kTitles[static_cast<std::size_t>(row)].Text());
    title->setFlags(Qt::ItemIsEnabled);
    setItem(row, 0, title);
    setCellWidget(row, 1, editors[static_cast<std::size_t>(row)]);
  }
  resizeRowsToContents();
}

// Gives the editor of a row, looking inside the stack of a shared row, where `second` picks the
// length page. In other rows `second` has no effect. Callers cast the result without a check, so
// the row they name must hold the type they expect.
QWidget* BarcodeGrid::Editor(int row, bool second) const {
  QWidget* cell = cellWidget(row, 1);
  if (auto* stack = qobject_cast<QStackedWidget*>(cell)) return stack->widget(second ? 1 : 0);
  return cell;
}

void BarcodeGrid::ShowSettings(const BarcodeSettings& s) {
  showing_ = true;
  const auto length = [this](int row, double points, bool second = false) {
    static_cast<QDoubleSpinBox*>(Editor(row, second))->setValue(PointsToUserUnit(points, unit_));
  };
  // An index beyond the list falls back to its last entry: style 3 in a list with one entry
  // becomes 0. New items are put in before the index is set, since clearing the list loses the
  // selection.
  const auto choose = [this](int row, int index, const QStringList* items = nullptr) {
    auto* combo = static_cast<QComboBox*>(Editor(row));
    if (items) {
      combo->clear();
      combo->addItems(*items);
    }
    combo->setCurrentIndex(std::clamp(index, 0, combo->count() - 1));
  };
  const QStringList styles = StylesOf(s.symbology), encodings = EncodingsOf(s.symbology);
  choose(kStyle, s.style, &styles);
  choose(kEncoding, s.encoding, &encodings);
  length(kCodeWidth, s.code_width);
  length(kCodeHeight, s.code_height);
  choose(kBars, s.narrow_bars);
  length(kBars, s.bar_width, true);
  length(kSpaceWidth, s.space_width);
  length(kFullBarHeight, s.full_bar_height);
  length(kTrackerHeight, s.tracker_height);
  // A ratio has no unit, so it skips the conversion that the lengths go through.
  static_cast<QDoubleSpinBox*>(Editor(kRatio))->setValue(s.height_width_ratio);
  length(kModuleSize, s.module_size);
  choose(kSymbolSize, s.matrix_size);
  length(kSymbolSize, s.symbol_size, true);
  choose(kQuietZone, s.quiet_zone);
  static_cast<QSpinBox*>(Editor(kColumns))->setValue(s.fixed_columns);
  static_cast<QSpinBox*>(Editor(kRows))->setValue(s.fixed_rows);
  static_cast<QSpinBox*>(Editor(kErrorLevel))->setValue(s.error_level);
  // The comparison serves as the page number: false shows the list, true the length.
  static_cast<QStackedWidget*>(cellWidget(kBars, 1))->setCurrentIndex(s.symbology == S::kIntelligentMail);
  static_cast<QStackedWidget*>(cellWidget(kSymbolSize, 1))->setCurrentIndex(s.symbology == S::kQrCode);
  // The height is the frame plus the visible rows: with a frame of 1 pixel and rows of 30, the two
  // rows of QR Code give 2 + 2 * 30 = 62.
  int height = 2 * frameWidth();
  for (int row = kRowCount - 1; row >= 0; --row) {
    setRowHidden(row, !Shows(row, s.symbology));
    if (!isRowHidden(row)) height += rowHeight(row);
  }
  // As tall as the rows shown, so that the preview gets the room.
  setFixedHeight(height);
  showing_ = false;
}

// Reads hidden rows and both pages of the shared rows too, each into a field of its own, so
// settings of other symbologies are carried along. The values come back as the editors hold them,
// within their ranges and rounded to four decimals. The symbology itself is left as it is.
void BarcodeGrid::ReadSettings(BarcodeSettings& s) const {
  const auto points = [this](int row, bool second = false) {
    return UserUnitToPoints(static_cast<QDoubleSpinBox*>(Editor(row, second))->value(), unit_);
  };
  // A list without a selection reports -1, which is stored as 0, the first entry.
  const auto index = [this](int row) { return std::max(0, static_cast<QComboBox*>(Editor(row))->currentIndex()); };
  const auto whole = [this](int row) { return static_cast<QSpinBox*>(Editor(row))->value(); };
  s.style = index(kStyle);
  s.encoding = index(kEncoding);
  s.code_width = points(kCodeWidth);
  s.code_height = points(kCodeHeight);
  s.narrow_bars = index(kBars);
  s.bar_width = points(kBars, true);
  s.space_width = points(kSpaceWidth);
  s.full_bar_height = points(kFullBarHeight);
  s.tracker_height = points(kTrackerHeight);
  s.height_width_ratio = static_cast<QDoubleSpinBox*>(Editor(kRatio))->value();
  s.module_size = points(kModuleSize);
  s.matrix_size = index(kSymbolSize);
  s.symbol_size = points(kSymbolSize, true);
  s.quiet_zone = index(kQuietZone);
  s.fixed_columns = whole(kColumns);
  s.fixed_rows = whole(kRows);
  s.error_level = whole(kErrorLevel);
}

// The current row is -1 before one has been chosen, and it may become hidden when the symbology
// changes.
bool BarcodeGrid::CurrentEditable() const { return currentRow() >= 0 && !isRowHidden(currentRow()); }

void BarcodeGrid::EditCurrent() {
  if (!CurrentEditable()) return;
  QWidget* cell = cellWidget(currentRow(), 1);
  // In a shared row the focus has to go to the page on view, not to the stack around it.
  if (auto* stack = qobject_cast<QStackedWidget*>(cell)) cell = stack->currentWidget();
  cell->setFocus();
}

}  // namespace veldomark::app
