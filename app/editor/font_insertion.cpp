/*
 * Adds fonts to a document through the PDF engine, or has the engine replace the embedded ones,
 * and records the result as one change. InsertFonts checks the target's rights, opens a
 * DocumentEdit on it and lets AddFonts choose the engine call for the requested source. The Tally
 * that comes back decides whether the edit is recorded, which message the user sees and what the
 * caller gets. The two name lists share their positions with the `checked` indices, so their order
 * is part of the contract.
 */
#include "app/editor/font_insertion.h"

#include "app/editor/block_rules.h"
#include "app/model/commands/document_edit.h"
#include "app/model/documents/doc_item.h"
#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "app/model/workspace.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// How each engine call went.
struct Tally {
  int added = 0;
  int refused = 0;

  // The engine calls counted here report failure as 0, so any other result counts as one success,
  // however large it is.
  void Count(int result) { ++(result != 0 ? added : refused); }
};

// Only the standard and CJK sources loop over `checked`; the others make a single engine call.
// With nothing checked both counts stay at 0, and InsertFonts then returns false without a
// message.
Tally AddFonts(TZaltoPDF& engine, const FontInsertion& insertion) {
  Tally tally;
  switch (insertion.source) {
    case FontSource::kStandard:
      // The index goes to the engine unchanged: 8 is TimesRoman, the ninth name in
      // StandardFontNames.
      for (const int font : insertion.checked) tally.Count(engine.AddStandardFont(font));
      break;
    case FontSource::kCjk:
      // The engine counts its CJK fonts from 1.
      for (const int font : insertion.checked) tally.Count(engine.AddCJKFont(font + 1));
      break;
    case FontSource::kTrueType:
      // Tested first, because a font that is not embedded needs only its name: the character set
      // and the file options are then ignored.
      if (!insertion.embed) {
        tally.Count(engine.AddTrueTypeFont(ToWide(insertion.font_name), 0));
      } else if (!insertion.complete_set && !insertion.from_file) {
        tally.Count(engine.AddTrueTypeSubsettedFont(ToWide(insertion.font_name), ToWide(insertion.characters), 5));
      } else if (!insertion.complete_set) {
        tally.Count(engine.AddTrueTypeSubsettedFontFromFile(ToWide(insertion.file), ToWide(insertion.characters), 0));
      } else {
        tally.Count(engine.AddTrueTypeFontFromFileEx(ToWide(insertion.file), 1));
      }
      break;
    case FontSource::kOpenType:
      tally.Count(engine.AddOpenTypeFontFromFile(ToWide(insertion.file), 0));
      break;
    case FontSource::kType1:
      tally.Count(engine.AddType1Font(ToWide(insertion.file)));
      break;
    case FontSource::kReplaceEmbedded:
      tally.Count(engine.ReplaceFonts(0));
      break;
  }
  return tally;
}

}  // namespace

const std::vector<QString>& StandardFontNames() {
  static const std::vector<QString> kNames{"Courier",    "CourierBold",   "CourierBoldOblique",   "CourierOblique",
                                           "Helvetica",  "HelveticaBold", "HelveticaBoldOblique", "HelveticaOblique",
                                           "TimesRoman", "TimesBold",     "TimesItalic",          "TimesBoldItalic",
                                           "Symbol",     "ZapfDingbats"};
  return kNames;
}

const std::vector<QString>& CjkFontNames() {
  static const std::vector<QString> kNames{
      "HeiseiKakuGo-W5", "HeiseiKakuGo-W5 (Bold)", "HeiseiKakuGo-W5 (Bold Italic)", "HeiseiKakuGo-W5 (Italic)",
      "HYGoThic-Medium", "HYGoThic-Medium (Bold)", "HYGoThic-Medium (Bold Italic)", "HYGoThic-Medium (Italic)"};
  return kNames;
}

bool CanInsertFonts(const TDocItem& document) { return EditRights::Of(document).change; }

bool InsertFonts(Workspace& workspace, TDocItem& target, const FontInsertion& insertion) {
  // The rights are those of the document that gets the fonts, whichever is active.
  if (!CanInsertFonts(target)) return false;
  const bool replacing = insertion.source == FontSource::kReplaceEmbedded;
  Tally tally;
  {
    // The frame lives in its own block so that it is gone before a prompt opens; the tally is
    // declared outside to outlive it.
    DocumentEdit frame(workspace, target);
    if (!frame) return false;
    if (!replacing) frame.Engine().CompressFonts(1);
    tally = AddFonts(frame.Engine(), insertion);
    // One success is enough to record the edit. With three fonts checked and one refused, the
    // change is finished, the error is shown and the result is still true.
    if (tally.added > 0) {
      if (replacing)
        frame.MarkChanged();
      else
        frame.MarkPageChanged(1);
      frame.Finish(replacing ? Tr("Remplacement de polices") : Tr("Ajout de polices"));
    }
  }
  if (replacing) {
    workspace.prompts.Tell(
        tally.added ? Severity::kInformation : Severity::kWarning,
        tally.added ? Tr("Des polices ont été remplacées.") : Tr("Aucune police n'a été remplacée."));
  } else if (tally.refused > 0) {
    workspace.prompts.Tell(Severity::kError, Tr("Erreur rencontrée lors de l'insertion des polices sélectionnées ..."));
  } else if (tally.added > 0) {
    workspace.prompts.Tell(Severity::kInformation,
                           Tr("Les polices sélectionnées ont été ajoutées au document courant."));
  }
  return tally.added > 0;
}

}  // namespace veldomark::app
