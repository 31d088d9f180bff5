#include "app/editor/editor_feature.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>

#include "app/editor/active_editor.h"
#include "app/editor/edited_page_reader.h"
#include "app/editor/editor_commands.h"
#include "app/editor/editor_surface.h"
#include "app/editor/font_commands.h"
#include "app/editor/object_inspector.h"
#include "app/editor/object_inspector_page.h"
#include "app/editor/palette/object_palette.h"
#include "app/editor/palette/palette_feature.h"
#include "app/model/commands/convert.h"
#include "app/model/translation.h"
#include "app/ui/action_table.h"
#include "app/viewer/commands/commands.h"
#include "app/viewer/document_views.h"
#include "app/viewer/page_view.h"

namespace veldomark::app {
namespace {

/// How long the status bar shows an editor's notice.
constexpr int kNoticeMs = 10000;
/// The characters of a notice that the status bar has room for, however narrow the window.
constexpr int kNoticeChars = 30;

/// A place at the start of the window's status bar for the editors' notices, hidden while it has none: the
/// viewer's controls, which stretch over the bar, leave no room to a message of the bar's own.
QLabel* AddNoticeLabel(QWidget& window) {
  auto* main = qobject_cast<QMainWindow*>(&window);
  if (!main) return nullptr;
  auto* label = new QLabel(main->statusBar());
  label->setObjectName(QStringLiteral("EditorNotice"));
  label->setTextFormat(Qt::PlainText);
  // A long notice is cut short, its whole text in the tooltip, rather than widening the window.
  label->setMinimumWidth(label->fontMetrics().averageCharWidth() * kNoticeChars);
  label->hide();
  auto* timer = new QTimer(label);
  timer->setSingleShot(true);
  timer->setInterval(kNoticeMs);
  QObject::connect(timer, &QTimer::timeout, label, [label] {
    label->clear();
    label->hide();
  });
  main->statusBar()->addWidget(label, 1);
  return label;
}

void ShowNotice(QLabel& label, const QString& notice) {
  label.setText(QString(notice).replace('\n', "  "));
  label.setToolTip(notice);
  label.show();
  if (auto* timer = label.findChild<QTimer*>()) timer->start();
}

}  // namespace

void RegisterEditor(const WindowParts& parts, DocumentViews& views, Dashboard& dashboard) {
  Workspace& workspace = parts.workspace;
  // One look for new objects, whichever view they are drawn in.
  auto* appearance = new AppearanceModel(&parts.window);
  AppearanceEditor& appearance_editor = RegisterAppearance(parts, views, *appearance);
  ActionTable& actions = parts.actions;
  auto* inspector = new ObjectInspector([&views](const PropertyEdit& edit) {
    PageView* view = views.Active();
    auto* surface = view ? dynamic_cast<EditorSurface*>(&view->Interaction()) : nullptr;
    return surface && surface->Commands().ApplyProperty(edit);
  });
  inspector->SetImageChooser([&workspace](const QString& current) { return OpenImage(workspace.prompts, current); });
  auto* link = new InspectorLink(*inspector, views);
  DashboardPage inspector_page = MakeObjectInspectorPage(*inspector, *link);
  // Among the pages that have content, the inspector has while the editor is shown.
  inspector_page.has_content = [&views](const TDocItem&) { return ActiveEditor(views) != nullptr; };
  dashboard.AddPage(std::move(inspector_page));
  // How every editor of the window selects paragraphs and paths.
  auto selecting = std::make_shared<GroupSelection>();
  QLabel* notice_label = AddNoticeLabel(parts.window);
  views.Modes().Add(std::string(kEditorMode), [&workspace, &views, &actions, appearance, link, selecting,
                                               window = &parts.window, &appearance_editor, notice_label] {
    auto surface = std::make_unique<EditorSurface>(workspace, appearance);
    surface->ReadPagesWith([&workspace, &views](const TDocItem& document, int page,
                                                std::shared_ptr<const PageObjectListing> before,
                                                TakenOverSegments segments) {
      return ReadEditedPageAside(workspace, views.Workers(), views.Listing(), document, page, std::move(before),
                                 segments);
    });
    surface->TellUnchangedTo([&views](const TDocItem& document, int page, const ChangeHistory::StatePtr& before,
                                      const ChangeHistory::StatePtr& after, const Rect& area) {
      const QRectF changed(QPointF(area.x0, area.y0), QPointF(area.x1, area.y1));
      views.PageTiles().KeepOutside(document.Id(), page, before, after, changed);
      views.ThumbnailTiles().KeepOutside(document.Id(), page, before, after, changed);
    });
    surface->ReadContentWith(
        [&views](const TDocItem& document, int page, std::size_t through, std::function<void(ContentTree)> done) {
          return ReadPageContentAside(views.Workers(), views.Listing(), document, page, through, std::move(done));
        });
    AttachObjectPalette(*surface, appearance_editor, actions);
    surface->Selected().SetGroupSelection(*selecting);
    QObject::connect(surface.get(), &EditorSurface::InsertChanged, &actions, &ActionTable::ScheduleRefresh);
    QObject::connect(surface.get(), &EditorSurface::SelectionChanged, &actions, &ActionTable::ScheduleRefresh);
    QObject::connect(surface.get(), &EditorSurface::DeleteRequested, &actions,
                     [&actions] { actions.Run("EditorDelete"); });
    QObject::connect(surface.get(), &EditorSurface::ContextMenuRequested, &actions, [&actions, window](QPoint at) {
      QMenu menu(window);
      actions.FillMenu(menu, EditorMenu());
      menu.exec(at);
    });
    if (notice_label) {
      QObject::connect(surface.get(), &EditorSurface::Noticed, notice_label,
                       [notice_label](const QString& notice) { ShowNotice(*notice_label, notice); });
    }
    link->Follow(*surface);
    return surface;
  });
  parts.actions.Add(views.Modes().Row({.id = kEditorMode,
                                       .caption = Msg("Editeur"),
                                       .hint = Msg("Sélectionner, déplacer et modifier les objets de la page"),
                                       .icon = Icon("edit"),
                                       .shortcuts = "Ctrl+Alt+E",
                                       .places = {{kModesGroup}}}));
  RegisterInsertCommands(parts, views);
  RegisterEditCommands(parts, views, dashboard, std::move(selecting));
  RegisterArrangeCommands(parts, views);
  FollowEditorMode(parts, views, dashboard);
  RegisterFontCommands(parts);
}

}  // namespace veldomark::app
