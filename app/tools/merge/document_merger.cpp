/*
 * Merges open documents by writing each one to a temporary PDF file, having the engine join the
 * files, and registering the result as a new document. AskAndMergeDocuments lets the user complete
 * the request and stores the setting; MergeDocuments then checks rights, count and name before a
 * Merger does the work. A cancel gives an empty result without a message, while a failure inside
 * the Merger is reported first. The sources are closed only after a merge that succeeded.
 */
#include "app/tools/merge/document_merger.h"

#include <QTemporaryDir>

#include "app/model/commands/changes.h"
#include "app/model/commands/close.h"
#include "app/model/commands/create.h"
#include "app/model/documents/engine_setup.h"
#include "app/model/translation.h"
#include "app/model/util/files.h"
#include "app/model/util/text.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

constexpr std::u16string_view kMergeList = u"Merge";

/// The document as a file that the merger can read: an encrypted one is written without its protection, which the
/// open document keeps.
bool WriteUnprotected(Workspace& workspace, TDocItem& document, const QString& path) {
  const EngineScope engine(document);
  if (!engine) return false;
  const bool encrypted = engine->EncryptionStatus() != 0;
  if (encrypted && engine->Decrypt() != 1) return false;
  const std::string bytes = engine->SaveToString();
  // Decrypting changed what the engine holds for the open document, so its current snapshot is
  // loaded again. This comes before the test for empty bytes, so that a failed save restores it as
  // well.
  if (encrypted) workspace.engine.LoadSnapshot(document, document.History().CurrentIndex());
  return !bytes.empty() && WriteFileBytes(path, bytes);
}

// Serves a single run. It keeps a reference to the request, which must therefore outlive it.
class Merger {
 public:
  Merger(Workspace& workspace, const MergeRequest& request)
      : workspace_(workspace),
        request_(request),
        progress_(workspace.progress, {Icon("merge"), Tr("Documents"), Tr("Assemblage de la sélection"), true}) {}

  std::optional<DocumentId> Run() {
    // No engine call has failed at this point, hence the error code 0.
    if (!folder_.isValid())
      return Fail(Tr("Erreur rencontrée lors de l'assemblage du document \"%s\" !", request_.name), 0);
    const EngineScope engine(workspace_.engine);
    // Ways out from inside the loop leave the list filled, so every run clears it before adding
    // files.
    engine->ClearFileList(kMergeList);
    const int count = std::ssize(request_.order);
    for (int rank = 0; rank < count; ++rank) {
      TDocItem* document = workspace_.documents.Find(request_.order[rank]);
      // A document closed since the request was made is skipped.
      if (!document) continue;
      progress_.Say(Tr("Assemblage du document \"%s\" en cours (%d/%d) ...", document->Title(), rank + 1, count));
      // Named by rank, so equal titles cannot clash; if rank 1 is skipped, the files are 0.pdf and
      // 2.pdf.
      const QString path = folder_.filePath(QString::number(rank) + ".pdf");
      if (!WriteUnprotected(workspace_, *document, path))
        return Fail(Tr("Erreur rencontrée lors de l'assemblage du document \"%s\" !", document->Title()),
                    engine->LastErrorCode());
      engine->AddToFileList(kMergeList, ToWide(path));
      // The extra step stands for the merge itself: three documents advance to 1, 2 and 3 of 4.
      if (!progress_.Advance(rank + 1, count + 1)) return std::nullopt;
    }
    progress_.Say(Tr("Enregistrement de l'assemblage \"%s\" en cours ...", request_.name));
    const QString merged = folder_.filePath("merged.pdf");
    const bool written = engine->MergeFileList(kMergeList, ToWide(merged)) > 0;
    // Cleared before the result is examined, so that success and failure both leave the list
    // empty.
    engine->ClearFileList(kMergeList);
    // The file is loaded only if it was written and nobody cancelled. A cancel takes precedence
    // over an error and is not reported.
    if (!written || progress_.Cancelled() || engine->LoadFromFile(ToWide(merged), u"") != 1)
      return progress_.Cancelled()
                 ? std::nullopt
                 : Fail(Tr("Erreur rencontrée lors de l'enregistrement de l'assemblage \"%s\" !", request_.name),
                        engine->LastErrorCode());
    SetupDocument(*engine);
    engine->SetNeedAppearances(0);
    SetCreator(*engine, workspace_.settings->ui.maker_address);
    const DocumentId id = RegisterDocument(workspace_, engine, UnsavedDocumentState(request_.name)).Id();
    workspace_.documents.SetActive(id);
    return id;
  }

 private:
  std::optional<DocumentId> Fail(const QString& text, int error_code) {
    ReportEngineError(workspace_.prompts, text, error_code);
    return std::nullopt;
  }

  Workspace& workspace_;
  const MergeRequest& request_;
  ProgressScope progress_;
  // By default QTemporaryDir deletes its folder on destruction, so the unprotected copies are
  // meant to last no longer than the Merger.
  QTemporaryDir folder_{QDir(workspace_.engine.TempFolder()).filePath("WOX_Merge")};
};

}  // namespace

bool CanMergeDocument(const TDocItem& document) { return document.Allows(Right::kAssemble); }

// Rights are checked for all sources before anything is written. Ids that are no longer found pass
// here and are skipped by the Merger. Too few documents or an empty name give an empty result
// without a message.
std::optional<DocumentId> MergeDocuments(Workspace& workspace, const MergeRequest& request) {
  for (const DocumentId id : request.order) {
    const TDocItem* document = workspace.documents.Find(id);
    if (document && !CanMergeDocument(*document)) {
      workspace.prompts.Tell(Severity::kError,
                             Tr("Le document \"%s\" n'autorise pas l'assemblage de ses pages.", document->Title()));
      return std::nullopt;
    }
  }
  if (request.order.size() < 2 || request.name.isEmpty()) return std::nullopt;
  return Merger(workspace, request).Run();
}

std::optional<DocumentId> AskAndMergeDocuments(Workspace& workspace, const DocumentIds& sources) {
  MergeRequest request{
      .order = sources, .name = GeneratedDocumentName(), .settings = workspace.settings.Of<MergeSettings>()};
  if (sources.size() < 2 || !workspace.options.Ask(request)) return std::nullopt;
  // Stored before the merge, so the choice is kept even if the merge fails or is cancelled.
  workspace.settings.ChangeOf<MergeSettings>([&](MergeSettings& saved) { saved = request.settings; });
  workspace.settings.SaveOf<MergeSettings>();
  const std::optional<DocumentId> made = MergeDocuments(workspace, request);
  if (made && request.settings.delete_original) {
    // Goes by the order the user confirmed, not by `sources`: if 2 was taken out of 1, 2, 3, only
    // 1 and 3 are closed.
    for (const DocumentId id : request.order) DiscardDocument(workspace, id);
  }
  return made;
}

}  // namespace veldomark::app
