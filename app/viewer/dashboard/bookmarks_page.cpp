/*
 * Builds the dashboard page that shows a document's bookmarks as a tree, follows their links and
 * publishes which pages are picked. Show fills the tree from the bookmarks summary. Clicks and
 * keys lead to FollowCurrent, while changes of selection or current item lead to PublishPicks,
 * which writes the picks to the workspace for other commands to read. The page is offered on the
 * strength of a much smaller check than the full summary.
 */
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeWidget>

#include "app/model/commands/open_address.h"
#include "app/model/summaries/bookmarks.h"
#include "app/model/util/text.h"
#include "app/ui/hints.h"
#include "app/ui/icons.h"
#include "app/viewer/dashboard/pages.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

// Asks for the first outline and no more, so that has_content need not read the whole tree.
struct AnyBookmark {
  static AnyBookmark Read(TZaltoPDF& engine) { return {engine.GetFirstOutline() != 0}; }
  bool found = false;
};

struct LinkLook {
  Icon icon;
  Msg name;
};

const LinkLook& LookOf(LinkKind kind) {
  // Indexed by the distance from LinkKind::kNone, so the entries must keep the order of that enum
  // and a new kind needs an entry at its place.
  static constexpr LinkLook kLooks[] = {
      {Icon("bookmarks"), Msg("Pas de lien")},
      {Icon("document"), Msg("Fichier")},
      {Icon("web"), Msg("URL")},
      {Icon("page"), Msg("Page")},
      {Icon("script"), Msg("Script")},
  };
  return kLooks[static_cast<int>(kind) - static_cast<int>(LinkKind::kNone)];
}

/// Works out its looks only when it is shown, since there can be tens of thousands.
class BookmarkItem : public QTreeWidgetItem {
 public:
  BookmarkItem(QTreeWidgetItem* parent, const TBookmarkNodeData& bookmark)
      : QTreeWidgetItem(parent), bookmark_(bookmark) {}

  const TBookmarkNodeData& Bookmark() const { return bookmark_; }

  QVariant data(int column, int role) const override {
    // A title may hold line breaks or runs of spaces, which would not suit a one-line row.
    if (role == Qt::DisplayRole) return bookmark_.title.simplified();
    if (role == Qt::DecorationRole) return LoadIcon(LookOf(bookmark_.link).icon);
    // Black falls through to the base class, so that ordinary bookmarks take the text colour of
    // the palette and stay readable on a dark one.
    if (role == Qt::ForegroundRole && bookmark_.color != Qt::black) return QBrush(bookmark_.color);
    if (role == Qt::ToolTipRole) return PlainHint(bookmark_.title + '\n' + LinkText());
    if (role != Qt::FontRole) return QTreeWidgetItem::data(column, role);
    QFont font;
    font.setItalic(bookmark_.italic);
    font.setBold(bookmark_.bold);
    return font;
  }

 private:
  QString LinkText() const {
    constexpr int kLongestTarget = 500;
    const QString kind = LookOf(bookmark_.link).name.Text();
    return bookmark_.link == LinkKind::kNone
               ? Format("(%s)", kind)
               : Format("(%s : %s)", kind, ShortenWithEllipsis(bookmark_.target, kLongestTarget));
  }

  TBookmarkNodeData bookmark_;
};

// The tree owns the items, while `items_` and `chosen_` merely point to them and have to be
// emptied whenever the tree is.
class BookmarksTree : public QTreeWidget {
 public:
  explicit BookmarksTree(const ViewerParts& parts) : parts_(parts) {
    setHeaderHidden(true);
    setFrameShape(QFrame::NoFrame);
    // Spares the view from measuring each row, which would ask every item for its looks.
    setUniformRowHeights(true);
    setIndentation(16);
    viewport()->setBackgroundRole(QPalette::Window);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
      QMenu menu;
      parts_.actions.FillMenu(
          menu, {"DashboardOutlinesExpand", "DashboardOutlinesCollapse", kMenuSeparator, "BookmarkPrint"});
      menu.exec(viewport()->mapToGlobal(at));
    });
    connect(this, &QTreeWidget::itemClicked, this, &BookmarksTree::FollowCurrent);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &BookmarksTree::FollowSelection);
    // The picks also say whether there is a current item, and that can change without the
    // selection changing.
    connect(this, &QTreeWidget::currentItemChanged, this, &BookmarksTree::PublishPicks);
  }

  /// What is unfolded stays so while the bookmarks are the same.
  void Show(DocumentId document, const std::vector<TBookmarkNodeData>& bookmarks) {
    document_ = document;
    // The picks are published even when the rows stay, since another document can have equal
    // bookmarks and the picks carry its id.
    if (std::ranges::equal(items_, bookmarks, {}, &BookmarkItem::Bookmark)) return PublishPicks();
    // Emptied before clear() deletes the items, because a selection signal sent meanwhile makes
    // FollowSelection read through these pointers.
    chosen_.clear();
    clear();
    items_.clear();
    QTreeWidgetItem detached;  // Filling a tree that is in no view is much faster.
    // A parent must come before its children, as `items_[bookmark.parent]` has to exist already. A
    // negative parent means top level.
    for (const TBookmarkNodeData& bookmark : bookmarks) {
      items_.push_back(new BookmarkItem(bookmark.parent < 0 ? &detached : items_[bookmark.parent], bookmark));
    }
    // takeChildren hands the items over; those left under `detached` would be deleted with it at
    // the end of this method.
    addTopLevelItems(detached.takeChildren());
    PublishPicks();
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    // Passing over a link to the outside should not ask a question.
    const bool moved = currentItem() && currentItem() != before && Current().link == LinkKind::kPage;
    // Arrow keys follow page links as they pass, whereas Return and Enter follow any link,
    // including those that ask first.
    if (moved || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) FollowCurrent();
  }

 private:
  // Needs a current item; the cast holds because the tree is filled with BookmarkItems alone.
  const TBookmarkNodeData& Current() const { return static_cast<BookmarkItem*>(currentItem())->Bookmark(); }

  void FollowCurrent() {
    PageView* view = parts_.views.Active();
    if (!view || !currentItem()) return;
    // A copy, so that the rest does not depend on the item staying alive while the view moves or a
    // question is open.
    const TBookmarkNodeData bookmark = Current();
    Workspace& workspace = parts_.workspace;
    if (bookmark.link == LinkKind::kPage) view->GoToDestination(bookmark.destination);
    if (bookmark.link == LinkKind::kWeb) {
      AskAndOpenAddress(workspace, bookmark.target,
                        Tr("Désirez-vous ouvrir l'url \"%s\" lié au signet ?", bookmark.target));
    }
    // Script links end here too and do nothing. A relative file target is taken from the folder of
    // the document, not the working directory, and an absolute one stays as it is.
    if (bookmark.link != LinkKind::kFile) return;
    // Another program is let loose on a file that the document names: Return answers No.
    const QString path =
        QFileInfo(view->Document().FileName()).dir().absoluteFilePath(PDFPathToWinPath(bookmark.target));
    if (workspace.prompts.ConfirmDefaultNo(Tr("Désirez-vous ouvrir le fichier externe \"%s\" lié au signet ?", path)))
      workspace.desktop.OpenPath(path);
  }

  /// Keeps the order in which the bookmarks were chosen, which the tree itself does not tell.
  void FollowSelection() {
    // Deselected items leave first, then new ones join at the end: choosing A, C and then B gives
    // A, C, B. Items selected in one go keep the order of selectedItems().
    std::erase_if(chosen_, [](const QTreeWidgetItem* item) { return !item->isSelected(); });
    for (QTreeWidgetItem* item : selectedItems()) {
      if (std::ranges::find(chosen_, item) == chosen_.end()) chosen_.push_back(static_cast<BookmarkItem*>(item));
    }
    PublishPicks();
  }

  void PublishPicks() {
    BookmarkPicks picks{.document = document_, .focused = currentItem() != nullptr};
    for (const BookmarkItem* item : chosen_) {
      const TBookmarkNodeData& bookmark = item->Bookmark();
      bool valid = false;
      // A page link carries its page number as text. Targets 4, 2, 4 give pages 4, 2, and a target
      // that is no number is passed over.
      const int page = bookmark.target.toInt(&valid);
      if (bookmark.link == LinkKind::kPage && valid && std::ranges::find(picks.pages, page) == picks.pages.end())
        picks.pages.push_back(page);
    }
    // One click can reach this through several signals, so equal picks cause no further refresh.
    if (picks == parts_.workspace.bookmark_picks) return;
    parts_.workspace.bookmark_picks = std::move(picks);
    parts_.actions.ScheduleRefresh();
  }

  ViewerParts parts_;
  // In the order of the summary, so that a bookmark's `parent` is an index into it.
  std::vector<BookmarkItem*> items_;
  std::vector<BookmarkItem*> chosen_;
  DocumentId document_{};
};

}  // namespace

DashboardPage MakeBookmarksPage(const ViewerParts& parts) {
  auto* tree = new BookmarksTree(parts);
  parts.actions.Add(
      {.id = "DashboardOutlinesExpand", .caption = Msg("Tout développer"), .icon = Icon("expand"), .run = [tree] {
         tree->expandAll();
       }});
  parts.actions.Add(
      {.id = "DashboardOutlinesCollapse", .caption = Msg("Tout réduire"), .icon = Icon("collapse"), .run = [tree] {
         tree->collapseAll();
       }});
  return {
      .id = kBookmarksPage,
      .title = Msg("Signets"),
      .icon = Icon("bookmarks"),
      .content = tree,
      .update =
          [tree](const TDocItem& document) {
            tree->Show(document.Id(), document.Summary<BookmarksSummary>().bookmarks);
          },
      .has_content = [](const TDocItem& document) { return document.Summary<AnyBookmark>().found; },
      .page_mode = PageMode::kOutlines,
      .tools = {"DashboardOutlinesExpand", "DashboardOutlinesCollapse"},
      .rolled = &DashboardSettings::outlines_roll,
  };
}

}  // namespace veldomark::app
