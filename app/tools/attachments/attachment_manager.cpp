/*
 * Lists, adds, edits, removes, extracts and opens the files embedded in a document. Each operation
 * opens an EngineScope on the document and gives up if it has no engine. Files are addressed by an
 * index from 1 that shifts when one is removed, while the title serves as a unique key to find a
 * file just added. Operations that change the document test CanChange first and end in
 * UpdateDocument; those over several files stop at the first failure or when the progress is
 * interrupted, and keep what was done so far. The last two functions serve the window's actions.
 */
#include "app/tools/attachments/attachment_manager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "app/model/commands/changes.h"
#include "app/model/translation.h"
#include "app/model/util/files.h"
#include "app/model/util/text.h"
#include "app/tools/attachments/mime_table.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/files.h"
#include "platform/system/unicode.h"

namespace veldomark::app {
namespace {

constexpr int kSizeTag = embedded_file::kSize;
// View deletes whatever in the private folder begins with this prefix, so no other file kept there
// may use it.
const QString kViewPrefix = "WOX_AttachedFile";
/// How many copies made within one second may stand side by side.
constexpr int kMaxViewCopies = 100;

QString Property(TZaltoPDF& engine, int index, AttachmentProperty property) {
  // The enumerators are handed to the engine as its own property tags, so their values cannot be
  // renumbered freely.
  return FromWide(engine.GetEmbeddedFileStrProperty(index, static_cast<int>(property)));
}

/// Writes the attachment's bytes to `path` a piece at a time, through a replacement of the file: false, writing
/// nothing, when it has none or they cannot be written.
bool WriteAttachment(TZaltoPDF& engine, int index, const QString& path) {
  const std::unique_ptr<FileReplacement> file = FileReplacement::Begin(WideToPath(ToWide(path)));
  // The steps depend on their order: the replacement is committed only after the engine has
  // delivered the whole content, so a failure midway never reaches the file at the path.
  return file && engine.GetEmbeddedFileContentToStream(index, file->Output()) == 1 && file->Commit();
}

bool SetProperty(TZaltoPDF& engine, int index, AttachmentProperty property, const QString& text) {
  return engine.SetEmbeddedFileStrProperty(index, static_cast<int>(property), ToWide(text)) == 1;
}

/// The index of the file with this title, or 0.
int FindByTitle(TZaltoPDF& engine, const QString& title) {
  // Indexes start at 1, which leaves 0 free to mean that no file has the title. With equal titles
  // the first one wins.
  for (int i = 1, count = engine.EmbeddedFileCount(); i <= count; ++i) {
    if (Property(engine, i, AttachmentProperty::kTitle) == title) return i;
  }
  return 0;
}

/// The digits of the date and time, made unique in the document: two files attached within one clock tick would
/// otherwise share a title, which the document refuses.
QString MakeAttachmentTitle(TZaltoPDF& engine) {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  // The parts are not padded with zeros: 5 January 2024, 09:07:03.045 gives 20241597345. Different
  // moments can therefore give the same digits, which the loop below settles as well.
  const QString stamp = QString("%1%2%3%4%5%6%7")
                            .arg(d.year())
                            .arg(d.month())
                            .arg(d.day())
                            .arg(t.hour())
                            .arg(t.minute())
                            .arg(t.second())
                            .arg(t.msec());
  QString title = stamp;
  // Tries the bare stamp, then the stamp with _2, _3 and so on. It ends because a document holds a
  // finite number of titles.
  for (int n = 2; FindByTitle(engine, title); ++n) title = QString("%1_%2").arg(stamp).arg(n);
  return title;
}

QString ExtensionOf(const QString& name) {
  const int dot = name.lastIndexOf('.');
  // The dot is part of the result, and only the last one counts: archive.tar.gz gives .gz. A name
  // without a dot, or whose only dot comes first, such as .profile, has no extension.
  return dot > 0 ? name.mid(dot) : QString();
}

}  // namespace

QString SafeAttachmentName(const QString& stored, int index) {
  // Keeps what follows the last slash or backslash, whichever comes later, so docs/2024\plan.pdf
  // becomes plan.pdf. If there is neither, both searches give -1 and the name is taken from
  // position 0, that is, whole.
  const QString name = stored.mid(std::max(stored.lastIndexOf('/'), stored.lastIndexOf('\\')) + 1);
  const bool unusable = name.isEmpty() || name == "." || name == ".." || name.contains(QChar(0));
  // The index makes the substitute differ from file to file: a stored name that ends in a slash,
  // at index 3, becomes fichier-joint-3.
  return unusable ? Tr("fichier-joint-%d", index) : name;
}

bool AttachmentManager::CanChange(const TDocItem& document) const { return document.Allows(Right::kChange); }

// An empty list can mean either that there are no attachments or that the engine could not be had.
// The dates are already converted to text for display, and the indexes hold only until the
// attachments change.
std::vector<AttachedFile> AttachmentManager::GetEmbedFiles(const TDocItem& document) const {
  const EngineScope engine(document);
  std::vector<AttachedFile> files;
  if (!engine) return files;
  for (int i = 1, count = engine->EmbeddedFileCount(); i <= count; ++i) {
    files.push_back({
        .index = i,
        .name = Property(*engine, i, AttachmentProperty::kName),
        .mime = Property(*engine, i, AttachmentProperty::kMime),
        .created = PDFDateToText(Property(*engine, i, AttachmentProperty::kCreated)),
        .modified = PDFDateToText(Property(*engine, i, AttachmentProperty::kModified)),
        .title = Property(*engine, i, AttachmentProperty::kTitle),
        .description = Property(*engine, i, AttachmentProperty::kDescription),
        .size = engine->GetEmbeddedFileIntProperty(i, kSizeTag),
    });
  }
  return files;
}

// True only if every file was attached. After an error or an interruption the files attached so
// far stay in the document, and false is returned.
bool AttachmentManager::AttachFiles(TDocItem& document, const QStringList& paths) {
  if (paths.isEmpty() || !CanChange(document)) return false;
  const EngineScope engine(document);
  if (!engine) return false;
  ProgressScope progress(workspace_.progress, {Icon("attach"), Tr("Documents"), Tr("Attachement de fichiers"), true});
  int attached = 0;
  for (const QString& path : paths) {
    const QString title = MakeAttachmentTitle(*engine);
    // The engine's answer is used only as success or failure, so the new file's index is found
    // through the title, which was made unique just before for this purpose. A 0 covers both a
    // refusal and a file that cannot be found again.
    const int index =
        engine->EmbedFile(ToWide(title), ToWide(path), ToWide(GetMimeTypeOfExtension(FileExtension(path))))
            ? FindByTitle(*engine, title)
            : 0;
    if (index == 0) {
      ReportEngineError(
          workspace_.prompts,
          Tr("Erreur rencontrée lors de l'attachement du fichier \"%s\" au document \"%s\" !", path, document.Title()),
          engine->LastErrorCode());
      break;
    }
    // The title is only a stamp, so the name that the user will recognise is set here, from the
    // path without its folders.
    SetProperty(*engine, index, AttachmentProperty::kName, QFileInfo(path).fileName());
    SetProperty(*engine, index, AttachmentProperty::kDescription, Tr("Fichier joint %d", index));
    ++attached;
    if (!progress.Advance(attached, paths.size())) break;
  }
  // One update covers the whole batch, and a batch that ended early still gets it, because the
  // document has changed all the same.
  if (attached > 0) UpdateDocument(workspace_, document, Tr("Attachement de fichiers"), DocumentChange());
  return attached == paths.size();
}

bool AttachmentManager::SetAttachmentProperty(TDocItem& document, int index, AttachmentProperty property,
                                              QString text) {
  if (!CanChange(document)) return false;
  const EngineScope engine(document);
  if (!engine || index < 1 || index > engine->EmbeddedFileCount()) return false;
  if (property == AttachmentProperty::kTitle) {
    // Three cases: the file itself holds the title, so there is nothing to do; another file holds
    // it, so it is refused; nobody holds it, so it is accepted unless it is empty. Titles have to
    // stay unique because AttachFiles finds its new file by them.
    const int holder = FindByTitle(*engine, text);
    if (holder == index) return true;
    if (holder != 0 || text.isEmpty()) {
      workspace_.prompts.Tell(Severity::kError,
                              Tr("Les titres des fichiers joints au document doivent être uniques !"));
      return false;
    }
  }
  if (property == AttachmentProperty::kName) {
    const QString before = ExtensionOf(Property(*engine, index, AttachmentProperty::kName));
    const QString after = ExtensionOf(text);
    // The case of the letters is ignored, so going from plan.pdf to plan.PDF raises no question.
    // Dropping the extension counts as a change.
    if (after.compare(before, Qt::CaseInsensitive) != 0 &&
        workspace_.prompts.Ask(Severity::kWarning,
                               Tr("Si vous modifiez l'extension d'un fichier, celui-ci risque d'être illisible !") +
                                   '\n' + Tr("Voulez-vous vraiment modifier son extension ?"),
                               Answers::kYesNo) != Answer::kYes) {
      // Puts the former extension back and keeps the rest of the new name: for plan.pdf renamed to
      // draft.txt, the last 4 of 9 characters are cut and draft.pdf is stored. If draft was typed,
      // nothing is cut and the result is the same.
      text = text.left(text.size() - after.size()) + before;
    }
  }
  if (!SetProperty(*engine, index, property, text)) return false;
  return UpdateDocument(workspace_, document, Tr("Propriétés des fichiers attachés"), DocumentChange());
}

bool AttachmentManager::Remove(TDocItem& document, std::vector<int> indexes) {
  // The user is asked last, and so not at all when there is nothing to remove or the document may
  // not be changed.
  if (indexes.empty() || !CanChange(document) ||
      !workspace_.prompts.Confirm(Tr("Veuillez confirmer le retrait des fichiers sélectionnés."))) {
    return false;
  }
  const EngineScope engine(document);
  if (!engine) return false;
  // From the last, so that the indexes still to come stay good.
  std::ranges::sort(indexes, std::greater());
  ProgressScope progress(workspace_.progress,
                         {Icon("attach"), Tr("Documents"), Tr("Suppression de fichiers attachés"), true});
  int removed = 0;
  for (const int index : indexes) {
    const QString name = Property(*engine, index, AttachmentProperty::kName);
    if (engine->RemoveEmbeddedFile(index) != 1) {
      ReportEngineError(workspace_.prompts,
                        Tr("Erreur rencontrée lors de la suppression du fichier \"%s\" attaché au document \"%s\" !",
                           name, document.Title()),
                        engine->LastErrorCode());
      break;
    }
    ++removed;
    if (!progress.Advance(removed, std::ssize(indexes))) break;
  }
  // Files removed before an error or an interruption stay removed, so the document is updated for
  // them although the function then returns false.
  if (removed > 0) UpdateDocument(workspace_, document, Tr("Suppression de fichiers attachés"), DocumentChange());
  return removed == std::ssize(indexes);
}

// Writes the files one after the other under their cleaned names. A failed write ends the run at
// once, while a file that the user chooses to keep counts as dealt with. Files already written
// stay in the folder in either case.
ExtractResult AttachmentManager::Extract(const TDocItem& document, const std::vector<int>& indexes,
                                         const QString& folder, bool replace) {
  ExtractResult result{.total = static_cast<int>(indexes.size())};
  const EngineScope engine(document);
  if (!engine) return {.failed = true};
  ProgressScope progress(workspace_.progress,
                         {Icon("attach"), Tr("Documents"), Tr("Extraction des fichiers attachés"), true});
  for (const int index : indexes) {
    const QString stored = Property(*engine, index, AttachmentProperty::kName);
    const QString name = SafeAttachmentName(stored, index);
    const QString target = QDir(folder).filePath(name);
    // Each test spares the next: with replace set the disk is not looked at, and the user is asked
    // only if the name is taken. This includes a name taken by an earlier attachment of the same
    // run.
    const bool keep = !replace && NameIsTaken(target) &&
                      !workspace_.prompts.Confirm(Tr("\"%s\" existe déjà. Voulez-vous le remplacer ?", target));
    if (!keep) {
      if (!WriteAttachment(*engine, index, target)) {
        ReportEngineError(workspace_.prompts,
                          Tr("Erreur rencontrée lors de l'extraction du fichier \"%s\" attaché au document \"%s\" !",
                             stored, document.Title()),
                          engine->LastErrorCode());
        result.failed = true;
        return result;
      }
    }
    // Counts the files kept as well as those written, and is compared with the total below. Of 3
    // files, an interruption after the second gives 2 of 3 and is reported as stopped; after the
    // third all are done and it is not.
    if (!progress.Advance(++result.done, result.total)) break;
  }
  result.stopped = result.done < result.total;
  return result;
}

bool AttachmentManager::AskAndExtract(const TDocItem& document, const std::vector<int>& indexes) {
  if (indexes.empty()) return false;
  const auto chosen = workspace_.prompts.AskFolder(Tr("Emplacement des extractions de fichiers"),
                                                   workspace_.settings.LastFolder(FolderPurpose::kExtracts),
                                                   {Tr("&Remplacer les fichiers existants"), false});
  if (!chosen) return false;
  const ExtractResult result = Extract(document, indexes, chosen->value, chosen->option_checked);
  if (!result) return false;
  // The folder is remembered only after a successful result, so a failed attempt does not change
  // the one proposed next time.
  workspace_.settings.SetLastFolder(FolderPurpose::kExtracts, chosen->value);
  const QString outcome =
      result.stopped ? Tr("L'extraction des fichiers a été interrompue : %d fichiers sur %d ont été extraits dans le "
                          "répertoire \"%s\".",
                          result.done, result.total, chosen->value)
                     : Tr("L'extraction des fichiers est effectuée dans le répertoire \"%s\" !", chosen->value);
  if (workspace_.prompts.Confirm(outcome + '\n' + Tr("Désirez-vous ouvrir l'emplacement de la sauvegarde ?"),
                                 result.stopped ? Severity::kWarning : Severity::kInformation)) {
    workspace_.desktop.OpenPath(chosen->value);
  }
  return true;
}

// Writes the attachment to a copy in the private folder and has the desktop open it. The order
// matters: the user agrees first, then earlier copies go, then a new file is created, restricted
// to its owner, filled and opened.
bool AttachmentManager::View(const TDocItem& document, int index) {
  const EngineScope engine(document);
  if (!engine) return false;
  const QString folder = PrivateFolder();
  const QString stored = Property(*engine, index, AttachmentProperty::kName);
  if (!workspace_.prompts.ConfirmDefaultNo(Tr("Désirez-vous ouvrir le fichier attaché \"%s\" avec le programme que le "
                                              "système lui associe ?",
                                              stored))) {
    return false;
  }
  // The copy is left in place when this function succeeds, since the program that was started may
  // still be reading it. Those of earlier views are therefore cleared at this point.
  DeleteFilesByMask(folder, kViewPrefix + "*");
  const QString stem = QDir(folder).filePath(kViewPrefix + '_' + GetTimeStampText());
  // Taken from the cleaned name, so that no folder part of the stored one gets into the path. The
  // system chooses the program to start by this extension.
  const QString extension = FileExtension(SafeAttachmentName(stored, index));
  // Another instance may have made a copy within the same second: the name is made unique, never taken over.
  QString copy = stem + extension;
  QFile file(copy);
  // NewOnly fails if the file exists, so testing the name and claiming it are a single step that
  // another instance cannot come between.
  bool opened = !folder.isEmpty() && file.open(QIODevice::NewOnly);
  // The first try has no number and the next ones run from _2 to _100, which makes 100 names in
  // all before it gives up.
  for (int attempt = 2; !opened && !folder.isEmpty() && attempt <= kMaxViewCopies; ++attempt) {
    copy = Format("%s_%d%s", stem, attempt, extension);
    file.setFileName(copy);
    opened = file.open(QIODevice::NewOnly);
  }
  // The copy that only its owner may read is replaced by the attachment's bytes, which keep its permissions.
  const bool private_copy = opened && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // Closed before the content is written, because WriteAttachment replaces the file and Windows
  // does not generally allow that while it is open.
  file.close();
  const bool written = private_copy && WriteAttachment(*engine, index, copy);
  if (!written) {
    QFile::remove(copy);
    ReportEngineError(workspace_.prompts,
                      Tr("Erreur rencontrée lors de l'extraction du fichier \"%s\" attaché au document \"%s\" !",
                         stored, document.Title()),
                      engine->LastErrorCode());
    return false;
  }
  if (!workspace_.desktop.OpenPath(copy)) {
    workspace_.prompts.Tell(Severity::kError, Tr("Erreur rencontrée lors de la lecture du fichier \"%s\" !", stored));
    return false;
  }
  return true;
}

// Only states the request; the handler that RegisterAttachForm has put into the options shows the
// dialog. This way the functions here do not depend on the form.
bool DocAttachExecute(Workspace& workspace) {
  TDocItem* document = workspace.documents.Active();
  if (!document) return false;
  AttachmentsEditing editing{*document};
  return workspace.options.Ask(editing);
}

bool DocAttachOpenExecute(Workspace& workspace) {
  const TDocItem* document = workspace.documents.Active();
  // An index below 1 means that no attachment is chosen, the same limit as in the action's enabled
  // rule.
  if (!document || document->ChosenAttachment() < 1) return false;
  return AttachmentManager(workspace).View(*document, document->ChosenAttachment());
}

}  // namespace veldomark::app
