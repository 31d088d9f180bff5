#include "app/model/commands/save.h"

#include <QDir>

#include "app/model/commands/changes.h"
#include "app/model/commands/engine_error.h"
#include "app/model/util/files.h"
#include "app/model/util/text.h"
#include "engine/api/error_code.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// The bytes that were signed last: the earliest snapshot of the unbroken run of signed ones that leads to the current.
std::string SignedBase(const TDocItem& document) {
  const std::vector<Snapshot>& snapshots = document.History().Snapshots();
  int index = document.History().CurrentIndex();
  while (index >= 0 && document.History().Holds(snapshots[index].previous) &&
         snapshots[snapshots[index].previous].is_signed) {
    index = snapshots[index].previous;
  }
  return document.History().Read(index).value_or("");
}

/// The signed bytes followed by an update: the file on the disk and an update when that file holds them, else the whole
/// signed file. Empty after a change of protection, which allows no update.
std::string UpdatedFile(TZaltoPDF& engine, const TDocItem& document, const QString& path) {
  using append_mode::kAfterInput;
  constexpr int kAfterLoadedBytes = append_mode::kWholeFile;
  std::string on_disk = ReadFileBytes(path).value_or("");
  // The smallest update continues what the engine loaded; that will not do after an earlier save, or an undo past one.
  std::string bytes = engine.AppendToString(kAfterLoadedBytes);
  if (bytes.empty() || bytes.starts_with(on_disk)) return bytes;
  // Signed since it was opened, the file on the disk lacks the signature, and an update of it would too.
  const std::string base = SignedBase(document);
  if (base.empty() || !on_disk.starts_with(base)) return bytes;
  engine.SetAppendInputFromString(std::move(on_disk));
  bytes = engine.AppendToString(kAfterInput);
  engine.SetAppendInputFromString({});
  return bytes;
}

std::string BytesToSave(TZaltoPDF& engine, const TDocItem& document, const QString& path) {
  // Only an update keeps a signature, wherever the file goes.
  if (document.State().is_signed) {
    constexpr int kAfterLoadedBytes = append_mode::kWholeFile;
    std::string bytes =
        path == document.FileName() ? UpdatedFile(engine, document, path) : engine.AppendToString(kAfterLoadedBytes);
    if (!bytes.empty()) return bytes;
  }
  // Other readers are asked to draw the fields anew; our own editing needs the flag off.
  const bool has_fields = engine.FormFieldCount() > 0;
  if (has_fields) engine.SetNeedAppearances(1);
  engine.CompressContent();
  std::string bytes = engine.SaveToString();
  if (has_fields) engine.SetNeedAppearances(0);
  return bytes;
}

bool HasUsableFile(const TDocItem& document) {
  return !document.FileName().isEmpty() && QFileInfo(document.FileName()).dir().exists();
}

void ReportFailedSave(Workspace& workspace, const QString& path, SaveResult result) {
  ReportEngineError(workspace.prompts, Tr("Erreur rencontrée lors de la sauvegarde du document \"%s\" !", path),
                    result.error_code, WriteFailureText(result.write_error));
}

bool MayReplace(Workspace& workspace, const QString& path) {
  return !QFileInfo::exists(path) ||
         workspace.prompts.Confirm(Tr("\"%s\" existe déjà. Voulez-vous le remplacer ?", path));
}

void OfferFolder(Workspace& workspace, const QString& news, const QString& folder,
                 Severity severity = Severity::kInformation) {
  if (workspace.prompts.Confirm(news + '\n' + Tr("Désirez-vous ouvrir l'emplacement de la sauvegarde ?"), severity)) {
    workspace.desktop.OpenPath(folder);
  }
}

/// False when the user cancelled before the last document.
bool ForEachWithProgress(Workspace& workspace, const DocumentIds& targets, const std::function<void(TDocItem&)>& save) {
  const bool several = targets.size() > 1;
  ProgressScope progress(
      workspace.progress,
      {Icon("save"), Tr("Documents"),
       several ? Tr("Sauvegarde des documents sélectionnés") : Tr("Sauvegarde du document courant"), several});
  for (int done = 0; const DocumentId id : targets) {
    ++done;
    TDocItem* document = workspace.documents.Find(id);
    if (!document) continue;
    progress.Say(
        Tr("Sauvegarde du document \"%s\" en cours (%d/%d) ...", document->Title(), done, std::ssize(targets)));
    save(*document);
    if (!progress.Advance(done, std::ssize(targets))) return done == std::ssize(targets);
  }
  return true;
}

}  // namespace

SaveResult SaveDocToFile(Workspace& workspace, TDocItem& document, const QString& path) {
  const EngineScope engine(document);
  if (!engine) return {engine.ErrorCode()};
  const std::string bytes = BytesToSave(*engine, document, path);
  if (bytes.empty()) return {static_cast<int>(ErrorCode::kNoData)};
  if (const std::error_code error = TryWriteFileBytes(path, bytes)) {
    return {static_cast<int>(ErrorCode::kCannotWriteOutput), error};
  }

  const QString digest = MD5Hex(bytes);
  workspace.views.Rename(document.State().md5, digest);
  workspace.recent_documents.Add(path);
  workspace.settings.SetLastFolder(FolderPurpose::kDocuments, QFileInfo(path).path());
  document.ChangeState([&](DocumentState& state) {
    state.file_name = path;
    state.md5 = digest;
    state.modified = false;
  });
  document.NotifyChanged({});  // Its size and its date.
  return {};
}

bool SaveDocAs(Workspace& workspace, TDocItem& document, AfterSaving after) {
  std::optional<QString> path = workspace.prompts.AskFileToSave({
      .title = Tr("Enregistrer un fichier PDF"),
      .filter = Tr("[PDF] Portable Document Format (*.pdf)|*.pdf"),
      .folder = HasUsableFile(document) ? QFileInfo(document.FileName()).path()
                                        : workspace.settings.LastFolder(FolderPurpose::kDocuments),
      .file_name = SafeFileName(document.Title()) + ".pdf",
  });
  if (!path) return false;
  if (!path->endsWith(".pdf") && !MayReplace(workspace, path->append(".pdf"))) return false;
  if (const SaveResult result = SaveDocToFile(workspace, document, *path); !result) {
    ReportFailedSave(workspace, *path, result);
    return false;
  }
  document.ChangeState([&](DocumentState& state) { state.title = FileTitle(*path); });
  if (after == AfterSaving::kOfferFolder) {
    OfferFolder(workspace, Tr("La sauvegarde du document \"%s\" est effectuée !", document.Title()),
                QFileInfo(*path).path());
  }
  return true;
}

/// False when the file on the disk is no longer the one that the document was opened from or last saved to, and the
/// user would rather not lose what another program wrote there.
bool MayWriteOver(Workspace& workspace, const TDocItem& document) {
  const QString& known = document.State().md5;
  if (known.isEmpty() || GetFileMD5Hex(document.FileName()) == known) return true;
  return workspace.prompts.Confirm(
      Tr("Le fichier \"%s\" a été modifié par un autre programme depuis son ouverture.", document.FileName()) + '\n' +
          Tr("Désirez-vous le remplacer par ce document ?"),
      Severity::kWarning);
}

void SaveDocuments(Workspace& workspace, const DocumentIds& targets) {
  ForEachWithProgress(workspace, targets, [&](TDocItem& document) {
    const QString path = document.FileName();
    if (!HasUsableFile(document)) {
      SaveDocAs(workspace, document, AfterSaving::kNothing);
    } else if (!MayWriteOver(workspace, document)) {
      return;
    } else if (const SaveResult result = SaveDocToFile(workspace, document, path); !result) {
      ReportFailedSave(workspace, path, result);
    }
  });
}

void SaveDocumentsAs(Workspace& workspace, const DocumentIds& targets) {
  for (const DocumentId id : targets) {
    if (TDocItem* document = workspace.documents.Find(id)) SaveDocAs(workspace, *document, AfterSaving::kOfferFolder);
  }
}

void SaveDocumentsToFolder(Workspace& workspace, const DocumentIds& targets) {
  const auto choice = workspace.prompts.AskFolder(Tr("Emplacement des sauvegardes de documents"),
                                                  workspace.settings.LastFolder(FolderPurpose::kDocuments),
                                                  {Tr("&Remplacer les fichiers existants")});
  if (!choice) return;
  const QString& folder = choice->value;
  int saved = 0;
  SaveResult failure;
  const bool finished = ForEachWithProgress(workspace, targets, [&](TDocItem& document) {
    const QString path = QDir(folder).absoluteFilePath(SafeFileName(document.Title()) + ".pdf");
    if (!choice->option_checked && !MayReplace(workspace, path)) return;
    if (const SaveResult result = SaveDocToFile(workspace, document, path)) {
      ++saved;
    } else {
      failure = result;
    }
  });

  if (!failure) {
    ReportEngineError(workspace.prompts,
                      Tr("Erreur rencontrée lors de la sauvegarde des documents dans le répertoire \"%s\" !", folder),
                      failure.error_code, WriteFailureText(failure.write_error));
  } else if (saved == 0) {
    workspace.prompts.Tell(Severity::kWarning, Tr("Aucun document n'a été sauvegardé !"));
  } else if (!finished) {
    OfferFolder(workspace,
                Tr("La sauvegarde a été interrompue : %d documents sur %d ont été sauvegardés dans le répertoire "
                   "\"%s\".",
                   saved, std::ssize(targets), folder),
                folder, Severity::kWarning);
  } else {
    OfferFolder(workspace, Tr("La sauvegarde des documents est effectuée dans le répertoire \"%s\" !", folder), folder);
  }
}

}  // namespace veldomark::app
