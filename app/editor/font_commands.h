// The main window's font command: a gallery of the kinds of font that can be added to a document.
#pragma once

#include <span>
#include <string_view>

#include "app/editor/font_insertion.h"
#include "app/model/translation.h"
#include "app/ui/window_parts.h"

namespace veldomark::app {

struct FontGalleryEntry {
  std::string_view id;
  FontSource source;
  Msg caption;
};
/// In the order of the gallery.
std::span<const FontGalleryEntry> FontGalleryEntries();

/// Whether the entry can add to `target`: its rights, and for a replacement fonts to replace.
bool CanRunFontEntry(const TDocItem& target, FontSource source);
/// Asks for the fonts of that kind and adds them to `target`; false when cancelled or nothing was added.
bool AskAndInsertFonts(const WindowParts& parts, TDocItem& target, FontSource source);

/// The gallery on the ribbon, aimed at the active document.
void RegisterFontCommands(const WindowParts& parts);

}  // namespace veldomark::app
