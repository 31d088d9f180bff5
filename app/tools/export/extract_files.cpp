/*
 * Extracts the images of chosen pages, or the TrueType fonts of whole documents, into a folder the
 * user picks. Both extractions follow the same path: AskFolder gives the folder and the replace
 * option, MayWrite settles each file name, the engine saves the file, and ReportEnd closes with a
 * message. Two flags steer the loops: `failed` is set by the report that shows an engine error,
 * and `stopped` by the user's cancel. Either one ends the loops, but only a failure leaves out
 * ReportEnd, and files already written stay.
 */
#include "app/tools/export/extract_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/model/commands/changes.h"
#include "app/model/summaries/fonts.h"
#include "app/model/util/files.h"
#include "app/model/util/text.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/scope_guards.h"

namespace veldomark::app {
namespace {

constexpr int kImageTypeProperty = image_tag::kType;
constexpr int kDescriptionForFileName = 1;

QString ImageExtension(int type) {
  constexpr const char* kExtensions[] = {"jpeg", "bmp", "tiff", "png"};
  // The types count from 1 and the table from 0, so type 3 gives "tiff". Any other type gives an
  // empty extension.
  return type >= 1 && type <= 4 ? kExtensions[type - 1] : "";
}

/// TrueType programs, by the engine's font types: embedded TrueType, and the types that always carry one.
bool IsExtractableFont(const TFontNodeData& font) {
  using namespace font_type;
  // Subsets are refused because they hold only the glyphs that the document uses.
  return !font.subset && ((font.type == kTrueTypeByName && font.embedded) || font.type == kTrueTypeEmbedded ||
                          (font.type == kTrueTypeCid && font.embedded));
}

/// Reports the engine's failure over a document, which ends the extraction.
auto FailureReport(Prompts& prompts, QString text, bool& failed) {
  // The text moves into the closure, but `prompts` and `failed` are held by reference, so the
  // report must not outlive the caller's flag.
  return [&prompts, text = std::move(text), &failed](int error_code) {
    failed = true;
    ReportEngineError(prompts, text, error_code);
  };
}

}  // namespace

bool TExtractCommands::CanExtract(const TDocItem& document) {
  // Either right is enough.
  return document.Allows(Right::kCopy) || document.Allows(Right::kAccessibility);
}

std::optional<PromptResult<QString>> TExtractCommands::AskFolder(const QString& caption) {
  auto chosen = workspace_.prompts.AskFolder(caption, workspace_.settings.LastFolder(FolderPurpose::kExtracts),
                                             {Tr("&Remplacer les fichiers existants")});
  // The slash is added once here, so that file names can be appended directly to the folder.
  if (chosen) chosen->value = QDir(chosen->value).absolutePath() + '/';
  return chosen;
}

// Unlike a yes or no, the answer has three results: write, skip this file, or stop the whole
// extraction. A file that cannot be removed is skipped, not reported as a failure. With `replace`
// set there is no question, so kStop cannot occur.
TExtractCommands::Leave TExtractCommands::MayWrite(const QString& path, bool replace) {
  if (!NameIsTaken(path)) return Leave::kWrite;
  if (replace) return QFile::remove(path) ? Leave::kWrite : Leave::kSkip;
  const Answer answer = workspace_.prompts.Ask(
      Severity::kConfirmation, Tr("\"%s\" existe déjà. Voulez-vous le remplacer ?", QFileInfo(path).fileName()),
      Answers::kYesNoCancel);
  if (answer == Answer::kCancel) return Leave::kStop;
  return answer == Answer::kYes && QFile::remove(path) ? Leave::kWrite : Leave::kSkip;
}

void TExtractCommands::ReportEnd(const QString& folder, int extracted, bool stopped, const QString& none) {
  // The folder is remembered even when nothing was extracted or the user stopped; after a failure
  // the callers do not come here.
  workspace_.settings.SetLastFolder(FolderPurpose::kExtracts, folder);
  if (extracted == 0) return workspace_.prompts.Tell(Severity::kWarning, none);
  const QString outcome =
      stopped ? Tr("L'extraction a été interrompue : %d fichiers ont été extraits dans le répertoire \"%s\".",
                   extracted, folder)
              : Tr("L'extraction est effectuée dans le répertoire \"%s\" !", folder);
  if (workspace_.prompts.Confirm(outcome + '\n' + Tr("Désirez-vous ouvrir l'emplacement de l'extraction ?"),
                                 stopped ? Severity::kWarning : Severity::kInformation)) {
    workspace_.desktop.OpenPath(folder);
  }
}

void TExtractCommands::ExtractImages(const std::vector<DocumentPages>& targets) {
  const auto chosen = AskFolder(Tr("Emplacement des extractions d'images"));
  if (!chosen) return;
  const QString& folder = chosen->value;
  int extracted = 0;
  bool failed = false;
  bool stopped = false;
  {
    ProgressScope progress(workspace_.progress,
                           {Icon("image"), Tr("Documents"), Tr("Extraction des images de la sélection"), true});
    const qint64 documents = std::ssize(targets);
    qint64 total = 0;
    // Progress counts pages, not images, whose number is known only once a page's list has been
    // read.
    for (const DocumentPages& target : targets) total += std::ssize(target.pages);
    qint64 done = 0;
    for (qint64 d = 0; d < documents && !failed && !stopped; ++d) {
      TDocItem* document = workspace_.documents.Find(targets[d].document);
      if (!document) continue;
      const QString& title = document->Title();
      progress.Say(Tr("Extraction des images du document \"%s\" en cours (%d/%d) ...", title, d + 1, documents));
      const EngineScope engine(*document);
      const auto report =
          FailureReport(workspace_.prompts,
                        Tr("Erreur rencontrée lors de l'extraction des images du document \"%s\" !", title), failed);
      if (!engine) {
        report(engine.ErrorCode());
        break;
      }
      const TIntegerList& pages = targets[d].pages;
      for (qint64 i = 0; i < std::ssize(pages) && !failed && !stopped; ++i) {
        progress.Say(Tr("Extraction des images de la page %d (%d/%d) du document \"%s\" en cours (%d/%d) ...", pages[i],
                        i + 1, std::ssize(pages), title, d + 1, documents));
        // GetPageImageList takes no page number, so it depends on this selection.
        engine->SelectPage(pages[i]);
        const int list = engine->GetPageImageList(0);
        // Releases the list at the end of each page, however the loop over its images ends.
        const ScopeExit release([&] { engine->ReleaseImageList(list); });
        for (int r = 1, count = engine->GetImageListCount(list); r <= count && !failed && !stopped; ++r) {
          QString description = FromWide(engine->GetImageListItemFormatDesc(list, r, kDescriptionForFileName));
          // Removes the first "Image" only, five letters long, since the file name already has the
          // word: "JPEG Image" would leave "JPEG ".
          if (const qsizetype at = description.indexOf("Image"); at >= 0) description.remove(at, 5);
          const QString path = Format("%s%s (page %d, image %d) - %s.%s", folder, SafeFileName(title), pages[i], r,
                                      SafeFileName(description),
                                      ImageExtension(engine->GetImageListItemIntProperty(list, r, kImageTypeProperty)));
          const Leave leave = MayWrite(path, chosen->option_checked);
          // A skipped file also goes to `continue`; the difference is that kStop sets the flag
          // which the conditions of all three loops test.
          stopped = leave == Leave::kStop;
          if (leave != Leave::kWrite) continue;
          if (engine->SaveImageListItemDataToFile(list, r, 0, ToWide(path)) == 1) {
            ++extracted;
          } else {
            // The report sets `failed`, which ends the loops; the list is still released on the
            // way out.
            report(engine->LastErrorCode());
          }
        }
        // A cancel on the last page came too late to stop anything.
        if (!progress.Advance(++done, total) && done < total) stopped = true;
      }
    }
  }
  if (!failed) ReportEnd(folder, extracted, stopped, Tr("Aucune image n'a été extraite."));
}

void TExtractCommands::ExtractFonts(const DocumentIds& targets) {
  const auto chosen = AskFolder(Tr("Emplacement des extractions de polices"));
  if (!chosen) return;
  const QString& folder = chosen->value;
  int extracted = 0;
  bool failed = false;
  bool stopped = false;
  {
    ProgressScope progress(workspace_.progress,
                           {Icon("fonts"), Tr("Documents"), Tr("Extraction des polices de la sélection"), true});
    const qint64 documents = std::ssize(targets);
    for (qint64 d = 0; d < documents && !failed && !stopped; ++d) {
      // Cancelling is looked at before each document, so the fonts of a document already begun are
      // finished first.
      stopped = progress.Cancelled();
      if (stopped) break;
      TDocItem* document = workspace_.documents.Find(targets[d]);
      if (!document) continue;
      const QString& title = document->Title();
      progress.Say(Tr("Extraction des polices du document \"%s\" en cours (%d/%d) ...", title, d + 1, documents));
      const std::vector<TFontNodeData> fonts = document->Summary<FontsSummary>().fonts;
      const EngineScope engine(*document);
      const auto report =
          FailureReport(workspace_.prompts,
                        Tr("Erreur rencontrée lors de l'extraction des polices du document \"%s\" !", title), failed);
      if (!engine) {
        report(engine.ErrorCode());
        break;
      }
      // Selecting a font would otherwise add it to the selected page.
      engine->SetUpdateMode(1);
      // Puts the update mode back however the block is left, so the document's engine does not
      // keep it after the extraction.
      const ScopeExit restore([&] { engine->SetUpdateMode(0); });
      engine->FindFonts();
      for (const TFontNodeData& font : fonts) {
        if (failed || stopped) break;
        if (!IsExtractableFont(font)) continue;
        // The name holds neither document nor page, so fonts of the same name in two documents
        // share one path, and the second goes through MayWrite like any existing file.
        const QString path = Format("%s%s.%s", folder, SafeFileName(font.name), "ttf");
        const Leave leave = MayWrite(path, chosen->option_checked);
        stopped = leave == Leave::kStop;
        if (leave != Leave::kWrite) continue;
        // SaveFontToFile takes no font and relies on the selection, so it is called only when
        // SelectFont succeeded. A failure of either call ends the extraction.
        if (engine->SelectFont(engine->GetFontID(font.index)) == 1 && engine->SaveFontToFile(ToWide(path)) == 1) {
          ++extracted;
        } else {
          report(engine->LastErrorCode());
        }
      }
    }
  }
  // After a failure the user has already had a message, so no second one follows.
  if (!failed) ReportEnd(folder, extracted, stopped, Tr("Aucune police n'a été extraite."));
}

}  // namespace veldomark::app
