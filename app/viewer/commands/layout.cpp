/*
 * Adds the commands that arrange the pages of a view: the grid of columns and rows, the alignment,
 * the orientation and a reset. Each command reads the active view's layout to decide whether it is
 * enabled or checked, and writes a new layout to the same view when run, so nothing about the
 * layout is kept here. Grid changes go through SetColumns and SetRows, which let TableSize work
 * out the table from the page count; the others edit the layout in place through ChangeLayout.
 */
#include "app/ui/ribbon/ribbon.h"
#include "app/ui/widgets/parts.h"
#include "app/viewer/commands/commands.h"

namespace veldomark::app {
namespace {

constexpr RibbonGroupId kGroup{RibbonTab::kView, 30, Msg("Disposition")};

// Together with the setters below, these serve both the step commands and the number fields, so a
// typed count and a button press take the same path.
int Columns(const PageView& view) { return view.Layout().columns; }
int Rows(const PageView& view) { return view.Layout().rows; }

void SetColumns(PageView& view, int columns) { view.SetTableLayout(TableSize::WithColumns(columns, view.PageCount())); }

void SetRows(PageView& view, int rows) {
  // The second argument tells which way the count goes: from 4 rows, asking for 3 passes -1, while
  // 5, or 4 again, passes 1.
  view.SetTableLayout(TableSize::WithRows(rows, rows < Rows(view) ? -1 : 1, Rows(view), view.PageCount()));
}

// One helper makes the four step commands, and the sign of step chooses the limit to test. With 6
// pages, adding is enabled up to a count of 5 and removing from 2 upwards, so a step leaves the
// count between 1 and 6. The inner lambdas copy what they use, as they outlive the helper's
// arguments.
void RegisterGrid(const ViewerParts& parts) {
  const auto add = [&](std::string_view id, Msg caption, Icon icon, auto count, auto set_count, int step) {
    parts.actions.Add({.id = id,
                       .caption = caption,
                       .icon = icon,
                       .enabled = parts.When([=](const PageView& view) {
                         return step > 0 ? count(view) < view.PageCount() : count(view) > 1;
                       }),
                       .run = parts.OnView([=](PageView& view) { set_count(view, count(view) + step); })});
  };
  add("ViewerColumnAdd", Msg("Ajouter une &colonne"), Icon("column-add"), Columns, SetColumns, 1);
  add("ViewerColumnRemove", Msg("Retirer une co&lonne"), Icon("column-remove"), Columns, SetColumns, -1);
  add("ViewerRowAdd", Msg("Ajouter une &ligne"), Icon("row-add"), Rows, SetRows, 1);
  add("ViewerRowRemove", Msg("Retirer une lig&ne"), Icon("row-remove"), Rows, SetRows, -1);
  // Disabled once there is a single column, whatever the zoom is then.
  parts.actions.Add({.id = "ViewerVertical",
                     .caption = Msg("Affichage vertical"),
                     .icon = Icon("vertical"),
                     .enabled = parts.When([](const PageView& view) { return Columns(view) > 1; }),
                     .run = parts.OnView([](PageView& view) {
                       SetColumns(view, 1);
                       view.SetZoomMode(TZoomMode::kFitWidth);
                     })});
  // Asks for as many columns as pages: 8 pages give 8 columns, and the command is disabled once
  // one row is left.
  parts.actions.Add({.id = "ViewerHorizontal",
                     .caption = Msg("Affichage horizontal"),
                     .icon = Icon("horizontal"),
                     .enabled = parts.When([](const PageView& view) { return Rows(view) > 1; }),
                     .run = parts.OnView([](PageView& view) {
                       SetColumns(view, view.PageCount());
                       view.SetZoomMode(TZoomMode::kFitHeight);
                     })});
  // The step commands and the two presets have no places of their own: they reach the ribbon
  // through these rows, which name them by id, so an id changed above must change here too.
  parts.ribbon.AddWidget(kGroup, MakeRow({parts.Button("ViewerColumnRemove"),
                                          parts.NumberField(Msg("Nombre de colonnes à afficher"), Columns, SetColumns),
                                          parts.Button("ViewerColumnAdd"), parts.Button("ViewerHorizontal")},
                                         0));
  parts.ribbon.AddWidget(kGroup, MakeRow({parts.Button("ViewerRowRemove"),
                                          parts.NumberField(Msg("Nombre de lignes à afficher"), Rows, SetRows),
                                          parts.Button("ViewerRowAdd"), parts.Button("ViewerVertical")},
                                         0));
}

// Each of the three commands is checked by comparing its own value with the layout's, so at most
// one shows as checked, including after a reset or a change of view. The menu command after them
// lists them by id.
void RegisterAlignment(const ViewerParts& parts) {
  const auto add = [&](std::string_view id, Msg caption, Icon icon, TPagesAlign align) {
    parts.actions.Add({.id = id,
                       .caption = caption,
                       .icon = icon,
                       .enabled = parts.WhenViewing(),
                       .checked = parts.When([align](const PageView& view) { return view.Layout().align == align; }),
                       .run = parts.OnView([align](PageView& view) {
                         view.ChangeLayout([&](ViewLayout& layout) { layout.align = align; });
                       })});
  };
  add("ViewerAlignLeft", Msg("Aligner les vues à gauche"), Icon("align-left"), TPagesAlign::kLeft);
  add("ViewerAlignCenter", Msg("Centrer les vues"), Icon("align-center"), TPagesAlign::kCenter);
  add("ViewerAlignRight", Msg("Aligner les vues à droite"), Icon("align-right"), TPagesAlign::kRight);
  parts.actions.Add({.id = "ViewerAlign",
                     .caption = Msg("Aligner"),
                     .icon = Icon("align-center"),
                     .places = {{kGroup, ButtonStyle::kSmall}},
                     .menu = {"ViewerAlignLeft", "ViewerAlignCenter", "ViewerAlignRight"},
                     .repeats = "ViewerAlignCenter",
                     .enabled = parts.WhenViewing()});
}

void RegisterOrientation(const ViewerParts& parts) {
  // Turning left is written as 3 quarter turns, not -1, because % keeps the sign in C++: from 0,
  // (0 + 3) % 4 is 3, while (0 - 1) % 4 would be -1, which is no valid orientation here. Turning
  // right from 3 gives (3 + 1) % 4 = 0. The sum needs the enumerators to follow each other by
  // quarter turns from 0 to 3.
  const auto add = [&](std::string_view id, Msg caption, Icon icon, int quarter_turns) {
    parts.actions.Add({.id = id,
                       .caption = caption,
                       .icon = icon,
                       .enabled = parts.WhenViewing(),
                       .run = parts.OnView([quarter_turns](PageView& view) {
                         view.ChangeLayout([&](ViewLayout& layout) {
                           layout.orientation =
                               TPagesOrientation{(static_cast<int>(layout.orientation) + quarter_turns) % 4};
                         });
                       })});
  };
  add("ViewerRotateLeft", Msg("Pivoter les vues à gauche"), Icon("rotate-left"), 3);
  add("ViewerRotateRight", Msg("Pivoter les vues à droite"), Icon("rotate-right"), 1);
  parts.actions.Add({.id = "ViewerRotate",
                     .caption = Msg("Orienter"),
                     .icon = Icon("rotate-right"),
                     .places = {{kGroup}},
                     .menu = {"ViewerRotateLeft", "ViewerRotateRight"},
                     .repeats = "ViewerRotateRight",
                     .enabled = parts.WhenViewing()});
}

void ResetPagesLayout(PageView& view) {
  view.ChangeLayout([&](ViewLayout& layout) {
    // The new value is built in full before it is assigned, so the zoom is still read from the old
    // layout. Members not named, such as the alignment, the orientation and the columns, go back
    // to their defaults; a document of 12 pages gets 12 rows.
    layout = {.rows = view.PageCount(), .zoom_mode = layout.zoom_mode, .zoom_value = layout.zoom_value};
  });
}

}  // namespace

void RegisterLayoutCommands(const ViewerParts& parts) {
  RegisterGrid(parts);
  RegisterAlignment(parts);
  RegisterOrientation(parts);
  parts.actions.Add({.id = "ViewerResetLayout",
                     .caption = Msg("Initialiser la mise en page"),
                     .icon = Icon("reset"),
                     .places = {{kGroup, ButtonStyle::kCorner}},
                     .enabled = parts.WhenViewing(),
                     .run = parts.OnView([parts](PageView& view) {
                       // The layout changes only after the user confirms; a refusal leaves the
                       // view as it was.
                       if (parts.ConfirmReset(Tr("de disposition par les paramètres par défaut ?")))
                         ResetPagesLayout(view);
                     })});
}

}  // namespace veldomark::app
