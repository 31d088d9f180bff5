/*
 * Fills the export section of the file menu with pages that list documents and run a command on
 * the chosen ones. Each page is described by one entry of a table, and a shared function builds
 * it, with a format combo above the list where the entry has formats. The chosen format travels as
 * a plain number from the combo to the page's command, which casts it back to its enum. Pages
 * without formats get 0 and ignore it.
 */
#include "app/tools/export/export_menu_pages.h"

#include <QComboBox>
#include <QLabel>
#include <QStandardItemModel>

#include "app/tools/annotations/annot_commands.h"
#include "app/tools/export/export_pages.h"
#include "app/tools/export/extract_files.h"
#include "app/tools/fields/field_commands.h"
#include "app/ui/backstage/menu_file_form.h"
#include "app/ui/widgets/parts.h"
#include "app/viewer/backstage/document_list_page.h"

namespace veldomark::app {
namespace {

/// A row of a format combo: a format's number, or a header that cannot be chosen.
struct FormatRow {
  const char* name;
  // 0 marks a header, and both the initial choice and the run skip it, so a format numbered 0
  // could not be used.
  int format = 0;
  Msg header;
};

using enum ExportFormat;
constexpr FormatRow Header(const char* french) { return {nullptr, 0, Msg(french)}; }
// The number no longer tells which enum it came from. A page's command must therefore cast to the
// enum that its table was built with: ExportFormat here, GridFormat in the overload below.
constexpr FormatRow Row(const char* name, ExportFormat format) { return {name, static_cast<int>(format)}; }
constexpr FormatRow Row(const char* name, GridFormat format) { return {name, static_cast<int>(format)}; }

// "TIFF G4" stands here twice, for single images and for multi-page files. Only the number tells
// them apart, so code must not go by the caption.
constexpr FormatRow kImageFormats[] = {
    Header("Images matricielles"),
    Row("BMP", kBmp),
    Row("JPEG", kJpeg),
    Row("PNG", kPng),
    Row("GIF", kGif),
    Row("TIFF G4", kTiffG4),
    Row("TIFF LZW", kTiffLzw),
    Header("Images vectorielles"),
    Row("EPS", kEps),
    Row("EMF", kEmf),
    Row("EMF+", kEmfPlus),
    Row("WMF", kWmf),
    Header("Images multi-pages"),
    Row("TIFF RGB", kMultipageTiffRgb),
    Row("TIFF G4", kMultipageTiffG4),
};
constexpr FormatRow kWebFormats[] = {Row("HTML5", kHtml5)};
constexpr FormatRow kTextFormats[] = {Row("TXT", kText), Row("CSV", kCsv)};
constexpr FormatRow kGridFormats[] = {
    Row("CSV", GridFormat::kCsv), Row("DOC", GridFormat::kDoc), Row("HTML", GridFormat::kHtml),
    Row("RTF", GridFormat::kRtf), Row("TXT", GridFormat::kTxt), Row("XLS", GridFormat::kXls),
    Row("XML", GridFormat::kXml),
};

/// The first format is chosen. Headers are shown in bold, in the current language.
QComboBox* FormatCombo(std::span<const FormatRow> rows) {
  auto* combo = new QComboBox;
  auto* model = new QStandardItemModel(combo);
  for (const FormatRow& row : rows) {
    // A header has a null name, which gives an empty text; the translated one is set below.
    auto* item = new QStandardItem(QString::fromLatin1(row.name));
    // Qt::UserRole is the role that currentData() reads by default, which is how the number is
    // found again.
    item->setData(row.format, Qt::UserRole);
    if (row.header) {
      item->setEnabled(false);
      QFont bold = item->font();
      bold.setBold(true);
      item->setFont(bold);
      // The lambda holds a bare pointer to the item. The model owns the item once it is appended,
      // so it must not be removed while the model lives.
      OnRetranslate(model, [item, header = row.header] { item->setText(header.Text()); });
    }
    model->appendRow(item);
  }
  combo->setModel(model);
  // The image table opens with a header in row 0, so row 1, BMP, is chosen. Tables without headers
  // start at row 0.
  const auto first = std::ranges::find_if(rows, [](const FormatRow& row) { return row.format != 0; });
  combo->setCurrentIndex(static_cast<int>(first - rows.begin()));
  return combo;
}

const Msg kConvertHint(
    "Sélectionnez un format puis double-cliquez un document ou cochez les documents avant de "
    "cliquer sur le bouton \"Convertir\"");
const Msg kExtractFormatHint(
    "Sélectionnez un format puis double-cliquez un document ou cochez les documents avant de "
    "cliquer sur le bouton \"Extraire\"");
const Msg kExtractHint(
    "Double-cliquez un document ou cochez les documents avant de cliquer sur le bouton "
    "\"Extraire\"");

/// Runs a command on the checked documents with the chosen format's number and caption (0 and empty without a combo).
using ExportRun = std::function<void(const DocumentIds&, int format, const QString& caption)>;

struct ExportPage {
  DocumentList list;
  int order;
  Msg caption;
  Msg title;
  Msg description;
  Msg button;
  std::span<const FormatRow> formats;  ///< Empty for a page without a format.
  ExportRun run;
  bool divider_before = false;
  Msg note;
};

// The setup may be a temporary of the caller: the command is copied into the page's button
// handler, and the combo is filled at once.
void AddExportPage(const WindowParts& parts, const ExportPage& setup) {
  QComboBox* combo = setup.formats.empty() ? nullptr : FormatCombo(setup.formats);
  auto run = [combo, run = setup.run](const DocumentIds& ids) {
    if (!combo) return run(ids, 0, {});
    // A number of 0 means that no format is current, and the click then does nothing.
    if (const int format = combo->currentData().toInt()) run(ids, format, combo->currentText());
  };
  DocumentListPage& page = AddDocumentListPage(
      parts,
      {.section = FileMenuSection::kExport,
       .order = setup.order,
       .caption = setup.caption,
       .divider_before = setup.divider_before},
      {.list = setup.list, .title = setup.title, .description = setup.description, .buttons = {{setup.button, run}}});
  // Position 0 puts the combo above what the page already holds, while a note goes to the end.
  if (combo) page.Body().insertWidget(0, combo, 0, Qt::AlignLeft);
  if (setup.note) {
    QLabel* note = MakeLabel(setup.note);
    note->setWordWrap(true);
    page.Body().addWidget(note);
  }
}

}  // namespace

void RegisterExportPages(const WindowParts& parts) {
  // The commands below keep this reference and run long after this function returns, so the
  // workspace must outlive the menu pages.
  Workspace& workspace = parts.workspace;
  // Shared by the image, web and text pages, whose tables all hold ExportFormat numbers. The
  // export works on pages, so the documents are first turned into all their pages.
  const auto export_pages = [&workspace](const DocumentIds& ids, int format, const QString& caption) {
    TExportCommands(workspace).ExportPagesToFile(AllPagesOf(workspace, ids), static_cast<ExportFormat>(format),
                                                 caption);
  };
  const ExportPage pages[] = {
      {DocumentList::kExportImages, 20, Msg("Convertir PDF vers Images"),
       Msg("Convertir des PDF dans des formats images"), kConvertHint, Msg("&Convertir"), kImageFormats, export_pages,
       true},
      {DocumentList::kExportWeb, 30, Msg("Convertir PDF vers Web"), Msg("Convertir des PDF dans des formats WEB"),
       kConvertHint, Msg("&Convertir"), kWebFormats, export_pages},
      {DocumentList::kExportText, 40, Msg("Extraire Textes"), Msg("Extraire les textes de PDF"), kExtractFormatHint,
       Msg("&Extraire"), kTextFormats, export_pages, true},
      {DocumentList::kExtractFonts,
       50,
       Msg("Extraire Polices"),
       Msg("Extraire les polices de PDF"),
       kExtractHint,
       Msg("&Extraire"),
       {},
       [&workspace](const DocumentIds& ids, int, const QString&) { TExtractCommands(workspace).ExtractFonts(ids); },
       false,
       Msg("Actuellement, seules les polices TrueType embarquées et complètes peuvent être extraites")},
      {DocumentList::kExtractImages,
       60,
       Msg("Extraire Images"),
       Msg("Extraire les images de PDF"),
       kExtractHint,
       Msg("&Extraire"),
       {},
       [&workspace](const DocumentIds& ids, int, const QString&) {
         TExtractCommands(workspace).ExtractImages(AllPagesOf(workspace, ids));
       }},
      {DocumentList::kExtractComments, 70, Msg("Extraire Annotations"),
       Msg("Extraire les contenus des annotations PDF"), kExtractFormatHint, Msg("&Extraire"), kGridFormats,
       [&workspace](const DocumentIds& ids, int format, const QString&) {
         // The cast matches kGridFormats, the table that this page and the form fields page share.
         TAnnotCommands(workspace).ExtractAnnots(AllPagesOf(workspace, ids), static_cast<GridFormat>(format));
       }},
      {DocumentList::kExtractFields, 80, Msg("Extraire Formulaires"), Msg("Extraire les valeurs des formulaires PDF"),
       kExtractFormatHint, Msg("&Extraire"), kGridFormats,
       [&workspace](const DocumentIds& ids, int format, const QString&) {
         TFieldCommands(workspace).ExtractFields(AllPagesOf(workspace, ids), static_cast<GridFormat>(format));
       }},
  };
  for (const ExportPage& page : pages) AddExportPage(parts, page);
}

}  // namespace veldomark::app
