/*
 * Builds a start page with a column of action tiles beside a list of recent documents. The tiles
 * mirror actions found by id in the action table, so their text, state and effect stay with the
 * action. The list mirrors the workspace's recent documents: a change signal rebuilds the rows,
 * and a click on a row is turned back into a path by its position. Building the rows and looking
 * up a path must therefore agree that row 0 is the header.
 */
#include "app/shell/home_page.h"

#include <QAction>
#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>

#include "app/model/commands/open.h"
#include "app/model/product.h"
#include "app/shell/links_bar.h"
#include "app/ui/action_table.h"
#include "app/ui/flat_style.h"
#include "app/ui/icons.h"
#include "app/ui/theme.h"
#include "app/ui/widgets/detail_list.h"
#include "app/ui/widgets/parts.h"

namespace veldomark::app {
namespace {

constexpr std::string_view kStartActions[] = {"DocOpen", "HomeProOpen", "DocCreateFromFiles", "DocCreateBlank"};
constexpr QSize kTileSize(360, 64);
constexpr QSize kLargestList(620, 560);

/// A wide button that shows an action's icon and hint.
class StartTile : public QAbstractButton {
 public:
  explicit StartTile(QAction* action) {
    setIcon(action->icon());
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(kTileSize);
    // Run once by hand for the first state, then again at each change of the action, so the tile
    // is enabled exactly when its action is.
    const auto follow = [this, action] {
      setText(action->toolTip());
      setEnabled(action->isEnabled());
    };
    follow();
    connect(action, &QAction::changed, this, follow);
    connect(this, &QAbstractButton::clicked, action, &QAction::trigger);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeColors& colors = Theme::Colors();
    QPainter painter(this);
    // Pressed wins over hovered, because the pointer is normally over the tile while it is being
    // pressed.
    DrawSurface(painter, rect(),
                isDown()       ? colors.selection
                : underMouse() ? colors.hover
                               : colors.window,
                hasFocus() ? colors.blue : colors.border);
    // The numbers fit the tile height of 64: a margin of 16, an icon of 32 and another 16. The
    // text then starts at x = 64, which leaves the same gap of 16 after the icon.
    icon().paint(&painter, QRect(16, 16, 32, 32), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    painter.setFont(ScaledFont(font(), 1.1));
    painter.setPen(isEnabled() ? colors.text : colors.disabled_text);
    painter.drawText(rect().adjusted(64, 0, -12, 0), Qt::AlignVCenter | Qt::TextWordWrap, text());
  }
};

QWidget* MakeBrand() {
  auto* mark = new QLabel;
  mark->setPixmap(ProgramIcon().pixmap(64));
  QLabel* name = MakeLabel(kProductName);
  name->setFont(ScaledFont(name->font(), 2.3, true));
  QLabel* version = MakeLabel(kFileVersion);
  version->setForegroundRole(kDimTextRole);

  auto* texts = new QWidget;
  auto* layout = new QVBoxLayout(texts);
  layout->setContentsMargins({});
  layout->setSpacing(0);
  // Aligning the name to the bottom and the version to the top keeps the two lines together when
  // the brand row is taller than they are.
  layout->addWidget(name, 0, Qt::AlignBottom);
  layout->addWidget(version, 0, Qt::AlignTop);
  return MakeRow({mark, texts, nullptr}, 12);
}

}  // namespace

HomePage::HomePage(const WindowParts& parts) : parts_(parts), recent_(new DetailList) {
  FillWith(this, kCanvasRole);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);  // It is not to limit how small the window can be.
  recent_->setIconSize({32, 32});
  recent_->setFrameShape(QFrame::StyledPanel);
  recent_->setMaximumSize(kLargestList);
  // Focus given to the page lands in the list, so the main window can call setFocus on the page
  // without knowing what it contains.
  setFocusProxy(recent_);

  auto* row = new QHBoxLayout;
  row->setSpacing(48);
  row->addStretch(1);
  row->addWidget(MakeStartPanel());
  // With a stretch of 100 against 1 on each side, the list takes nearly all the spare width until
  // it reaches its largest size; after that the sides share the rest and keep the row centred.
  row->addWidget(recent_, 100);
  row->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(32, 32, 32, 32);
  layout->addStretch(2);
  // The same idea works vertically. Once the row has its full height, the space left is split 2 to
  // 3, so 100 spare pixels become 40 above and 60 below.
  layout->addLayout(row, 200);
  layout->addStretch(3);

  Workspace& workspace = parts_.workspace;
  // Row 1 is the first path, at index 0. The header would ask for index -1, for which value()
  // returns an empty string instead of failing.
  const auto path_at = [&](int row) { return workspace.recent_documents.Items().value(row - 1); };
  connect(recent_, &DetailList::RowActivated, this,
          [&workspace, path_at](int row) { OpenRecentDocument(workspace, path_at(row)); });
  connect(recent_, &DetailList::RowButtonClicked, this,
          [&workspace, path_at](int row) { RemoveRecentDocument(workspace, path_at(row)); });
  connect(&workspace.recent_documents, &TMRUItems::Changed, this, &HomePage::UpdateRecentDocsList);
  OnRetranslate(this, [this] { UpdateRecentDocsList(); });
}

QWidget* HomePage::MakeStartPanel() {
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins({});
  layout->setSpacing(10);
  layout->addWidget(MakeBrand());
  layout->addSpacing(22);
  for (const std::string_view id : kStartActions) {
    // An id that is not registered gives no tile, so the actions must be in the table before the
    // page is built.
    if (QAction* action = parts_.actions.Find(id)) layout->addWidget(new StartTile(action));
  }
  layout->addSpacing(12);
  layout->addWidget(MakeLinksBar(parts_.workspace));
  layout->addStretch(1);
  panel->setMaximumHeight(kLargestList.height());
  return panel;
}

void HomePage::showEvent(QShowEvent*) { parts_.workspace.recent_documents.LoadFromIni(); }

void HomePage::UpdateRecentDocsList() {
  // The header must stay first, followed by one row for each path in the order of Items(), or a
  // click would open or remove the wrong document.
  std::vector rows{DetailRow::Header(Tr("Documents récents"))};
  for (const QString& path : parts_.workspace.recent_documents.Items()) {
    const QFileInfo file(path);
    rows.push_back({file.fileName(), file.path(), LoadIcon(Icon("document-pdf")), LoadIcon(Icon("close"))});
  }
  recent_->SetRows(std::move(rows));
}

}  // namespace veldomark::app
