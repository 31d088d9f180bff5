/*
 * Looks up the picture name and tint of an icon role in two places: a constant array for the
 * shared roles and a map that AddIcons fills while the program runs. FindIconRow searches the
 * array first and the map only after a miss, so a role in the array keeps its picture even if a
 * feature adds the same one. A feature has to call AddIcons before its roles are looked up, or the
 * lookup gives null. The map has no lock, so adding must not overlap with other calls on another
 * thread.
 */
#include "app/ui/icon_table.h"

#include <algorithm>
#include <map>
#include <vector>

namespace veldomark::app {
namespace {

using enum IconTint;

// The roles that several features share, sorted by role. Blue is for documents and views, green for making, amber for
// protection, red for removing.
constexpr IconRow kIcons[] = {
    {"add", "list-add"},
    {"align-center", "format-justify-center"},
    {"align-left", "format-justify-left"},
    {"align-right", "format-justify-right"},
    {"annot-3d", "draw-cuboid"},
    {"annot-caret", "go-up"},
    {"annot-free-text", "insert-text-frame"},
    {"annot-highlight", "draw-highlight", kAmber},
    {"annot-movie", "media-playback-start"},
    {"annot-new-paragraph", "newline"},
    {"annot-note", "note", kAmber},
    {"annot-other", "pdf-annotations"},
    {"annot-paragraph", "format-text-direction-ltr"},
    {"annot-popup", "view-conversation-balloon"},
    {"annot-printer-mark", "crosshairs"},
    {"annot-screen", "view-presentation"},
    {"annot-sound", "player-volume"},
    {"annot-squiggly", "format-text-underline-squiggle"},
    {"annot-stamp", "document-sign"},
    {"annot-strike-out", "format-text-strikethrough"},
    {"annot-trap-net", "grid-rectangular"},
    {"annot-underline", "format-text-underline"},
    {"annot-watermark", "format-text-blockquote"},
    {"annotations", "edit-comment"},
    {"arrow-block", "draw-arrow-forward"},
    {"arrow-chevron", "arrow-right-double"},
    {"arrow-corner", "format-node-corner"},
    {"arrow-corner-double", "draw-connector"},
    {"arrow-double", "transform-move-horizontal"},
    {"arrow-quad", "transform-move"},
    {"arrow-single", "draw-arrow"},
    {"arrow-triple", "split"},
    {"attachments", "mail-attachment"},
    {"barcode", "view-barcode"},
    {"bookmark-empty", "bookmark-new"},
    {"bookmarks", "bookmarks"},
    {"close", "paint-none"},
    {"close-document", "document-close", kRed},
    {"collapse", "collapse-all"},
    {"column-add", "edit-table-insert-column-right"},
    {"column-remove", "edit-table-delete-column"},
    {"columns", "object-columns"},
    {"conceal", "view-hidden"},
    {"convert", "insert-image", kGreen},
    {"copy", "edit-copy"},
    {"cut", "edit-cut"},
    {"dashboard-close", "sidebar-collapse-left"},
    {"delete", "edit-delete"},
    {"document", "view-pages-single"},
    {"document-pdf", "application-pdf"},
    {"edit", "document-edit"},
    {"error", "data-error"},
    {"expand", "expand-all"},
    {"field-button", "insert-button"},
    {"field-check", "checkbox"},
    {"field-combo", "menu_new"},
    {"field-combo-edit", "edit-select-text"},
    {"field-list", "view-list-text"},
    {"field-list-multi", "view-list-details"},
    {"field-parent", "view-list-tree"},
    {"field-radio", "choice-round"},
    {"field-text", "text-field"},
    {"flatten", "merge", kBlue},
    {"fonts", "font"},
    {"form-fields", "view-form"},
    {"full-screen", "view-fullscreen", kBlue},
    {"hand", "transform-browse", kBlue},
    {"history", "view-history", kBlue},
    {"home", "go-home"},
    {"horizontal", "object-columns"},
    {"image", "insert-image"},
    {"information", "data-information"},
    {"language", "set-language", kBlue},
    {"layers", "dialog-layers"},
    {"link", "insert-link"},
    {"locked", "object-locked", kAmber},
    {"magnifier", "system-search", kBlue},
    {"new", "document-new", kGreen},
    {"new-archive", "document-new-from-template", kGreen},
    {"no", "dialog-cancel", kRed},
    {"objects", "view-list-tree"},
    {"open", "document-open", kAmber},
    {"overlay", "window-pin"},
    {"owner-password", "document-decrypt", kAmber},
    {"page", "view-pages-single"},
    {"page-add", "document-new"},
    {"page-first", "go-first"},
    {"page-last", "go-last"},
    {"page-next", "go-next"},
    {"page-prior", "go-previous"},
    {"password", "dialog-password", kAmber},
    {"paste", "edit-paste"},
    {"pencil", "draw-freehand"},
    {"pick-color", "color-picker", kBlue},
    {"play", "media-playback-start", kGreen},
    {"print", "document-print"},
    {"properties", "documentinfo"},
    {"question", "dialog-question"},
    {"quit", "application-exit", kRed},
    {"redo", "edit-redo", kBlue},
    {"remove", "list-remove"},
    {"remove-entry", "edit-delete-remove"},
    {"repaired", "tools-wizard", kAmber},
    {"reset", "edit-reset"},
    {"resume", "bookmarks", kBlue},
    {"reveal", "view-visible"},
    {"rotate-left", "object-rotate-left", kBlue},
    {"rotate-right", "object-rotate-right", kBlue},
    {"row-add", "edit-table-insert-row-below"},
    {"row-remove", "edit-table-delete-row"},
    {"rows", "object-rows"},
    {"save", "document-save", kBlue},
    {"save-as", "document-save-as", kBlue},
    {"save-to-folder", "document-save-all", kBlue},
    {"script", "dialog-scripts"},
    {"security", "document-encrypted"},
    {"select-all", "edit-select-all"},
    {"select-invert", "edit-select-invert"},
    {"select-none", "edit-select-none"},
    {"select-object", "edit-select"},
    {"settings", "configure"},
    {"shape-arc", "draw-halfcircle3"},
    {"shape-circle", "draw-circle"},
    {"shape-curve", "draw-bezier-curves"},
    {"shape-ellipse", "draw-ellipse"},
    {"shape-line", "draw-line"},
    {"shape-pie", "office-chart-pie"},
    {"shape-polygon", "draw-polygon"},
    {"shape-polyline", "draw-polyline"},
    {"shape-rectangle", "draw-rectangle"},
    {"shape-rounded", "draw-rectangle-rounded"},
    {"signature", "document-edit-sign", kBlue},
    {"snapshot-current", "go-next", kGreen},
    {"snapshot-newer", "edit-redo"},
    {"snapshot-older", "edit-undo"},
    {"sort-index", "format-list-ordered"},
    {"sort-name", "view-sort-ascending-name"},
    {"sort-page", "page-simple"},
    {"sort-size", "view-sort-ascending"},
    {"sort-type", "view-group"},
    {"tab-order", "format-list-ordered"},
    {"text", "draw-text"},
    {"theme", "color-management", kBlue},
    {"thumbnails", "view-pages-overview"},
    {"transparency", "edit-opacity"},
    {"undo", "edit-undo", kBlue},
    {"unit", "tool-measure", kBlue},
    {"unlocked", "object-unlocked", kGreen},
    {"user-password", "document-encrypted", kAmber},
    {"vertical", "object-rows"},
    {"view-next", "go-next-skip"},
    {"view-prior", "go-previous-skip"},
    {"warning", "data-warning"},
    {"web", "globe"},
    {"yes", "dialog-ok-apply", kGreen},
    {"zoom-area", "select-rectangular", kBlue},
    {"zoom-fit-height", "zoom-fit-height", kBlue},
    {"zoom-fit-page", "zoom-fit-best", kBlue},
    {"zoom-fit-width", "zoom-fit-width", kBlue},
    {"zoom-in", "list-add"},
    {"zoom-original", "zoom-original", kBlue},
    {"zoom-out", "list-remove"},
};
// FindIconRow's binary search needs this order, and a row put in the wrong place stops the build
// here. The comparison goes character by character, where "-" comes before the letters and a
// shorter role before a longer one that begins with it: "annot-watermark" stands before
// "annotations", and "arrow-corner" before "arrow-corner-double". Two equal roles side by side
// would still pass, and the search would then find the first of them.
static_assert(std::ranges::is_sorted(kIcons, {}, &IconRow::role));

// Holds the map inside a function, so it is built at the first call and is ready even when
// AddIcons runs during the start-up of another source file. The keys are views and the picture
// names plain pointers: neither copies its characters, so the texts passed to AddIcons must live
// as long as the table does, as string literals do.
std::map<std::string_view, IconRow>& AddedIcons() {
  static std::map<std::string_view, IconRow> added;
  return added;
}

}  // namespace

// Returns copies of the rows, so the caller may sort or change the list freely. Each of the two
// parts is in order of role, but the joined list as a whole need not be, and a role present in
// both parts appears twice.
std::vector<IconRow> IconTable() {
  std::vector<IconRow> rows(std::begin(kIcons), std::end(kIcons));
  for (const auto& [role, row] : AddedIcons()) rows.push_back(row);
  return rows;
}

// Replaces the whole row of a role added before, its tint included. The map changes that row in
// place and does not move its other rows, so a pointer that FindIconRow gave out earlier stays
// valid and shows the new picture. The key remains the view from the first call, so that first
// text must stay alive too.
void AddIcons(std::span<const IconRow> rows) {
  for (const IconRow& row : rows) AddedIcons().insert_or_assign(row.role, row);
}

const IconRow* FindIconRow(std::string_view role) {
  // The search gives the first role that is not less than the wanted one, which may be another
  // role or the end. The end has to be ruled out before the row is read: "page-nex" lands on
  // "page-next" and is rejected by the comparison, while "zzz" lands on the end.
  if (const auto found = std::ranges::lower_bound(kIcons, role, {}, &IconRow::role);
      found != std::end(kIcons) && found->role == role) {
    return &*found;
  }
  // Points into the map itself and not at a copy, so the result outlives this call.
  const auto added = AddedIcons().find(role);
  return added == AddedIcons().end() ? nullptr : &added->second;
}

}  // namespace veldomark::app
