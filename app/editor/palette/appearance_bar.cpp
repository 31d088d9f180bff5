// The appearance bar of the editor's tab: the palette's settings, for new objects and for the selection alike.
#include "app/editor/palette/appearance_controls.h"
#include "app/editor/palette/palette_feature.h"
#include "app/ui/action_table.h"
#include "app/ui/ribbon/ribbon.h"
#include "app/ui/widgets/parts.h"
#include "app/ui/window_parts.h"

namespace veldomark::app {
namespace {

constexpr RibbonGroupId kAppearanceGroup{RibbonTab::kEdit, 60, Msg("Apparence")};

}  // namespace

void RegisterAppearanceBar(const WindowParts& parts, AppearanceEditor& editor) {
  auto* controls = new AppearanceControls(editor, &parts.window);
  const auto button = [controls](AppearanceButton which) {
    QToolButton* b = controls->Button(which);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setObjectName(QStringLiteral("AppearanceBar%1").arg(static_cast<int>(which)));
    return b;
  };
  parts.ribbon.AddWidget(kAppearanceGroup,
                         MakeRow({button(AppearanceButton::kTextColor), button(AppearanceButton::kBorderColor),
                                  button(AppearanceButton::kBackColor), button(AppearanceButton::kFill),
                                  button(AppearanceButton::kAlign)}));
  parts.ribbon.AddWidget(kAppearanceGroup,
                         MakeRow({button(AppearanceButton::kBorderWidth), button(AppearanceButton::kBorderStyle),
                                  button(AppearanceButton::kFont), button(AppearanceButton::kTextSize)}));
  // The buttons follow what the palette of the active view would allow.
  QObject::connect(&parts.actions, &ActionTable::Refreshed, controls, [controls] { controls->Refresh(); });
  parts.actions.Add({.id = "EditorResetAppearance",
                     .caption = Msg("Initialiser"),
                     .hint = Msg("Initialiser les paramètres d'apparence des objets"),
                     .icon = Icon("reset"),
                     .places = {{kAppearanceGroup, ButtonStyle::kCorner}},
                     .enabled = [&editor] { return editor.Surface() != nullptr; },
                     .run = [&editor] { editor.ResetAppearance(); }});
  ShowResetOnlyWhenEnabled(parts, "EditorResetAppearance");
}

}  // namespace veldomark::app
