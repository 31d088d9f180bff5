/*
 * Closes documents singly, in groups or at the end of the program, asking first whether changes
 * are to be saved. AskToSave gets the answer and MayClose acts on it, saving if need be; a
 * document that may go passes to DiscardDocument, which remembers its view and removes it.
 * ConfirmQuit asks and saves but removes nothing itself. ShutDown asks nothing, so ConfirmQuit has
 * to come before it.
 */
#include "app/model/commands/close.h"

#include "app/model/commands/save.h"
#include "app/model/project/project_commands.h"
#include "app/model/util/files.h"

namespace veldomark::app {
namespace {

/// `for_all` carries an answer from one document to the next.
Answer AskToSave(Workspace& workspace, const TDocItem& document, bool several, std::optional<Answer>& for_all) {
  // An unmodified document counts as answered with no, which MayClose takes as leave to close
  // without saving.
  if (!document.Modified()) return Answer::kNo;
  if (for_all) return *for_all;
  const Answer answer = workspace.prompts.Ask(
      Severity::kConfirmation,
      Tr("Le document \"%s\" a été modifié.", document.Title()) + '\n' + Tr("Désirez-vous le sauvegarder ?"),
      several ? Answers::kYesNoAllCancel : Answers::kYesNoCancel);
  // The answers for all are stored as plain yes or no, so callers never see kYesToAll or kNoToAll.
  // With three modified documents and yes to all on the first, the other two get kYes from the
  // check above without a question.
  if (answer == Answer::kYesToAll) for_all = Answer::kYes;
  if (answer == Answer::kNoToAll) for_all = Answer::kNo;
  return for_all.value_or(answer);
}

// A yes lets the document go only when SaveDocAs returns true; kCancel matches neither side and
// keeps it open.
bool MayClose(Workspace& workspace, TDocItem& document, Answer answer) {
  return answer == Answer::kNo || (answer == Answer::kYes && SaveDocAs(workspace, document, AfterSaving::kOfferFolder));
}

void RememberView(Workspace& workspace, const TDocItem& document) {
  if (document.View()) workspace.views.Remember(document.State().md5, *document.View());
}

}  // namespace

bool CloseDocuments(Workspace& workspace, const DocumentIds& targets) {
  bool all_closed = true;
  std::optional<Answer> for_all;
  for (const DocumentId id : targets) {
    TDocItem* document = workspace.documents.Find(id);
    if (!document) continue;
    const Answer answer = AskToSave(workspace, *document, targets.size() > 1, for_all);
    // Cancel ends the whole run: documents closed earlier in the loop stay closed, and later ones
    // are not asked about. A save that does not succeed only keeps its own document open.
    if (answer == Answer::kCancel) return false;
    if (MayClose(workspace, *document, answer)) {
      DiscardDocument(workspace, id);
    } else {
      all_closed = false;
    }
  }
  return all_closed;
}

void DiscardDocument(Workspace& workspace, DocumentId id) {
  // The view has to be read before Remove takes the document away.
  if (const TDocItem* document = workspace.documents.Find(id)) RememberView(workspace, *document);
  workspace.documents.Remove(id);
}

void MoveToNewInstance(Workspace& workspace, DocumentId id) {
  TDocItem* document = workspace.documents.Find(id);
  std::optional<Answer> for_all;
  if (!document || !MayClose(workspace, *document, AskToSave(workspace, *document, false, for_all))) return;
  // Read after MayClose, because saving may have given the document its file name, and copied
  // before DiscardDocument, after which `document` must not be used.
  const QString path = document->FileName();
  DiscardDocument(workspace, id);
  if (!path.isEmpty()) workspace.desktop.StartInstance(path);
}

bool ConfirmQuit(Workspace& workspace) {
  if (workspace.project.modified && workspace.documents.Count() > 0) {
    const Answer answer =
        workspace.prompts.Ask(Severity::kConfirmation,
                              Tr("Désirez-vous sauvegarder le projet \"%s\" avant de quitter l'application ?",
                                 FileTitle(workspace.project.name)),
                              Answers::kYesNoCancel);
    return answer == Answer::kNo || (answer == Answer::kYes && TProjectCommands(workspace).SaveProject());
  }
  const DocumentIds modified = workspace.documents.ModifiedIds();
  if (modified.empty()) return workspace.prompts.Confirm(Tr("Désirez-vous quitter l'application ?"));
  const QString question =
      modified.size() == 1
          ? Tr("Le document \"%s\" a été modifié.", workspace.documents.Find(modified.front())->Title()) + '\n' +
                Tr("Désirez-vous le sauvegarder avant de quitter l'application ?")
          : Tr("Plusieurs documents ont été modifiés.") + '\n' +
                Tr("Désirez-vous les sauvegarder avant de quitter l'application ?");
  const Answer answer = workspace.prompts.Ask(Severity::kConfirmation, question, Answers::kYesNoCancel);
  if (answer != Answer::kYes) return answer == Answer::kNo;
  // Stops at the first save that returns false, and the program then stays open; earlier saves
  // stand. Each id is looked up afresh, and one whose document is gone counts as done.
  return std::ranges::all_of(modified, [&](DocumentId id) {
    TDocItem* document = workspace.documents.Find(id);
    return !document || SaveDocAs(workspace, *document, AfterSaving::kNothing);
  });
}

void ShutDown(Workspace& workspace) {
  workspace.settings.Save(SettingsGroup::kSession);
  workspace.documents.SetActive({});
  for (const DocumentId id : workspace.documents.Ids()) DiscardDocument(workspace, id);
  // Comes after the loop, because DiscardDocument adds the view of each document that has one to
  // workspace.views.
  workspace.views.Save(workspace.settings->ui.limit_resume_views);
}

}  // namespace veldomark::app
