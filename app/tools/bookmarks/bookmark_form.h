// The bookmark dialog: the tree and its tools, the link of the selected bookmarks with the page preview, and the
// generation of bookmarks from the text.
#pragma once

#include <QDialog>
#include <QTimer>
#include <QTreeView>
#include <array>

#include "app/tools/bookmarks/bookmark_editor.h"
#include "app/tools/bookmarks/bookmark_search.h"
#include "app/tools/bookmarks/destination_preview.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace veldomark::app {

class GenerationPage;
enum class DropPlace;

/// The picture of a kind of link, in the tree and on the link pages.
QIcon LinkIcon(LinkKind kind);

/// Hands drops to the dialog, which moves the bookmarks itself.
class BookmarkTreeView : public QTreeView {
  Q_OBJECT

 public:
  using QTreeView::QTreeView;

 signals:
  void Dropped(const QModelIndex& target, DropPlace place);

 protected:
  void dropEvent(QDropEvent* event) override;
};

class TBookmarkForm : public QDialog {
  Q_OBJECT

 public:
  TBookmarkForm(Workspace& workspace, BookmarkEditor& editor, QWidget* parent);
  ~TBookmarkForm() override;

 private:
  enum LinkPage { kNoLink, kPageLink, kFileLink, kUrlLink, kScriptLink };
  enum LeftPage { kTreePage, kDestinationPage, kGenerationPage };

  QWidget* BuildTreePage();
  QWidget* BuildDestinationPage();
  QWidget* BuildLinkPages();
  QWidget* BuildPreviewPage();
  void AddTreeActions(QToolBar& bar);
  void AddMoveActions(QToolBar& bar);
  QAction* AddAction(QToolBar& bar, const QString& caption, const char* icon, std::function<void()> run,
                     std::function<bool()> enabled = {}, const char* shortcut = nullptr);

  std::vector<BookmarkNode*> Selection() const;
  BookmarkNode* Focused() const;
  void Focus(BookmarkNode* node, bool only_selected = true);
  void FocusChanged();
  void LeftPageChanged();
  void RefreshState();

  void ShowPreviewPage(int page);
  /// 0 fits the page into the preview.
  void SetZoom(int percent);
  void ShowMargins();
  void MarginEdited(int side, double value);
  void AreaMoved(const PageArea& area);
  void ConfirmLink();
  void PickText(QPointF point);
  void Drop(const QModelIndex& target, DropPlace place);

  void ExportTree(int source);
  void PrintTree();
  void OpenSearch();
  void Search(const TitleSearch& search, bool replace, bool replace_all, const QString& replacement);

  Workspace& workspace_;
  BookmarkEditor& editor_;
  BookmarkTree& tree_;
  Unit unit_;
  QString export_folder_;
  TDestMargins margins_;  ///< In points, exactly as read or typed.
  int busy_ = 0;
  bool find_next_ = false;
  std::vector<std::pair<QAction*, std::function<bool()>>> rules_;
  QTimer refresh_;

  QTabWidget* left_ = nullptr;
  QTabWidget* links_ = nullptr;
  BookmarkTreeView* view_ = nullptr;
  QLabel* caption_ = nullptr;
  std::array<QDoubleSpinBox*, 4> spins_{};
  DestinationPreview* preview_ = nullptr;
  QComboBox* pages_ = nullptr;
  QPlainTextEdit* file_ = nullptr;
  QPlainTextEdit* url_ = nullptr;
  QPlainTextEdit* script_ = nullptr;
  GenerationPage* generation_ = nullptr;
  QAction* bold_ = nullptr;
  QAction* italic_ = nullptr;
  QAction* pick_ = nullptr;
  QAction* fit_ = nullptr;
  QLineEdit* zoom_edit_ = nullptr;
  QPushButton* link_button_ = nullptr;
  QDialog* search_ = nullptr;
};

}  // namespace veldomark::app
