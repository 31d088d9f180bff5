// The editor's assistance on the ribbon: rulers and a snap grid on every open document's editor, the grid's size,
// and their reset. The settings hold the state; every editor surface lays itself out again when they change.
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

#include "app/editor/editor_surface.h"
#include "app/editor/palette/grid_size_selector.h"
#include "app/editor/palette/object_palette.h"
#include "app/editor/palette/palette_feature.h"
#include "app/model/settings/settings_store.h"
#include "app/model/translation.h"
#include "app/model/workspace.h"
#include "app/ui/action_table.h"
#include "app/ui/icons.h"
#include "app/ui/ribbon/ribbon.h"
#include "app/ui/window_parts.h"
#include "app/viewer/document_views.h"
#include "app/viewer/page_view.h"

namespace veldomark::app {
namespace {

constexpr RibbonGroupId kAssistanceGroup{RibbonTab::kEdit, 70, Msg("Assistance")};

// Null both without a view and for a view that is not in the editor, so it also answers whether
// editing is possible.
EditorSurface* SurfaceOf(PageView* view) { return view ? dynamic_cast<EditorSurface*>(&view->Interaction()) : nullptr; }

QString GridCaption(const EditorSettings& editor) {
  return Tr("Taille grille [%dx%d]", editor.grid_size_x, editor.grid_size_y);
}

/// The size selector under a button whose caption names the size.
QToolButton* MakeGridSizeButton(const WindowParts& parts) {
  // The lambdas below capture the workspace itself rather than the parts, so they depend on the
  // workspace's lifetime alone.
  Workspace& workspace = parts.workspace;
  auto* button = new QToolButton(&parts.window);
  button->setObjectName(QStringLiteral("TableEditorSnapGrid"));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(true);
  button->setPopupMode(QToolButton::InstantPopup);
  button->setIcon(LoadIcon(Icon("editor-grid-size")));
  auto* menu = new QMenu(button);
  auto* selector = new GridSizeSelector(menu);
  auto* holder = new QWidgetAction(menu);
  holder->setDefaultWidget(selector);
  menu->addAction(holder);
  button->setMenu(menu);
  // The stored size is read again at each opening, so the selector starts from the current setting
  // even after a reset or a change made elsewhere.
  QObject::connect(menu, &QMenu::aboutToShow, selector, [&workspace, selector] {
    const EditorSettings& editor = (*workspace.settings).editor;
    selector->ShowSize({editor.grid_size_x, editor.grid_size_y});
  });
  // Only the settings are written here. The button's caption follows through the store's Changed
  // signal, as it does for a change from any other source.
  QObject::connect(selector, &GridSizeSelector::Chosen, menu, [&workspace, menu](QSize size) {
    menu->close();
    workspace.settings.Change([size](Settings& s) {
      s.editor.grid_size_x = size.width();
      s.editor.grid_size_y = size.height();
    });
  });
  const auto show = [&workspace, button] {
    button->setText(GridCaption((*workspace.settings).editor));
    button->setToolTip(Tr("Paramétrage de la taille de la grille magnétique"));
  };
  // The button is the connection's context, so the connection ends with it and the lambda never
  // sees a deleted button. The direct call after it fills the caption for the first time, before
  // any change has been signalled.
  QObject::connect(&workspace.settings, &SettingsStore::Changed, button, show);
  show();
  return button;
}

}  // namespace

void RegisterEditorAssistance(const WindowParts& parts, DocumentViews& views) {
  Workspace& workspace = parts.workspace;
  // Shared by the three actions below and evaluated when asked, so it follows the active view.
  const auto editing = [&views] { return SurfaceOf(views.Active()) != nullptr; };
  parts.actions.Add({.id = "EditorRulers",
                     .caption = Msg("Règles"),
                     .hint = Msg("Afficher ou masquer les règles"),
                     .icon = Icon("editor-rulers"),
                     .places = {{kAssistanceGroup, ButtonStyle::kSmall}},
                     .enabled = editing,
                     .checked = [&workspace] { return (*workspace.settings).editor.show_rulers; },
                     .run =
                         [&workspace] {
                           // Only the setting is flipped; the checked state is read back from it
                           // and never stored apart.
                           workspace.settings.Change([](Settings& s) { s.editor.show_rulers = !s.editor.show_rulers; });
                         }});
  parts.actions.Add({.id = "EditorSnapGrid",
                     .caption = Msg("Grille magnétique"),
                     .hint = Msg("Activer la grille magnétique ou placer les objets librement"),
                     .icon = Icon("editor-snap-grid"),
                     .places = {{kAssistanceGroup, ButtonStyle::kSmall}},
                     .enabled = editing,
                     .checked = [&workspace] { return (*workspace.settings).editor.active_grid; },
                     .run =
                         [&workspace] {
                           workspace.settings.Change([](Settings& s) { s.editor.active_grid = !s.editor.active_grid; });
                         }});
  QToolButton* size = MakeGridSizeButton(parts);
  parts.ribbon.AddWidget(kAssistanceGroup, size);
  // The size is chosen only for a grid that is on.
  QObject::connect(&parts.actions, &ActionTable::Refreshed, size, [&parts, size] {
    // The enabled test matters as well as the checked one: the grid can be on in the settings
    // while the active view is not in the editor, and the size must then be out of reach too. Both
    // the parts and their actions must outlive this connection.
    const QAction* grid = parts.actions.Find("EditorSnapGrid");
    size->setEnabled(grid && grid->isEnabled() && grid->isChecked());
  });
  parts.actions.Add({.id = "EditorResetHelper",
                     .caption = Msg("Initialiser"),
                     .hint = Msg("Initialiser les paramètres de l'éditeur"),
                     .icon = Icon("reset"),
                     .places = {{kAssistanceGroup, ButtonStyle::kCorner}},
                     .enabled = editing,
                     .run = [&workspace, &views] {
                       // Refusing leaves pending insertions and settings as they were.
                       if (!workspace.prompts.Confirm(Tr("Désirez-vous remplacer les paramètres actuels") + '\n' +
                                                      Tr("de l'éditeur par les paramètres par défaut ?")))
                         return;
                       // A pending insertion on any editor is abandoned, or its palette closed, before the
                       // surfaces are laid anew.
                       for (PageView* view : views.findChildren<PageView*>()) {
                         // The search covers the page views of all open documents, not just the
                         // active one, because the settings are shared by every editor. Views
                         // outside the editor have no surface and are skipped.
                         EditorSurface* surface = SurfaceOf(view);
                         if (!surface) continue;
                         // A code of 0 or more means that an insertion is pending on this surface.
                         if (surface->InsertCode() >= 0)
                           surface->CancelInsert();
                         else
                           CloseObjectPalette(*surface);
                       }
                       // The four values change in one step, so observers never see a half-reset
                       // state, such as the grid off but still at its old size. The caption then
                       // reads 8x8, and the size button is disabled once the actions are refreshed
                       // with the grid off.
                       workspace.settings.Change([](Settings& s) {
                         s.editor.show_rulers = true;
                         s.editor.active_grid = false;
                         s.editor.grid_size_x = 8;
                         s.editor.grid_size_y = 8;
                       });
                     }});
  ShowResetOnlyWhenEnabled(parts, "EditorResetHelper");
}

}  // namespace veldomark::app
