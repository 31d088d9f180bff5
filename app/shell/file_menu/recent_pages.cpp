#include "app/shell/file_menu/recent_pages.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <set>

#include "app/model/commands/open.h"
#include "app/ui/backstage/backstage_page.h"
#include "app/ui/backstage/menu_file_form.h"
#include "app/ui/backstage/recent_folders_page.h"
#include "app/ui/icons.h"
#include "app/ui/ribbon/ribbon.h"
#include "app/ui/widgets/detail_list.h"

namespace veldomark::app {
namespace {

/// The recent documents, to be checked and reopened together.
class RecentDocumentsPage : public BackstagePage {
 public:
  explicit RecentDocumentsPage(const WindowParts& parts)
      : BackstagePage(Msg("Re-ouvrir des PDF"),
                      Msg("Double-cliquez un document ou cochez les documents avant de cliquer sur le bouton "
                          "\"Ouvrir\"")),
        parts_(parts),
        list_(new DetailList) {
    list_->setFrameShape(QFrame::StyledPanel);
    list_->SetActivatesCheckedRows(true);
    Body().addWidget(list_);
    AddButton(
        Msg("&Ouvrir"), [this] { Open(Checked()); }, [this] { return !checked_.empty(); });
    AddButton(
        Msg("&Effacer"), [this] { Clear(); }, [this] { return !Recent().Items().isEmpty(); });
    connect(list_, &DetailList::RowCheckToggled, this, [this](int row, bool checked) {
      const QString& path = Recent().Items().at(row);
      if (checked) {
        checked_.insert(path);
      } else {
        checked_.erase(path);
      }
      Update();
    });
    connect(list_, &DetailList::RowActivated, this, [this](int row) { Open({Recent().Items().at(row)}); });
    connect(list_, &DetailList::RowButtonClicked, this,
            [this](int row) { RemoveRecentDocument(parts_.workspace, Recent().Items().at(row)); });
    connect(&Recent(), &TMRUItems::Changed, this, &RecentDocumentsPage::Update);
    OnRetranslate(this, [this] { Update(); });
  }

  void Reload() {
    Recent().LoadFromIni();
    Update();
  }

 private:
  TMRUItems& Recent() const { return parts_.workspace.recent_documents; }

  /// In the order of the list, taken before anything is removed from it.
  QStringList Checked() const {
    QStringList paths;
    for (const QString& path : Recent().Items()) {
      if (checked_.contains(path)) paths += path;
    }
    return paths;
  }

  void Update() {
    std::vector<DetailRow> rows;
    std::set<QString> kept;
    for (const QString& path : Recent().Items()) {
      const QFileInfo file(path);
      const bool checked = checked_.contains(path);
      if (checked) kept.insert(path);
      rows.push_back({.caption = file.fileName(),
                      .detail = QDir::toNativeSeparators(file.path()),
                      .icon = LoadIcon(Icon("document-pdf")),
                      .button = LoadIcon(Icon("close")),
                      .checked = checked});
    }
    checked_ = std::move(kept);
    list_->SetRows(std::move(rows));
    UpdateButtons();
  }

  void Open(const QStringList& paths) {
    if (paths.isEmpty()) return;
    checked_.clear();
    parts_.ribbon.LeaveFileTab();
    QApplication::processEvents();
    OpenRecentDocuments(parts_.workspace, paths);
  }

  void Clear() {
    if (parts_.workspace.prompts.Confirm(Tr("Désirez-vous effacer la liste des documents récemment ouverts ?")))
      Recent().RemoveAll();
  }

  WindowParts parts_;
  DetailList* list_;
  std::set<QString> checked_;
};

}  // namespace

void RegisterRecentPages(const WindowParts& parts) {
  auto* documents = new RecentDocumentsPage(parts);
  parts.file_menu.Add({.section = FileMenuSection::kOpen,
                       .order = 10,
                       .caption = Msg("PDF récents"),
                       .widget = documents,
                       .refresh = [documents] { documents->Reload(); },
                       .enabled = [&recent = parts.workspace.recent_documents] { return !recent.Items().isEmpty(); }});
  Workspace& workspace = parts.workspace;
  auto* folders = new RecentFoldersPage(Msg("Ouvrir des PDF"), workspace.recent_folders, workspace.prompts,
                                        [parts](const QString& folder) {
                                          const QStringList paths = AskDocumentsToOpen(parts.workspace, folder);
                                          if (paths.isEmpty()) return;
                                          parts.ribbon.LeaveFileTab();
                                          QApplication::processEvents();
                                          OpenDocuments(parts.workspace, paths);
                                        });
  parts.file_menu.Add({.section = FileMenuSection::kOpen,
                       .order = 20,
                       .caption = Msg("PDF locaux"),
                       .widget = folders,
                       .refresh = [folders] { folders->Reload(); }});
}

}  // namespace veldomark::app
