/*
 * Offers the font commands on the ribbon and carries them out on the active document. One table of
 * entries gives both the separate actions and the menu of the button that gathers them. Running an
 * action checks that its source may be used on the document, asks the user in the dialog for that
 * source, and hands the answers over as a single FontInsertion. A cancelled dialog ends the
 * command before InsertFonts is called.
 */
#include "app/editor/font_commands.h"

#include <QStringList>
#include <array>

#include "app/model/documents/doc_item.h"
#include "app/model/summaries/fonts.h"
#include "app/model/workspace.h"
#include "app/ui/action_table.h"
#include "app/ui/dialogs/font_dialogs.h"

namespace veldomark::app {
namespace {

constexpr RibbonGroupId kFontsGroup{RibbonTab::kEdit, 30, Msg("Polices")};

// The order counts: the menu lists the entries as they stand here, and the gathering button
// repeats the first. Each id is also the id of the entry's action.
constexpr std::array<FontGalleryEntry, 6> kEntries{{
    {"InsertFontStandard", FontSource::kStandard, Msg("Insérer des polices standards ...")},
    {"InsertFontTrueType", FontSource::kTrueType, Msg("Insérer des polices TrueType ...")},
    {"InsertFontOpenType", FontSource::kOpenType, Msg("Insérer des polices OpenType ...")},
    {"InsertFontType1", FontSource::kType1, Msg("Insérer des polices Type1 (Postscript) ...")},
    {"InsertFontCjk", FontSource::kCjk, Msg("Insérer des polices CJK (Chinese Japanese Korean) ...")},
    {"InsertFontReplace", FontSource::kReplaceEmbedded, Msg("Remplacer les polices embarquées")},
}};

QStringList ListOf(const std::vector<QString>& names) { return QStringList(names.begin(), names.end()); }

/// What the user chooses for a kind of font; empty when cancelled.
std::optional<FontInsertion> AskInsertion(const WindowParts& parts, FontSource source) {
  // Each source fills in only the fields that its dialog asks for; the others keep their defaults.
  FontInsertion insertion{.source = source};
  switch (source) {
    case FontSource::kStandard:
    case FontSource::kCjk: {
      const bool standard = source == FontSource::kStandard;
      insertion.checked = ExecuteFontListDialog(
          &parts.window,
          standard ? Tr("Ajouter des polices standards. Ces polices sont embarquées dans le document et seront "
                        "toujours disponibles dans tous les lecteurs de fichiers PDF.")
                   : Tr("Ajouter des polices CJK (Chinese Japanese Korean). Ces polices sont embarquées dans le "
                        "document."),
          ListOf(standard ? StandardFontNames() : CjkFontNames()));
      // An empty list of names is taken as a cancellation, so nothing is inserted when no font was
      // chosen.
      if (insertion.checked.empty()) return std::nullopt;
      return insertion;
    }
    case FontSource::kTrueType:
    case FontSource::kOpenType:
    case FontSource::kType1: {
      static constexpr FontKind kKinds[] = {FontKind::kTrueType, FontKind::kOpenType, FontKind::kType1};
      const QString messages[] = {
          Tr("Ajouter des polices TrueType. Ces polices peuvent être embarquées dans le document et contenir des "
             "jeux partiels ou complets de caractères."),
          Tr("Ajouter des polices OpenType. Une police doit être fournie sous la forme de deux fichiers, un fichier "
             "PFM et un fichier PFB. Ces polices sont embarquées dans le document."),
          Tr("Ajouter des polices Type1/PostScript. Ces polices sont embarquées dans le document.")};
      // The source's distance from kTrueType picks both the message and the kind: kOpenType gives
      // 1, the second of each. The three enumerators must therefore follow one another in the
      // order of `kKinds` and `messages`; one put between them would shift the choice or run past
      // the end.
      const int kind = static_cast<int>(source) - static_cast<int>(FontSource::kTrueType);
      const std::optional<FontChoice> choice =
          ExecuteFontSelectDialog(&parts.window, parts.workspace.prompts, messages[kind], kKinds[kind]);
      if (!choice) return std::nullopt;
      insertion.embed = choice->embed;
      insertion.complete_set = choice->all_characters;
      insertion.from_file = choice->from_file;
      insertion.characters = choice->characters;
      insertion.file = choice->file;
      insertion.font_name = choice->installed_font;
      return insertion;
    }
    case FontSource::kReplaceEmbedded:
      // Any answer but yes counts as a cancellation. After a yes the insertion carries nothing but
      // its source.
      if (parts.workspace.prompts.Ask(Severity::kConfirmation,
                                      Tr("Désirez-vous remplacer les polices embarquées par les polices") + "\n" +
                                          Tr("standards équivalentes afin de réduire la taille du document ?"),
                                      Answers::kYesNo) != Answer::kYes)
        return std::nullopt;
      return insertion;
  }
  // Every case above returns, so only a value outside the listed sources gets here, and it counts
  // as cancelled.
  return std::nullopt;
}

}  // namespace

// The span looks into the constant table, so it stays valid as long as the program runs.
std::span<const FontGalleryEntry> FontGalleryEntries() { return kEntries; }

// Replacing needs, beyond the right to insert, a document whose font summary reports something;
// the other sources need the right alone.
bool CanRunFontEntry(const TDocItem& target, FontSource source) {
  return CanInsertFonts(target) && (source != FontSource::kReplaceEmbedded || target.Summary<FontPresence>().any);
}

// The check comes before the question, so no dialog opens for a document that cannot take the
// fonts. False means refused, cancelled or not inserted, without telling which.
bool AskAndInsertFonts(const WindowParts& parts, TDocItem& target, FontSource source) {
  if (!CanRunFontEntry(target, source)) return false;
  const std::optional<FontInsertion> insertion = AskInsertion(parts, source);
  return insertion && InsertFonts(parts.workspace, target, *insertion);
}

void RegisterFontCommands(const WindowParts& parts) {
  Workspace& workspace = parts.workspace;
  // Captures the workspace by reference, so the workspace must outlive the registered actions.
  const auto allowed = [&workspace] {
    const TDocItem* document = workspace.documents.Active();
    return document && CanInsertFonts(*document);
  };
  ActionIds gallery;
  for (const FontGalleryEntry& entry : kEntries) {
    gallery.push_back(entry.id);
    const FontSource source = entry.source;
    parts.actions.Add({.id = entry.id,
                       .caption = entry.caption,
                       .icon = Icon("fonts"),
                       .enabled =
                           [&workspace, source] {
                             const TDocItem* document = workspace.documents.Active();
                             return document && CanRunFontEntry(*document, source);
                           },
                       .run =
                           [parts, source] {
                             // The document is looked up when the action runs, not when it is
                             // registered, so the command follows the active one and does nothing
                             // without one.
                             if (TDocItem* target = parts.workspace.documents.Active())
                               AskAndInsertFonts(parts, *target, source);
                           }});
  }
  // Added after the loop, since its menu takes the ids gathered there. It is enabled by the right
  // to insert alone, so it can be open while its replacing entry is disabled.
  parts.actions.Add({.id = "InsertFont",
                     .caption = Msg("Polices"),
                     .hint = Msg("Insérer des polices"),
                     .icon = Icon("fonts"),
                     .places = {{kFontsGroup}},
                     .menu = gallery,
                     .repeats = kEntries[0].id,
                     .enabled = allowed});
}

}  // namespace veldomark::app
