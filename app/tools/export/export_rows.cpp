/*
 * Registers the actions that export or extract from the active document: one per format, one per
 * gallery holding the menu of its formats, and one each for images and fonts. The galleries are
 * plain data, and a loop turns their entries into actions that hand a format and a caption to
 * TExportCommands. The actions ask the page manager for the document and its targets when they
 * run, so no selection is stored. Manager and workspace are captured by reference and must outlive
 * the actions.
 */
#include "app/tools/export/export_rows.h"

#include "app/tools/export/export_menu_pages.h"
#include "app/tools/export/export_pages.h"
#include "app/tools/export/extract_files.h"
#include "app/tools/manager/page_manager.h"
#include "app/ui/action_table.h"
#include "app/ui/icon_table.h"

namespace veldomark::app {
namespace {

constexpr RibbonGroupId kExportGroup{RibbonTab::kConvert, 20, Msg("Exporter")};
constexpr RibbonGroupId kExtractGroup{RibbonTab::kConvert, 30, Msg("Extraire")};

constexpr IconRow kIcons[] = {
    {"export-bitmap", "image-x-generic"}, {"export-vector", "draw-bezier-curves"}, {"export-web", "text-html"},
    {"export-multiple", "image-tiff"},    {"export-text", "text-plain"},           {"export", "document-export"},
};

// `captions` runs parallel to `items`: both need the same length and order, since the loop reads
// them with one index. The ids are views of string literals, which last as long as the program.
struct Gallery {
  std::string_view id;
  Msg caption;
  Icon icon;
  std::vector<std::pair<std::string_view, ExportFormat>> items;
  std::vector<const char*> captions;
};

}  // namespace

void RegisterExportCommands(const WindowParts& parts, PageManager& manager) {
  AddIcons(kIcons);
  using enum ExportFormat;
  // A caption is more than a label, because ExportExtension makes the file extension from it:
  // renaming "TIFF LZW" would change "tiff". "EMF" and "EMF+" both give "emf", so exporting the
  // same page in both formats to one folder leads to the same path.
  const std::vector<Gallery> galleries = {
      {"ExportToBitmap",
       Msg("Images matricielles"),
       Icon("export-bitmap"),
       {{"ExportBMP", kBmp},
        {"ExportJPEG", kJpeg},
        {"ExportPNG", kPng},
        {"ExportGIF", kGif},
        {"ExportTIFFG4", kTiffG4},
        {"ExportTIFFLZW", kTiffLzw}},
       {"BMP", "JPEG", "PNG", "GIF", "TIFF G4", "TIFF LZW"}},
      {"ExportToVector",
       Msg("Images vectorielles"),
       Icon("export-vector"),
       {{"ExportEPS", kEps}, {"ExportEMF", kEmf}, {"ExportEMFPlus", kEmfPlus}, {"ExportWMF", kWmf}},
       {"EPS", "EMF", "EMF+", "WMF"}},
      {"ExportToWeb", Msg("Images Web"), Icon("export-web"), {{"ExportHTML5", kHtml5}}, {"HTML5"}},
      {"ExportToMultiple",
       Msg("Images multi-pages"),
       Icon("export-multiple"),
       {{"ExportMultiTIFFRGB", kMultipageTiffRgb}, {"ExportMultiTIFFG4", kMultipageTiffG4}},
       {"TIFF RGB", "TIFF G4"}},
      {"ExtractTextToFile",
       Msg("Textes"),
       Icon("export-text"),
       {{"ExportTXT", kText}, {"ExportCSV", kCsv}},
       {"TXT", "CSV"}},
  };
  const std::function<bool()> enabled = [&manager] {
    const TDocItem* document = manager.Active();
    // The null test comes first because CanExport takes a reference.
    return document && TExportCommands::CanExport(*document) && !manager.Targets().empty();
  };
  const std::function<bool()> extractable = [&manager] {
    const TDocItem* document = manager.Active();
    // Differs from `enabled` in the right it asks for: copying or accessibility instead of
    // printing.
    return document && TExtractCommands::CanExtract(*document) && !manager.Targets().empty();
  };
  for (const Gallery& gallery : galleries) {
    const bool texts = gallery.id == "ExtractTexts";
    ActionIds menu;
    for (size_t i = 0; i < gallery.items.size(); ++i) {
      const auto [id, format] = gallery.items[i];
      // Captured by value below, since `galleries` ends with this function while the action runs
      // later.
      const QString caption = gallery.captions[i];
      menu.push_back(id);
      parts.actions.Add(
          {.id = id,
           .caption = Msg(gallery.captions[i]),
           .icon = gallery.icon,
           .enabled = enabled,
           .run = [&workspace = parts.workspace, &manager, format, caption] {
             // Looked up again at each run, as the active document may have changed since the
             // action was added.
             TDocItem* document = manager.Active();
             if (!document) return;
             TExportCommands(workspace).ExportPagesToFile({{document->Id(), manager.Targets()}}, format, caption);
           }});
    }
    // Added after its entries, whose ids it lists. menu.front() requires a gallery with at least
    // one item.
    parts.actions.Add({.id = gallery.id,
                       .caption = gallery.caption,
                       .icon = gallery.icon,
                       .places = {{texts ? kExtractGroup : kExportGroup}},
                       .menu = menu,
                       .repeats = menu.front(),
                       .enabled = texts ? extractable : enabled});
  }
  parts.actions.Add({.id = "ExtractImages",
                     .caption = Msg("Images"),
                     .icon = Icon("image"),
                     .places = {{kExtractGroup}},
                     .enabled = extractable,
                     .run = [&workspace = parts.workspace, &manager] {
                       if (TDocItem* document = manager.Active())
                         TExtractCommands(workspace).ExtractImages({{document->Id(), manager.Targets()}});
                     }});
  parts.actions.Add({.id = "ExtractFonts",
                     .caption = Msg("Polices TrueType"),
                     .icon = Icon("fonts"),
                     .places = {{kExtractGroup}},
                     .enabled = extractable,
                     .run = [&workspace = parts.workspace, &manager] {
                       // Fonts are taken from the document as a whole, so only its id is passed;
                       // the targets merely decide whether the action is enabled.
                       if (TDocItem* document = manager.Active())
                         TExtractCommands(workspace).ExtractFonts({document->Id()});
                     }});
  RegisterExportPages(parts);
}

}  // namespace veldomark::app
