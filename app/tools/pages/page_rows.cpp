/*
 * Puts the page commands into the action table and the ribbon, and turns each click into a call on
 * the active document. The handlers store no targets: they ask the page manager for the document,
 * the targets and the reference page whenever they are enabled or run, so they follow the current
 * selection. What the rows do hold is the move distance typed in the ribbon.
 * `RegisterPageCommands` builds the rows object, lets it add its commands and then registers the
 * flattening dialog, which one of them relies on.
 */
#include "app/tools/pages/page_rows.h"

#include "app/model/commands/convert.h"
#include "app/model/commands/page_commands.h"
#include "app/model/workspace.h"
#include "app/tools/manager/page_manager.h"
#include "app/tools/pages/flatten_dialog.h"
#include "app/tools/pages/flatten_pages.h"
#include "app/ui/action_table.h"
#include "app/ui/icon_table.h"
#include "app/ui/ribbon/ribbon.h"
#include "app/ui/widgets/number_edit.h"
#include "app/ui/widgets/parts.h"
#include "app/viewer/document_views.h"

namespace veldomark::app {
namespace {

constexpr RibbonGroupId kClipboardGroup{RibbonTab::kOrganize, 10, Msg("Presse-Papiers")};
constexpr RibbonGroupId kMoveGroup{RibbonTab::kOrganize, 20, Msg("Déplacement")};
constexpr RibbonGroupId kStructureGroup{RibbonTab::kOrganize, 30, Msg("Structure")};
constexpr RibbonGroupId kTransformGroup{RibbonTab::kOrganize, 40, Msg("Transformation")};
constexpr IconRow kIcons[] = {
    {"clone", "edit-clone"},  {"move-first", "go-top"}, {"move-last", "go-bottom"},
    {"move-next", "go-down"}, {"move-prior", "go-up"},  {"normalize", "view-refresh"},
};

/// What the rows share: where the page commands find their targets. It lives as long as the page manager.
class PageRows : public QObject {
 public:
  // The page manager becomes the QObject parent and deletes the rows with itself. The handlers
  // capture `this`, so they must not be called after that.
  PageRows(const WindowParts& parts, PageManager& manager) : QObject(&manager), parts_(parts), manager_(manager) {}

  void RegisterClipboard();
  void RegisterMoves();
  void RegisterStructure();
  void RegisterTransformations();

 private:
  TDocItem* Active() const { return manager_.Active(); }
  TIntegerList Targets() const { return manager_.Targets(); }
  int ReferencePage() const { return manager_.ReferencePage(); }
  bool HasTargets() const { return !Targets().empty(); }
  // The null test comes first because the document is dereferenced for the permission check.
  bool CanAssemble() const { return Active() && CanAssemblePages(*Active()); }

  WindowParts parts_;
  PageManager& manager_;
  /// How far the backward and forward moves go, as the ribbon's field says.
  int gap_ = 1;
};

}  // namespace

void PageRows::RegisterClipboard() {
  // Builds the handler for both copy and cut. Only `cut` is fixed at registration; the document
  // and the targets are read when the command runs.
  const auto copy = [this](bool cut) {
    return [this, cut] {
      if (TDocItem* document = Active()) CopyPages(parts_.workspace, *document, Targets(), cut);
      // Refreshes the page manager's marks after the clipboard may have changed.
      manager_.UpdateMarks();
    };
  };
  // Shared by copy and cut, and by paste below as the first half of its condition.
  const auto can_copy = [this] { return CanAssemble() && HasTargets(); };
  parts_.actions.Add({.id = "PagesCopy",
                      .caption = Msg("Copier"),
                      .hint = Msg("Mémoriser la sélection pour copies"),
                      .icon = Icon("copy"),
                      .shortcuts = "Ctrl+C",
                      .places = {{kClipboardGroup, ButtonStyle::kSmall}},
                      .enabled = can_copy,
                      .run = copy(false)});
  parts_.actions.Add({.id = "PagesCut",
                      .caption = Msg("Couper"),
                      .hint = Msg("Mémoriser la sélection pour déplacements"),
                      .icon = Icon("cut"),
                      .shortcuts = "Ctrl+X",
                      .places = {{kClipboardGroup, ButtonStyle::kSmall}},
                      .enabled = can_copy,
                      .run = copy(true)});
  parts_.actions.Add({.id = "PagesPaste",
                      .caption = Msg("Coller"),
                      .hint = Msg("Coller les pages mémorisées"),
                      .icon = Icon("paste"),
                      .shortcuts = "Ctrl+V",
                      .places = {{kClipboardGroup, ButtonStyle::kSmall}},
                      .enabled =
                          [=, this] {
                            // Besides a target, pasting needs the document the pages came from to
                            // be still found among the workspace's documents, since the clipboard
                            // holds only its id and page numbers.
                            return can_copy() &&
                                   parts_.workspace.documents.Find(parts_.workspace.page_clipboard.document);
                          },
                      .run =
                          [this] {
                            // Pastes into the active document, which need not be the one the pages
                            // were taken from, and at the reference page rather than at the whole
                            // selection.
                            if (TDocItem* document = Active()) PastePages(parts_.workspace, *document, ReferencePage());
                            manager_.UpdateMarks();
                          }});
}

void PageRows::RegisterMoves() {
  // Adds one move command. The four calls below differ only in their texts, icon and `move`, so
  // the enabling test and the run cannot drift apart.
  const auto add = [this](std::string_view id, Msg caption, Msg hint, Icon icon, PageMove move) {
    // Read at each use, so a new distance counts at once. With 5 in the field, the backward and
    // forward moves get 5, while the moves to the start and the end get 1.
    const auto gap = [this, move] { return move == PageMove::kBackward || move == PageMove::kForward ? gap_ : 1; };
    parts_.actions.Add({.id = id,
                        .caption = caption,
                        .hint = hint,
                        .icon = icon,
                        .places = {{kMoveGroup, ButtonStyle::kSmall}},
                        .enabled =
                            [=, this] {
                              // `CanAssemble` is tested first, and the active view is dereferenced
                              // for its page count only when that holds. The test takes the same
                              // move and distance as the run, so the button's state answers for
                              // the very move it would make.
                              return CanAssemble() &&
                                     CanMovePages(manager_.Views().Active()->PageCount(), Targets(), move, gap());
                            },
                        .run =
                            [=, this] {
                              if (TDocItem* document = Active())
                                MovePages(parts_.workspace, *document, Targets(), move, gap());
                            }});
  };
  add("PagesMoveFirst", Msg("Début"), Msg("Déplacer la sélection au début du document"), Icon("move-first"),
      PageMove::kFirst);
  add("PagesMovePrev", Msg("Vers le début"), Msg("Déplacer la sélection de X pages vers le début"), Icon("move-prior"),
      PageMove::kBackward);
  add("PagesMoveNext", Msg("Vers la fin"), Msg("Déplacer la sélection de X pages vers la fin"), Icon("move-next"),
      PageMove::kForward);
  add("PagesMoveLast", Msg("Fin"), Msg("Déplacer la sélection à la fin du document"), Icon("move-last"),
      PageMove::kLast);

  // The field sits in the ribbon among the move buttons and sets the X that their hints speak of.
  auto* gap = new NumberEdit(4);
  SetHint(gap, Msg("La sélection sera déplacée de X pages"));
  gap->SetArrowStep(10);
  gap->SetValue(gap_);
  // `this` is the connection's context, so Qt drops the handler when the rows are destroyed, even
  // if the field is still there.
  connect(gap, &NumberEdit::Entered, this, [this, gap](int value) {
    // The largest useful distance is one less than the page count: in a document of 10 pages an
    // entry of 25 becomes 9. Without an active view, or with a single page, the limit is 1, which
    // keeps the bounds of the clamp in order.
    const int most = manager_.Views().Active() ? std::max(manager_.Views().Active()->PageCount() - 1, 1) : 1;
    gap_ = std::clamp(value, 1, most);
    // Writes the limited number back, so the field shows the distance that will be used.
    gap->SetValue(gap_);
    // Whether a move is possible depends on the distance, so the buttons have to be tested again.
    parts_.actions.ScheduleRefresh();
  });
  parts_.ribbon.AddWidget(kMoveGroup, gap);
}

void PageRows::RegisterStructure() {
  Workspace& workspace = parts_.workspace;
  // Insertion takes only the reference page, yet it is enabled on the same terms as cloning and
  // deleting: a document that allows it and at least one target.
  const auto can = [this] { return CanAssemble() && HasTargets(); };
  // Has no place of its own in the ribbon; it is reached through the menu of "PagesAdd".
  parts_.actions.Add({.id = "PagesAddBlank",
                      .caption = Msg("Insérer des pages vides"),
                      .icon = Icon("page-add"),
                      .enabled = can,
                      .run = [this, &workspace] {
                        if (TDocItem* document = Active()) InsertBlankPages(workspace, *document, ReferencePage());
                      }});
  // Asks for the images in one of two ways, depending on whether a dialog for `ImportRequest` is
  // registered; both end in `InsertImagePages`.
  parts_.actions.Add({.id = "PagesAddImport",
                      .caption = Msg("Insérer des pages importées"),
                      .icon = Icon("image"),
                      .enabled = can,
                      .run = [this, &workspace] {
                        TDocItem* document = Active();
                        // Read before anything is asked, so the question and the insertion name
                        // the same page even if the selection changes meanwhile.
                        const int page = ReferencePage();
                        if (!document) return;
                        if (workspace.options.Has<ImportRequest>()) {
                          // An empty request means that nothing is inserted; it does not fall
                          // through to the plain file prompt.
                          if (const auto request = AskImagesToInsert(workspace, page))
                            InsertImagePages(workspace, *document, page, request->files, request->insert_before);
                          return;
                        }
                        const QStringList files = workspace.prompts.AskFilesToOpen(
                            {.title = Tr("Convertir des fichiers au format PDF"),
                             .filter = Tr("Images") + "|*.bmp;*.jpg;*.jpeg;*.jp2;*.png;*.gif;*.tif;*.tiff;*.emf;*.wmf",
                             .multiple = true});
                        if (files.isEmpty()) return;
                        // Yes inserts before the page, No passes false for that, and Cancel gives
                        // up the files already chosen.
                        const Answer before =
                            workspace.prompts.Ask(Severity::kConfirmation, Tr("Insérer avant la page %d", page) + " ?",
                                                  Answers::kYesNoCancel);
                        if (before == Answer::kCancel) return;
                        InsertImagePages(workspace, *document, page, files, before == Answer::kYes);
                      }});
  // A button with a menu and no `run`. It lists commands by id, "PagesPaste" among them, which
  // `RegisterClipboard` adds; each keeps its own condition, so paste can be disabled while the
  // button is not.
  parts_.actions.Add({.id = "PagesAdd",
                      .caption = Msg("Insérer"),
                      .icon = Icon("page-add"),
                      .places = {{kStructureGroup}},
                      .menu = {"PagesAddBlank", "PagesAddImport", "PagesPaste"},
                      .enabled = can});
  parts_.actions.Add({.id = "PagesClone",
                      .caption = Msg("Clôner"),
                      .hint = Msg("Clôner la sélection"),
                      .icon = Icon("clone"),
                      .places = {{kStructureGroup}},
                      .enabled = can,
                      .run = [this, &workspace] {
                        // Cloning takes the whole selection, unlike the insertions above, which
                        // take one reference page.
                        if (TDocItem* document = Active()) ClonePages(workspace, *document, Targets());
                      }});
  parts_.actions.Add({.id = "PagesDelete",
                      .caption = Msg("Supprimer"),
                      .hint = Msg("Supprimer la sélection"),
                      .icon = Icon("delete"),
                      .places = {{kStructureGroup}},
                      .enabled = can,
                      .run = [this, &workspace] {
                        // The targets are read again at the click, so what is deleted is the
                        // selection at that moment.
                        if (TDocItem* document = Active()) DeletePages(workspace, *document, Targets());
                      }});
}

void PageRows::RegisterTransformations() {
  Workspace& workspace = parts_.workspace;
  const auto can = [this] { return CanAssemble() && HasTargets(); };
  // Builds the handler for either direction, with the direction fixed at registration and the
  // targets read at the click.
  const auto rotate = [this, &workspace](bool clockwise) {
    return [this, &workspace, clockwise] {
      if (TDocItem* document = Active()) RotatePages(workspace, *document, Targets(), clockwise);
    };
  };
  parts_.actions.Add({.id = "PagesRotateRight",
                      .caption = Msg("Pivoter la sélection de 90° dans le sens horaire"),
                      .icon = Icon("rotate-right"),
                      .enabled = can,
                      .run = rotate(true)});
  parts_.actions.Add({.id = "PagesRotateLeft",
                      .caption = Msg("Pivoter la sélection de 90° dans le sens anti-horaire"),
                      .icon = Icon("rotate-left"),
                      .enabled = can,
                      .run = rotate(false)});
  // Gathers the two turns under one button; its `repeats` names the clockwise one by id, so that
  // id must match the row above.
  parts_.actions.Add({.id = "PagesRotate",
                      .caption = Msg("Pivoter"),
                      .hint = Msg("Pivoter la sélection"),
                      .icon = Icon("rotate-right"),
                      .places = {{kTransformGroup}},
                      .menu = {"PagesRotateRight", "PagesRotateLeft"},
                      .repeats = "PagesRotateRight",
                      .enabled = can});
  parts_.actions.Add({.id = "PagesNormalize",
                      .caption = Msg("Normaliser"),
                      .hint = Msg("Normaliser la sélection"),
                      .icon = Icon("normalize"),
                      .places = {{kTransformGroup}},
                      .enabled = can,
                      .run = [this, &workspace] {
                        if (TDocItem* document = Active()) NormalizePages(workspace, *document, Targets());
                      }});
  // Depends on `CanFlattenPages` rather than on `CanAssemble`, the same test that
  // `AskAndFlattenPages` makes again before it asks.
  parts_.actions.Add({.id = "PagesFlatten",
                      .caption = Msg("Aplanir"),
                      .hint = Msg("Aplanir la sélection"),
                      .icon = Icon("flatten"),
                      .places = {{kTransformGroup}},
                      .enabled = [this] { return Active() && CanFlattenPages(*Active()) && HasTargets(); },
                      .run =
                          [this, &workspace] {
                            if (TDocItem* document = Active()) AskAndFlattenPages(workspace, *document, Targets());
                          }});
}

void RegisterPageCommands(const WindowParts& parts, PageManager& manager) {
  AddIcons(kIcons);
  // There is no matching delete, as the constructor hands the object to the page manager.
  auto* rows = new PageRows(parts, manager);
  rows->RegisterClipboard();
  rows->RegisterMoves();
  rows->RegisterStructure();
  rows->RegisterTransformations();
  // Gives the workspace's options an answer for `FlattenSettings`, which "PagesFlatten" asks for
  // when it runs.
  RegisterFlattenDialog(parts.workspace.options, parts.window);
}

}  // namespace veldomark::app
