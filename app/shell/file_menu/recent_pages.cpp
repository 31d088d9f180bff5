#include "app/shell/file_menu/recent_pages.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <set>

#include "app/model/commands/open.h"
#include "app/ui/backstage/backstage_page.h"
#include "app/ui/backstage/menu_file_form.h"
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

/// The folders that documents were recently taken from, to start the open dialog in.
class RecentFoldersPage : public BackstagePage {
 public:
  explicit RecentFoldersPage(const WindowParts& parts)
      : BackstagePage(Msg("Ouvrir des PDF"),
                      Msg("Double-cliquez un répertoire récent à parcourir ou sélectionnez un répertoire avant de "
                          "cliquer sur le bouton \"Parcourir\"")),
        parts_(parts),
        list_(new DetailList) {
    list_->setFrameShape(QFrame::StyledPanel);
    Body().addWidget(list_);
    AddButton(Msg("&Parcourir"), [this] { Browse(list_->currentIndex().row()); });
    AddButton(
        Msg("&Effacer"), [this] { Clear(); }, [this] { return !Folders().Items().isEmpty(); });
    connect(list_, &DetailList::RowActivated, this, &RecentFoldersPage::Browse);
    connect(list_, &DetailList::RowButtonClicked, this, [this](int row) {
      const QString folder = Folders().Items().value(row - 1);
      if (!folder.isEmpty() &&
          parts_.workspace.prompts.Confirm(Tr("Désirez-vous retirer \"%s\" de la liste ?", folder)))
        Folders().Remove(folder);
    });
    connect(&Folders(), &TMRUItems::Changed, this, &RecentFoldersPage::Update);
    OnRetranslate(this, [this] { Update(); });
  }

  void Reload() {
    Folders().LoadFromIni();
    Update();
  }

 private:
  TMRUItems& Folders() const { return parts_.workspace.recent_folders; }

  void Update() {
    std::vector<DetailRow> rows{{.caption = Tr("[Répertoire courant]"), .icon = LoadIcon(Icon("open"))}};
    for (const QString& folder : Folders().Items()) {
      rows.push_back({.caption = QDir::toNativeSeparators(folder),
                      .icon = LoadIcon(Icon("open")),
                      .button = LoadIcon(Icon("close"))});
    }
    list_->SetRows(std::move(rows));
    UpdateButtons();
  }

  /// Row 0 stands for the folder that the dialog would start in anyway.
  void Browse(int row) {
    const QStringList paths = AskDocumentsToOpen(parts_.workspace, row > 0 ? Folders().Items().value(row - 1) : "");
    if (paths.isEmpty()) return;
    parts_.ribbon.LeaveFileTab();
    QApplication::processEvents();
    OpenDocuments(parts_.workspace, paths);
  }

  void Clear() {
    if (parts_.workspace.prompts.Confirm(Tr("Désirez-vous effacer la liste des répertoires récemment utilisés ?")))
      Folders().RemoveAll();
  }

  WindowParts parts_;
  DetailList* list_;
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
  auto* folders = new RecentFoldersPage(parts);
  parts.file_menu.Add({.section = FileMenuSection::kOpen,
                       .order = 20,
                       .caption = Msg("PDF locaux"),
                       .widget = folders,
                       .refresh = [folders] { folders->Reload(); }});
}

}  // namespace veldomark::app
