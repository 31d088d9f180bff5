// Adding fonts to a document, so that its texts and form fields can use them, or replacing the fonts that it embeds
// by the standard fonts that look like them.
#pragma once

#include <QString>
#include <vector>

namespace veldomark::app {

struct Workspace;
class TDocItem;

/// In the order of the font gallery.
enum class FontSource { kStandard = 0, kTrueType, kOpenType, kType1, kCjk, kReplaceEmbedded };

struct FontInsertion {
  FontSource source = FontSource::kStandard;
  /// The checked entries of the standard (0 to 13) or CJK (0 to 7) list.
  std::vector<int> checked;
  /// TrueType: an installed font by name, or a file.
  QString font_name;
  QString file;
  bool embed = true;
  bool complete_set = false;
  bool from_file = false;
  /// The characters of a partial set.
  QString characters;
};

/// The names of the standard fonts and of the CJK fonts, in the engine's order.
const std::vector<QString>& StandardFontNames();
const std::vector<QString>& CjkFontNames();

/// Whether the document's rights allow adding fonts to it.
bool CanInsertFonts(const TDocItem& document);

/// Adds the fonts to `target` as one change ("Ajout de polices", or "Remplacement de polices") and tells the user how
/// it went. Fonts that the engine took stay recorded even when a later one is refused, and the user is told of the
/// refusal. False when nothing was added.
bool InsertFonts(Workspace& workspace, TDocItem& target, const FontInsertion& insertion);

}  // namespace veldomark::app
