/*
 * Adds two pages to the file menu's open section: a list of recent projects and a browser of
 * recent folders. Both end in LeaveAndOpen, which closes the menu and then passes the path to the
 * project commands. The recent list is not copied into the page: rows are rebuilt from the
 * workspace's list whenever it changes, and a row number is used as an index into that list. The
 * commands object is shared by the callbacks, which keeps it alive as long as they need it.
 */
#include "app/tools/projects/project_pages.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "app/model/project/project_commands.h"
#include "app/ui/backstage/backstage_page.h"
#include "app/ui/backstage/menu_file_form.h"
#include "app/ui/backstage/recent_folders_page.h"
#include "app/ui/icons.h"
#include "app/ui/ribbon/ribbon.h"
#include "app/ui/widgets/detail_list.h"

namespace veldomark::app {
namespace {

/// Opening a project replaces the documents, so the menu gives way to them first.
void LeaveAndOpen(const WindowParts& parts, TProjectCommands& commands, const QString& path) {
  // The events are processed between the two calls so that the window can finish leaving the menu
  // before the opening, which may ask questions, takes over.
  parts.ribbon.LeaveFileTab();
  QApplication::processEvents();
  commands.AskAndOpenProject(path);
}

/// The recently opened projects, one of which is chosen and reopened.
class RecentProjectsPage : public BackstagePage {
 public:
  RecentProjectsPage(const WindowParts& parts, std::shared_ptr<TProjectCommands> commands)
      : BackstagePage(Msg("Re-ouvrir un projet"),
                      Msg("Double-cliquez un projet ou sélectionnez un projet avant de cliquer sur le bouton "
                          "\"Ouvrir\"")),
        parts_(parts),
        commands_(std::move(commands)),
        list_(new DetailList) {
    list_->setFrameShape(QFrame::StyledPanel);
    Body().addWidget(list_);
    // The second callback tells whether the button is enabled; it is asked again through
    // UpdateButtons when the current row or the list changes.
    AddButton(
        Msg("&Ouvrir"), [this] { Open(list_->currentIndex().row()); },
        [this] { return list_->currentIndex().isValid(); });
    AddButton(
        Msg("&Effacer"), [this] { Clear(); }, [this] { return !Recent().Items().isEmpty(); });
    connect(list_, &DetailList::RowActivated, this, &RecentProjectsPage::Open);
    connect(list_, &DetailList::RowButtonClicked, this, [this](int row) {
      // A row without an entry gives an empty path, and then no question is asked.
      const QString path = Recent().Items().value(row);
      if (!path.isEmpty() &&
          parts_.workspace.prompts.Confirm(Tr("Désirez-vous retirer \"%s\" de la liste ?", QFileInfo(path).fileName())))
        Recent().Remove(path);
    });
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateButtons(); });
    // Removing an entry or clearing the list needs no redraw of its own, because this signal
    // rebuilds the rows.
    connect(&Recent(), &TMRUItems::Changed, this, &RecentProjectsPage::Update);
    // The rows are also rebuilt after a change of language.
    OnRetranslate(this, [this] { Update(); });
  }

  // Called as the menu entry's refresh; it reads the stored list again before showing it.
  void Reload() {
    Recent().LoadFromIni();
    Update();
  }

 private:
  TMRUItems& Recent() const { return parts_.workspace.recent_projects; }

  void Update() {
    // One row is made for each item, in the same order. Open and the remove button depend on this,
    // as they look up the path by row number.
    std::vector<DetailRow> rows;
    for (const QString& path : Recent().Items()) {
      const QFileInfo file(path);
      rows.push_back({.caption = file.fileName(),
                      .detail = QDir::toNativeSeparators(file.path()),
                      .icon = LoadIcon(Icon("project-open")),
                      .button = LoadIcon(Icon("close"))});
    }
    list_->SetRows(std::move(rows));
    UpdateButtons();
  }

  void Open(int row) {
    const QString path = Recent().Items().value(row);
    // Double-clicks and the Open button both arrive here, so the check covers a row that no longer
    // has an entry.
    if (path.isEmpty()) return;
    // The menu stays open in this case, since there is no project to give way to.
    if (!QFileInfo::exists(path)) return commands_->AskAndOpenProject(path);  // Offers to forget it.
    LeaveAndOpen(parts_, *commands_, path);
  }

  void Clear() {
    if (parts_.workspace.prompts.Confirm(Tr("Désirez-vous effacer la liste des projets récemment ouverts ?")))
      Recent().RemoveAll();
  }

  WindowParts parts_;
  // Shared with the callbacks of the project commands, so the page does not depend on the order in
  // which they are destroyed.
  std::shared_ptr<TProjectCommands> commands_;
  DetailList* list_;
};

}  // namespace

void RegisterProjectPages(const WindowParts& parts, const std::shared_ptr<TProjectCommands>& commands) {
  auto* recent = new RecentProjectsPage(parts, commands);
  parts.file_menu.Add({.section = FileMenuSection::kOpen,
                       .order = 30,
                       .caption = Msg("Projet récent"),
                       .divider_before = true,
                       .widget = recent,
                       .refresh = [recent] { recent->Reload(); },
                       .enabled = [&list = parts.workspace.recent_projects] { return !list.Items().isEmpty(); }});
  Workspace& workspace = parts.workspace;
  auto* browse = new RecentFoldersPage(Msg("Ouvrir un projet"), workspace.recent_folders, workspace.prompts,
                                       [parts, commands](const QString& folder) {
                                         const QString path = commands->AskProjectToOpen(folder);
                                         // An empty path means that no project was chosen, and the
                                         // menu is then left as it is.
                                         if (!path.isEmpty()) LeaveAndOpen(parts, *commands, path);
                                       });
  parts.file_menu.Add({.section = FileMenuSection::kOpen,
                       .order = 40,
                       .caption = Msg("Projet local"),
                       .widget = browse,
                       .refresh = [browse] { browse->Reload(); }});
}

}  // namespace veldomark::app
