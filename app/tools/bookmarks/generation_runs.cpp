// What the generation page does with whole sets of levels: templates, and the generation itself.
#include <QFileInfo>
#include <QTreeWidget>

#include "app/model/documents/doc_item.h"
#include "app/model/translation.h"
#include "app/model/util/files.h"
#include "app/tools/bookmarks/bookmark_editor.h"
#include "app/tools/bookmarks/generation_page.h"
#include "app/tools/bookmarks/tool_folders.h"

namespace veldomark::app {
namespace {

QString TemplateFilter() { return Tr("[WOXL] Modèles de génération automatique des signets (*.woxl)|*.woxl"); }

}  // namespace

// The present levels are replaced only once the file has been read and decoded in full; a
// cancelled or failed load leaves the tree and the grid as they were.
void GenerationPage::LoadTemplate() {
  const QStringList files =
      workspace_.prompts.AskFilesToOpen({.title = Tr("Charger un modèle de génération automatique de signets"),
                                         .filter = TemplateFilter(),
                                         .folder = template_folder_});
  if (files.isEmpty()) return;
  if (!Levels().empty() && !workspace_.prompts.Confirm(Tr("Veuillez confirmer le remplacement du style courant."))) {
    return;
  }
  const QString& path = files.front();
  const auto bytes = ReadFileBytes(path);
  // An unreadable file and undecodable content both end as an empty optional and share one
  // message.
  const auto levels = bytes ? LevelTemplate::Load(*bytes) : std::nullopt;
  if (!levels) {
    workspace_.prompts.Tell(
        Severity::kError,
        Tr("Erreur rencontrée lors de la lecture du modèle de génération automatique des signets \"%s\" ...", path));
    return;
  }
  SetLevels(*levels);
  ForgetHistory();
  // Selecting with signals blocked and then calling ShowLevel loads the grid exactly once. A
  // template without levels has no first item, and the grid keeps its values.
  if (QTreeWidgetItem* first = levels_->topLevelItem(0)) {
    const QSignalBlocker block(levels_);
    levels_->setCurrentItem(first);
    ShowLevel(first);
  }
  workspace_.prompts.Tell(
      Severity::kInformation,
      Tr("Chargement du modèle de génération automatique des signets \"%s\" effectuée !", QFileInfo(path).fileName()));
}

void GenerationPage::SaveTemplate() {
  const auto path =
      workspace_.prompts.AskFileToSave({.title = Tr("Enregistrer le modèle de génération automatique sous"),
                                        .filter = TemplateFilter(),
                                        .folder = template_folder_,
                                        .file_name = Tr("NouveauModèle") + ".woxl"});
  if (!path) return;
  // The extension is added only to a name without one: "plan" becomes "plan.woxl", while
  // "plan.txt" stays as typed.
  const QString file = QFileInfo(*path).suffix().isEmpty() ? *path + ".woxl" : *path;
  if (!WriteFileBytes(file, LevelTemplate::Save(Levels()))) {
    workspace_.prompts.Tell(
        Severity::kError,
        Tr("Erreur rencontrée lors de la sauvegarde du modèle de génération automatique des signets \"%s\" ...", file));
    return;
  }
  // The folder is remembered only after a successful write, both for the next dialog and in the
  // stored settings.
  template_folder_ = QFileInfo(file).absolutePath();
  workspace_.settings.ChangeOf<ToolFolders>([&](ToolFolders& folders) { folders.templates = template_folder_; });
  workspace_.settings.SaveOf<ToolFolders>();
  workspace_.prompts.Tell(
      Severity::kInformation,
      Tr("Sauvegarde du modèle de génération automatique des signets \"%s\" effectuée !", QFileInfo(file).fileName()));
}

// Generates from the levels stored in the tree widget; edits in the grid that were not assigned to
// a level have no effect.
void GenerationPage::Run() {
  BookmarkTree& tree = editor_.Tree();
  if (!tree.Empty()) {
    switch (workspace_.prompts.Ask(Severity::kConfirmation, Tr("Désirez-vous remplacer les signets existants ?"),
                                   Answers::kYesNoCancel)) {
      case Answer::kYes:
        tree.Clear();
        break;
      // Existing bookmarks stay, and the generation receives a tree that already has content.
      case Answer::kNo:
        break;
      // Cancelling leaves before anything has changed.
      default:
        return;
    }
  }
  const GenerationResult result = BuildRun(workspace_, editor_.Document(), tree, Levels());
  // A failed page ends the run with an error, and Generated is not emitted.
  if (result.failed_page) {
    workspace_.prompts.Tell(
        Severity::kError,
        Tr("Erreur rencontrée lors de la génération automatique des signets de la page %d ...", *result.failed_page));
    return;
  }
  // A cancelled run gets here too, so listeners also hear of a partial result.
  emit Generated();
  // French uses the singular for 0 as well as 1, hence the test for more than one.
  const QString count =
      result.created > 1 ? Tr("%d signets créés.", result.created) : Tr("%d signet créé.", result.created);
  if (result.cancelled) {
    workspace_.prompts.Tell(Severity::kWarning,
                            Tr("Génération automatique des signets interrompue après la page %d sur %d !",
                               result.pages_read, result.page_count) +
                                "\n\n" + count);
  } else {
    workspace_.prompts.Tell(Severity::kInformation,
                            Tr("Génération automatique des signets effectuée !") + "\n\n" + count);
  }
}

}  // namespace veldomark::app
