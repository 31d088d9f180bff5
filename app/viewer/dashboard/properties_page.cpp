/*
 * Lists the properties of the document and of its current page as two sections of rows, some of
 * which lead to a command that edits the value. Two functions gather label, value and command from
 * the summaries and the engine. The list turns them into rows and keeps the commands in a second
 * list with the same numbering, which is how a click on a row finds its command.
 */
#include "app/model/summaries/attachments.h"
#include "app/model/summaries/bookmarks.h"
#include "app/model/summaries/comments.h"
#include "app/model/summaries/fonts.h"
#include "app/model/summaries/form_fields.h"
#include "app/model/summaries/properties.h"
#include "app/model/summaries/security.h"
#include "app/model/util/text.h"
#include "app/ui/icons.h"
#include "app/ui/widgets/detail_list.h"
#include "app/viewer/dashboard/pages.h"

namespace veldomark::app {
namespace {

// The commands that edit a property. A row gets its button once a feature has added the command.
constexpr std::string_view kEditInformation = "DocProperties";
constexpr std::string_view kEditPageLayout = "PagesLayout";

// A row before it is laid out. The command stays empty where the value can't be edited from here.
struct Property {
  QString label;
  QString value;
  std::string_view command;
};

template <typename Items>
QString CountOf(const Items& items) {
  return QString::number(items.size());
}

std::vector<Property> DocumentProperties(const TDocItem& document) {
  const auto& properties = document.Summary<PropertiesSummary>();
  return {
      {Tr("Nom"), document.Title()},
      {Tr("Titre"), properties.title, kEditInformation},
      {Tr("Auteur"), properties.author, kEditInformation},
      {Tr("Sujet"), properties.subject, kEditInformation},
      {Tr("Mots-clés"), properties.keywords, kEditInformation},
      {Tr("Version PDF"), properties.version},
      {Tr("Encryptage"), document.Summary<SecuritySummary>().MethodText(), "DocEncrypt"},
      {Tr("Taille"), Tr("%.2f Ko", properties.file_size / 1024.0)},
      {Tr("Base des URL"), properties.base_url, kEditInformation},
      {Tr("Application"), properties.creator},
      {Tr("Outil de conversion"), properties.producer},
      {Tr("Date de création"), PDFDateToText(properties.creation_date)},
      {Tr("Date de modification"), PDFDateToText(properties.modification_date)},
      {Tr("Nombre de pages"), QString::number(properties.page_count)},
      {Tr("Nombre de fichiers attachés"), CountOf(document.Summary<AttachmentsSummary>().files), "DocAttach"},
      {Tr("Nombre de signets"), CountOf(document.Summary<BookmarksSummary>().bookmarks), "BookmarkManager"},
      {Tr("Nombre de formulaires"), QString::number(document.Summary<FormFieldsSummary>().field_count)},
      {Tr("Nombre d'annotations"), CountOf(document.Summary<CommentsSummary>().comments)},
      {Tr("Nombre de polices"), CountOf(document.Summary<FontsSummary>().fonts), "DocFonts"},
  };
}

// Inches need the decimals: a width of 612 points is 8.5 inches, which a whole number would blur.
// Other units are rounded to whole numbers.
QString SizeText(QSizeF points, Unit unit) {
  const QString label = GetUserUnitLabel(unit);
  return Format(unit == Unit::kInches ? "%.2f %s x %.2f %s" : "%.0f %s x %.0f %s",
                PointsToUserUnit(points.width(), unit), label, PointsToUserUnit(points.height(), unit), label);
}

// Takes the letter that the page gives for its tab order; an empty or unknown one counts as no
// mode.
QString TabOrderText(const QString& mode) {
  if (mode == "S") return Tr("Mode \"Structure\"");
  if (mode == "R") return Tr("Mode \"Rangées\"");
  return mode == "C" ? Tr("Mode \"Colonnes\"") : Tr("Aucun mode");
}

// Without an engine for the document the result is empty, and the page's section is left with just
// its header. A label that merely repeats the page number is dropped: on page 5 the label "5" is
// shown as "-", while "v" is shown as it is.
std::vector<Property> PageProperties(const TDocItem& document, Unit unit) {
  const EngineScope engine(document);
  if (!engine) return {};
  const PageDetails page = PageDetails::Read(*engine, document.CurrentPage());
  return {
      {Tr("Format"), SizeText(page.media_size, unit), kEditPageLayout},
      {Tr("Rognage"), SizeText(page.crop_size, unit), kEditPageLayout},
      {Tr("Orientation"), Format("%d°", page.rotation), kEditPageLayout},
      {Tr("Label"), page.label == QString::number(document.CurrentPage()) ? QString() : page.label},
      {Tr("Nombre de couches"), QString::number(page.content_streams)},
      {Tr("Ordre de tabulation"), TabOrderText(page.tab_order)},
  };
}

// The list behind the page. `commands_` has one entry for each row, headers included, so that a
// row's number is also the index of its command.
class PropertiesList : public DetailList {
 public:
  explicit PropertiesList(const ViewerParts& parts) : parts_(parts) {
    // Activating a row and clicking its button do the same. The commands are looked up at that
    // moment, so they are those of the latest Show.
    const auto edit = [this](int row) { parts_.actions.Run(commands_[row]); };
    connect(this, &DetailList::RowActivated, edit);
    connect(this, &DetailList::RowButtonClicked, edit);
  }

  void Show(const TDocItem& document) {
    std::vector<DetailRow> rows;
    commands_.clear();
    // Adds to both lists in step. The header takes an empty command, without which the rows below
    // it would run their neighbour's: with 19 document properties, "Document" is row 0, its
    // properties are 1 to 19, and the page's header is 20.
    const auto add_section = [&](const QString& header, const std::vector<Property>& properties) {
      rows.push_back(DetailRow::Header(header));
      commands_.emplace_back();
      for (const auto& [label, value, command] : properties) {
        // The edit icon depends on the command being registered now, so a command added later gets
        // its icon at the next Show.
        rows.push_back({.caption = value.isEmpty() ? "-" : value,
                        .detail = label,
                        .button = LoadIcon(parts_.actions.Find(command) ? Icon("edit") : Icon())});
        commands_.push_back(command);
      }
    };
    add_section(Tr("Document"), DocumentProperties(document));
    add_section(Tr("Page %d", document.CurrentPage()),
                PageProperties(document, parts_.workspace.settings->ui.measures));
    SetRows(std::move(rows));
  }

 private:
  // A copy, because the handlers use it long after the constructor's argument may be gone.
  ViewerParts parts_;
  ActionIds commands_;
};

}  // namespace

// Follows the current page because the second section describes that page.
DashboardPage MakePropertiesPage(const ViewerParts& parts) {
  auto* list = new PropertiesList(parts);
  return {.id = kPropertiesPage,
          .title = Msg("Propriétés"),
          .icon = Icon("properties"),
          .content = list,
          .update = [list](const TDocItem& document) { list->Show(document); },
          .follows_current_page = true};
}

}  // namespace veldomark::app
