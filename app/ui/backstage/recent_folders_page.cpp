/*
 * Shows the folder list as rows in which row 0 stands for the current folder and row n for item n
 * - 1 of the shared TMRUItems. The page keeps no copy of that list: its commands remove entries
 * there, and the list's Changed signal leads back to Update, which builds the rows anew. Code that
 * turns a row into a folder must therefore keep the offset of one in step with Update.
 */
#include "app/ui/backstage/recent_folders_page.h"

#include <QDir>
#include <QFileInfo>

#include "app/model/interaction.h"
#include "app/model/settings/recent_list.h"
#include "app/ui/icons.h"
#include "app/ui/widgets/detail_list.h"

namespace veldomark::app {

RecentFoldersPage::RecentFoldersPage(Msg title, TMRUItems& folders, Prompts& prompts,
                                     std::function<void(const QString&)> browse)
    : BackstagePage(title, Msg("Double-cliquez un répertoire récent à parcourir ou sélectionnez un répertoire avant de "
                               "cliquer sur le bouton \"Parcourir\"")),
      folders_(folders),
      prompts_(prompts),
      browse_(std::move(browse)),
      list_(new DetailList) {
  list_->setFrameShape(QFrame::StyledPanel);
  Body().addWidget(list_);
  // With no row selected the index is -1, which Browse treats like row 0.
  AddButton(Msg("&Parcourir"), [this] { Browse(list_->currentIndex().row()); });
  AddButton(
      Msg("&Effacer"), [this] { Clear(); }, [this] { return !folders_.Items().isEmpty(); });
  connect(list_, &DetailList::RowActivated, this, &RecentFoldersPage::Browse);
  // Row 0 has no button, and a row outside the list yields an empty string from value(), so
  // neither asks anything.
  connect(list_, &DetailList::RowButtonClicked, this, [this](int row) {
    const QString folder = folders_.Items().value(row - 1);
    if (!folder.isEmpty() && prompts_.Confirm(Tr("Désirez-vous retirer \"%s\" de la liste ?", folder)))
      folders_.Remove(folder);
  });
  // Every page of these folders follows the list.
  connect(&folders_, &TMRUItems::Changed, this, &RecentFoldersPage::Update);
  OnRetranslate(this, [this] { Update(); });
}

void RecentFoldersPage::Reload() {
  folders_.LoadFromIni();
  Update();
}

void RecentFoldersPage::Update() {
  std::vector<DetailRow> rows{{.caption = Tr("[Répertoire courant]"), .icon = LoadIcon(Icon("open"))}};
  for (const QString& folder : folders_.Items()) {
    rows.push_back({.caption = QDir::toNativeSeparators(folder),
                    .icon = LoadIcon(Icon("open")),
                    .button = LoadIcon(Icon("close"))});
  }
  list_->SetRows(std::move(rows));
  // The condition given for the clear button depends on whether the list is empty, so the buttons
  // follow each rebuild.
  UpdateButtons();
}

void RecentFoldersPage::Browse(int row) {
  const QString folder = row > 0 ? folders_.Items().value(row - 1) : QString();
  // The empty name must pass before the directory test: isDir() is false for it, and the current
  // folder would be reported as gone.
  if (folder.isEmpty() || QFileInfo(folder).isDir()) return browse_(folder);
  if (prompts_.Confirm(Tr("Ce répertoire n'existe plus.") + '\n' +
                           Tr("Désirez-vous le retirer de la liste des répertoires récemment utilisés ?"),
                       Severity::kError))
    folders_.Remove(folder);
}

void RecentFoldersPage::Clear() {
  if (prompts_.Confirm(Tr("Désirez-vous effacer la liste des répertoires récemment utilisés ?"))) folders_.RemoveAll();
}

}  // namespace veldomark::app
