/*
 * Opens PDF files into the project, from a dialog, the recent list or a mixed set of paths.
 * OpenDocuments settles every question first: what to do with files already open, and whether to
 * save modified documents about to be replaced. Only then does it discard the replaced ones and
 * load the files, one engine per file, reporting each failure and going on to the next. The last
 * file that opened becomes the active document. OpenPaths sorts paths by extension and sends
 * projects and images elsewhere.
 */
#include "app/model/commands/open.h"

#include <QFileInfo>

#include "app/model/commands/changes.h"
#include "app/model/commands/close.h"
#include "app/model/commands/convert.h"
#include "app/model/commands/save.h"
#include "app/model/documents/engine_setup.h"
#include "app/model/formats/stored_password.h"
#include "app/model/project/project_commands.h"
#include "app/model/util/files.h"
#include "app/model/util/text.h"
#include "engine/api/error_code.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// In the order of the prompt's choices.
enum class DuplicateAction { kAdd, kReplace, kIgnore };

// What is left to do once duplicates are settled: the files to load, in the order given, and the
// open documents to discard beforehand.
struct OpenPlan {
  QStringList paths;
  DocumentIds replaced;
};

// Compares the strings exactly, which is why OpenDocuments makes its paths absolute first. The
// first match in the list counts.
const TDocItem* FindByFileName(const TDocsList& documents, const QString& path) {
  for (int index = 0; index < documents.Count(); ++index) {
    if (documents.At(index).FileName() == path) return &documents.At(index);
  }
  return nullptr;
}

/// Nothing when the user cancels.
std::optional<OpenPlan> ResolveDuplicates(Workspace& workspace, const QStringList& paths) {
  OpenPlan plan;
  std::optional<PromptResult<int>> choice;
  // Goes backwards and prepends, so the plan keeps the order of `paths`, while questions about
  // duplicates start with the last one.
  for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
    const TDocItem* open = FindByFileName(workspace.documents, *path);
    // The user is asked at each duplicate until the box is ticked; from then on the last answer
    // serves for the rest.
    if (open && !(choice && choice->option_checked)) {
      choice = workspace.prompts.AskChoice(
          {Icon("question"), Tr("Documents"), Tr("Le document \"%s\" est déjà présent dans le projet !", *path),
           Tr("Action :")},
          {Tr("Ajouter"), Tr("Remplacer"), Tr("Ignorer")}, {Tr("Appliquer sur tous les doublons")});
      if (!choice) return std::nullopt;
    }
    // `choice` is set whenever `open` is: either it was just answered or an earlier answer applies
    // to all.
    const auto action = open ? static_cast<DuplicateAction>(choice->value) : DuplicateAction::kAdd;
    if (action != DuplicateAction::kIgnore) plan.paths.prepend(*path);
    // The same path may be given twice and match the same open document, which must be listed only
    // once.
    if (action == DuplicateAction::kReplace && !std::ranges::count(plan.replaced, open->Id())) {
      plan.replaced.insert(plan.replaced.begin(), open->Id());
    }
  }
  return plan;
}

// Stops at the first cancel or failed save and returns false, so nothing is discarded. Documents
// saved before that point stay saved. One that is gone or unmodified needs no question.
bool SaveReplacedDocuments(Workspace& workspace, const DocumentIds& replaced) {
  return std::ranges::all_of(replaced, [&](DocumentId id) {
    TDocItem* document = workspace.documents.Find(id);
    if (!document || !document->Modified()) return true;
    const Answer answer = workspace.prompts.Ask(Severity::kConfirmation,
                                                Tr("Le document \"%s\" à remplacer a été modifié.", document->Title()) +
                                                    '\n' + Tr("Désirez-vous le sauvegarder ?"),
                                                Answers::kYesNoCancel);
    return answer == Answer::kNo || (answer == Answer::kYes && SaveDocAs(workspace, *document, AfterSaving::kNothing));
  });
}

// Code 0 means loaded; the password is then the one that was needed, or empty when none was.
struct LoadResult {
  int error_code = 0;
  QString password;
};

/// Asks for a password once. The code is that of the first attempt.
LoadResult Load(Prompts& prompts, TZaltoPDF& engine, const std::string& bytes, const QString& file_name) {
  if (engine.LoadFromString(bytes, {}) == 1) return {};
  // Kept before the second attempt, which could change the engine's last error. Cancelling the
  // prompt or typing another wrong password therefore both report the wrong-password code.
  const int error_code = engine.LastErrorCode();
  if (error_code != static_cast<int>(ErrorCode::kWrongPassword)) return {error_code};
  const auto password =
      prompts.AskPassword({Icon("password"), Tr("Document \"%s\"", file_name), {}, Tr("&Mot de passe :")});
  return password && engine.LoadFromString(bytes, ToWide(*password)) == 1 ? LoadResult{0, *password}
                                                                          : LoadResult{error_code};
}

// Adds to the engine's description what only the file can tell; the checksum is taken over the
// bytes as read.
DocumentState DescribeFile(Workspace& workspace, TZaltoPDF& engine, const QString& path, std::string_view bytes,
                           const QString& password) {
  DocumentState state = DescribeDocument(workspace, engine, password);
  state.title = FileTitle(path);
  state.file_name = path;
  state.md5 = MD5Hex(bytes);
  return state;
}

std::optional<DocumentId> OpenFile(Workspace& workspace, const QString& path) {
  const EngineScope engine(workspace.engine);
  // A folder or a missing path gives no bytes and is reported as unreadable input, without trying
  // the engine.
  const auto bytes = QFileInfo(path).isFile() ? ReadFileBytes(path) : std::nullopt;
  const LoadResult loaded = bytes ? Load(workspace.prompts, *engine, *bytes, QFileInfo(path).fileName())
                                  : LoadResult{static_cast<int>(ErrorCode::kCannotReadInput)};
  if (loaded.error_code != 0) {
    ReportEngineError(workspace.prompts, Tr("Erreur rencontrée lors de l'ouverture du document \"%s\" !", path),
                      loaded.error_code);
    return std::nullopt;
  }
  // Reached only after a successful load, so a file that fails to open neither enters the recent
  // list nor has its leftovers removed.
  RemoveSaveLeftovers(path);
  workspace.recent_documents.Add(path);
  return RegisterDocument(workspace, engine, DescribeFile(workspace, *engine, path, *bytes, loaded.password), *bytes)
      .Id();
}

std::optional<DocumentId> OpenFiles(Workspace& workspace, const QStringList& paths) {
  ProgressScope progress(workspace.progress,
                         {Icon("open"), Tr("Documents"), Tr("Ouverture des documents sélectionnés"), true});
  std::optional<DocumentId> last;
  for (int done = 0; const QString& path : paths) {
    progress.Say(
        Tr("[%d/%d] Lecture du document \"%s\" en cours ...", ++done, paths.size(), QFileInfo(path).fileName()));
    // A failed file has already been reported and does not stop the others; `last` keeps the
    // latest success.
    if (const auto opened = OpenFile(workspace, path)) last = opened;
    // A cancel ends the loop but keeps the documents opened so far, and `last` still names one of
    // them.
    if (!progress.Advance(done, paths.size())) break;
  }
  return last;
}

}  // namespace

QStringList AskDocumentsToOpen(Workspace& workspace, const QString& folder) {
  return workspace.prompts.AskFilesToOpen(
      {.title = Tr("Ouvrir des documents PDF"),
       .filter = Tr("[PDF] Portable Document Format (*.pdf)|*.pdf"),
       .folder = folder.isEmpty() ? workspace.settings.LastFolder(FolderPurpose::kDocuments) : folder,
       .multiple = true});
}

// The engine must already hold the loaded document. The password is checked again here, this time
// to learn which level of access it gives.
DocumentState DescribeDocument(Workspace& workspace, TZaltoPDF& engine, const QString& password) {
  DocumentState state{
      .access = {EncryptStoredPassword(password, workspace.settings->password_key),
                 static_cast<PasswordLevel>(engine.CheckPassword(ToWide(password))), engine.EncryptionStatus() > 0},
      .is_signed = HoldsSignature(engine),
  };
  if (state.access.encrypted) {
    // Opening at user level marks an encrypted document as restricted; any other level marks it as
    // protected.
    state.notices.push_back(state.access.level == PasswordLevel::kUser ? Notice::kRestricted : Notice::kProtected);
  }
  if (state.is_signed) state.notices.push_back(Notice::kSigned);
  if (engine.GetDocumentRepaired() == 1) {
    state.notices.push_back(Notice::kRepaired);
    state.lost_pages = engine.GetDocumentLostPages();
  }
  return state;
}

void OpenDocuments(Workspace& workspace, QStringList paths) {
  if (paths.isEmpty()) paths = AskDocumentsToOpen(workspace, {});
  if (paths.isEmpty()) return;
  // Documents are recognised by their full path, so a relative one would miss its open duplicate.
  for (QString& path : paths) path = QFileInfo(path).absoluteFilePath();
  const auto plan = ResolveDuplicates(workspace, paths);
  if (!plan) return;
  if (plan->paths.isEmpty())
    return workspace.prompts.Tell(Severity::kWarning, Tr("La liste des documents à ouvrir est vide !"));
  if (!SaveReplacedDocuments(workspace, plan->replaced)) return;

  // The plan holds at least one path here, as an empty one has returned above.
  workspace.settings.SetLastFolder(FolderPurpose::kDocuments, QFileInfo(plan->paths.first()).path());
  // Waits until each modified document has been saved or its changes given up, since
  // SaveReplacedDocuments looks them up by these ids.
  for (const DocumentId id : plan->replaced) DiscardDocument(workspace, id);
  // When no file could be opened, the active document is not set here.
  if (const auto last = OpenFiles(workspace, plan->paths)) workspace.documents.SetActive(*last);
}

namespace {

/// True when the file is there; otherwise offers to forget it.
bool CheckRecentDocument(Workspace& workspace, const QString& path) {
  const QFileInfo file(path);
  if (file.exists()) return true;
  if (workspace.prompts.Confirm(
          Tr("Le document \"%s\" n'existe plus à l'emplacement \"%s\".", file.fileName(), file.path()) + '\n' +
              Tr("Désirez-vous le retirer de la liste des documents récemment ouverts ?"),
          Severity::kError)) {
    workspace.recent_documents.Remove(path);
  }
  // The file is missing whatever the answer, so it is left out of the opening even when it stays
  // in the list.
  return false;
}

}  // namespace

void OpenRecentDocument(Workspace& workspace, QString path) { OpenRecentDocuments(workspace, {std::move(path)}); }

void OpenRecentDocuments(Workspace& workspace, const QStringList& paths) {
  QStringList present;
  for (const QString& path : paths) {
    if (CheckRecentDocument(workspace, path)) present += path;
  }
  // An empty list must not be passed on: OpenDocuments would take it as a request to show the file
  // dialog.
  if (!present.isEmpty()) OpenDocuments(workspace, present);
}

void RemoveRecentDocument(Workspace& workspace, QString path) {
  if (workspace.prompts.Confirm(Tr("Désirez-vous retirer \"%s\" de la liste ?", QFileInfo(path).fileName()))) {
    workspace.recent_documents.Remove(path);
  }
}

// Extensions are compared with their dot. A path with any other extension lands in no list and is
// passed over silently.
SortedPaths::SortedPaths(const QStringList& paths) {
  const QStringList image_extensions = {".bmp", ".emf", ".gif", ".jpeg", ".jpg", ".png", ".tif", ".tiff", ".wmf"};
  for (const QString& path : paths) {
    const QString extension = FileExtension(path);
    if (extension == ".wox") projects += path;
    if (extension == ".pdf") documents += path;
    if (image_extensions.contains(extension)) images += path;
  }
}

void OpenPaths(Workspace& workspace, const QStringList& paths) {
  const SortedPaths sorted(paths);
  // Only the first project is opened, and before the documents, so their duplicate check runs on
  // the list as it stands afterwards.
  if (!sorted.projects.isEmpty()) TProjectCommands(workspace).OpenProject(sorted.projects.first());
  if (!sorted.documents.isEmpty()) OpenDocuments(workspace, sorted.documents);
  // All images go into one conversion that makes a single document, not one each.
  if (!sorted.images.isEmpty()) ConvertFilesToPDF(workspace, sorted.images, Conversion::kSingleDocument);
}

}  // namespace veldomark::app
