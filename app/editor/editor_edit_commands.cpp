// The "Editer" tab's commands over the selected objects: the object clipboard, delete and flatten, which objects may be
// selected, groups of blocks, and the object inspector.
#include <array>

#include "app/editor/active_editor.h"
#include "app/editor/editor_commands.h"
#include "app/editor/editor_surface.h"
#include "app/editor/object_inspector_page.h"
#include "app/editor/palette/object_palette.h"
#include "app/model/documents/doc_item.h"
#include "app/model/workspace.h"
#include "app/ui/action_table.h"
#include "app/ui/icon_table.h"
#include "app/viewer/dashboard/dashboard.h"
#include "app/viewer/document_views.h"
#include "app/viewer/page_view.h"

namespace veldomark::app {
namespace {

// Each command is an entry in the window's action table whose rules look up the active editor
// afresh, so one set of commands serves whichever view is in front. The enabled rules test for a
// missing editor and for the document's rights, while most run handlers use the editor directly
// and count on those rules having held. Deleting and flattening first ask the user to confirm. The
// paragraph and path toggles write to a state shared with the code that creates editors, then hand
// it to the active one.
constexpr RibbonGroupId kClipboardGroup{RibbonTab::kEdit, 42, Msg("Presse-papiers")};
constexpr RibbonGroupId kSelectionGroup{RibbonTab::kEdit, 52, Msg("Sélection")};

/// The selection gallery, in the order of its entries.
struct SelectionRuleRow {
  // The action is registered under this id and the gallery lists it by the same id, so one row
  // feeds both.
  std::string_view id;
  Msg caption;
  SelectionRule rule;
};
// A new row needs nothing else: the loop in RegisterSelectionRules makes its action and its
// gallery entry. The order matters, because a separator follows the row for kDisableCurrent.
constexpr std::array kSelectionRules{
    SelectionRuleRow{"EditorSelectRemoveCurrent", Msg("&Désélectionner les objets courants"),
                     SelectionRule::kRemoveCurrent},
    SelectionRuleRow{"EditorSelectEnableAll", Msg("Autoriser la sélection de tous les &objets"),
                     SelectionRule::kEnableAll},
    SelectionRuleRow{"EditorSelectDisableCurrent", Msg("&Exclure les objets courants des sélections"),
                     SelectionRule::kDisableCurrent},
    SelectionRuleRow{"EditorSelectDisableText", Msg("Exclure les &textes des sélections"), SelectionRule::kDisableText},
    SelectionRuleRow{"EditorSelectDisableField", Msg("Exclure les &formulaires des sélections"),
                     SelectionRule::kDisableField},
    SelectionRuleRow{"EditorSelectDisableAnnot", Msg("Exclure les &annotations des sélections"),
                     SelectionRule::kDisableAnnotation},
    SelectionRuleRow{"EditorSelectDisablePicture", Msg("Exclure les &images des sélections"),
                     SelectionRule::kDisableImage},
    SelectionRuleRow{"EditorSelectDisableVector", Msg("Exclure les &vecteurs des sélections"),
                     SelectionRule::kDisableVector},
};

// Takes a null editor, so rules can write Selected(Editor()) first and use the editor after &&
// without a test of their own.
bool Selected(const EditorSurface* editor) { return editor && !editor->Selection().empty(); }

/// What the rights of the active view's document allow.
EditRights RightsOf(DocumentViews& views) {
  // With no active view the result is a default EditRights, which spares the callers a null test.
  const PageView* view = views.Active();
  return view ? EditRights::Of(view->Document()) : EditRights{};
}

constexpr IconRow kIcons[] = {
    {"filter", "view-filter"},     {"group", "object-group"},
    {"ungroup", "object-ungroup"}, {"select-paragraph", "format-text-blockquote"},
    {"select-path", "draw-path"},
};

/// Lives as long as the window's actions, whose rules it serves.
class EditCommands : public QObject {
 public:
  // The action table becomes the QObject parent and deletes this object, which keeps the `this`
  // captured by the rules valid as long as the table holds them. The views and the dashboard are
  // kept by reference and must outlive it too.
  EditCommands(const WindowParts& parts, DocumentViews& views, Dashboard& dashboard,
               std::shared_ptr<GroupSelection> selecting)
      : QObject(&parts.actions),
        parts_(parts),
        views_(views),
        dashboard_(dashboard),
        selecting_(std::move(selecting)) {}

  void Register() {
    AddIcons(kIcons);
    RegisterClipboard();
    RegisterRemoval();
    RegisterSelectionRules();
    RegisterGroups();
    RegisterInspector();
  }

 private:
  // Looked up at each call rather than stored, since the active view and its mode change under the
  // same actions. It is null when no editor is active.
  EditorSurface* Editor() const { return ActiveEditor(views_); }

  void RegisterClipboard() {
    ActionTable& actions = parts_.actions;
    // The objects are copied to be written again: the document must allow both changes and copies.
    const auto can_copy = [this] {
      // Both rights are needed: a document that allows changes but not extraction leaves Copy and
      // Cut disabled even with objects selected.
      const EditRights rights = RightsOf(views_);
      return Selected(Editor()) && rights.change && rights.extract;
    };
    // The run handler uses the editor without a test, so it must be reached only while can_copy
    // holds. The same applies to the other handlers here that call Editor() directly.
    actions.Add({.id = "EditorCopy",
                 .caption = Msg("Copier"),
                 .hint = Msg("Copier les objets sélectionnés"),
                 .icon = Icon("copy"),
                 .shortcuts = "Ctrl+Alt+C",
                 .places = {{kClipboardGroup, ButtonStyle::kSmall}},
                 .enabled = can_copy,
                 .run = [this] { Editor()->Commands().CopySelection(); }});
    // Cutting deletes as well: it asks for the right that deleting asks for.
    actions.Add({.id = "EditorCut",
                 .caption = Msg("Couper"),
                 .hint = Msg("Couper les objets sélectionnés"),
                 .icon = Icon("cut"),
                 .shortcuts = "Ctrl+Alt+X",
                 .places = {{kClipboardGroup, ButtonStyle::kSmall}},
                 .enabled = [this, can_copy] { return can_copy() && Editor()->Rules().flags.can_delete; },
                 .run = [this] { Editor()->Commands().CutSelection(); }});
    // Pasting needs neither a selection nor the right to extract, only an editor, a filled
    // clipboard and the right to change. The clipboard belongs to the workspace and not to an
    // editor, so it does not depend on which view is active.
    actions.Add(
        {.id = "EditorPaste",
         .caption = Msg("Coller"),
         .hint = Msg("Coller les objets du presse-papiers sur la page"),
         .icon = Icon("paste"),
         .shortcuts = "Ctrl+Alt+V",
         .places = {{kClipboardGroup, ButtonStyle::kSmall}},
         .enabled =
             [this] { return Editor() && !parts_.workspace.object_clipboard.IsEmpty() && RightsOf(views_).change; },
         .run = [this] { Editor()->Commands().PasteObjects(); }});
  }

  void RegisterRemoval() {
    ActionTable& actions = parts_.actions;
    // It has no place of its own on the ribbon: it is reached through the menu of EditorRemove,
    // through the page's menu, and by its id when an editor emits DeleteRequested. Renaming the id
    // means changing all of these.
    actions.Add({.id = "EditorDelete",
                 .caption = Msg("Supprimer"),
                 .hint = Msg("Supprimer les objets sélectionnés"),
                 .icon = Icon("delete"),
                 .shortcuts = "Ctrl+Alt+D",
                 .enabled = [this] { return Selected(Editor()) && Editor()->Rules().flags.can_delete; },
                 .run = [this] { Delete(); }});
    actions.Add({.id = "EditorFlatten",
                 .caption = Msg("Aplanir"),
                 .hint = Msg("Remplacer les objets sélectionnés par leurs représentations graphiques"),
                 .icon = Icon("flatten"),
                 .shortcuts = "Ctrl+Alt+F",
                 .enabled = [this] { return Selected(Editor()) && Editor()->Rules().flags.can_flatten; },
                 .run = [this] { Flatten(); }});
    // Has no run handler, only a menu. A selection alone enables it, so it can open with one or
    // both entries disabled when the editor's flags forbid them.
    actions.Add({.id = "EditorRemove",
                 .caption = Msg("Supprimer"),
                 .hint = Msg("Supprimer ou aplanir les objets sélectionnés"),
                 .icon = Icon("delete"),
                 .places = {{kClipboardGroup}},
                 .menu = {"EditorDelete", "EditorFlatten"},
                 .enabled = [this] { return Selected(Editor()); }});
  }

  void Delete() {
    EditorSurface& editor = *Editor();
    QString question = Tr("Veuillez confirmer la suppression de la sélection.");
    // An image is blanked wherever the document shows it, pasted copies included.
    if (editor.Commands().SelectionHasImages())
      question +=
          '\n' + Tr("Une image supprimée disparaît de toutes les pages qui l'affichent, y compris de ses copies.");
    // A refusal returns here, before the palette or the selection has been touched.
    if (!parts_.workspace.prompts.Confirm(question)) return;
    // The palette closes first, while the selected objects still exist.
    CloseObjectPalette(editor);
    editor.Commands().DeleteSelection(true);
  }

  void Flatten() {
    const QString question = Tr("Veuillez confirmer l'aplanissement de la sélection.") + '\n' +
                             Tr("Ce traitement irréversible remplace les objets interactifs en leurs "
                                "représentations graphiques !");
    // Asked as a warning, unlike the deletion, because the interactive objects cannot be had back.
    if (!parts_.workspace.prompts.Confirm(question, Severity::kWarning)) return;
    Editor()->Commands().FlattenSelection();
    CloseObjectPalette(*Editor());
  }

  void RegisterSelectionRules() {
    ActionTable& actions = parts_.actions;
    // Filled by the loop below and then given to EditorSelectManager: eight rules and one
    // separator make nine entries, the separator being the fourth.
    ActionIds gallery;
    for (const SelectionRuleRow& row : kSelectionRules) {
      gallery.push_back(row.id);
      if (row.rule == SelectionRule::kDisableCurrent) gallery.push_back(kMenuSeparator);
      // The rule is captured by value, so the handlers do not depend on the loop variable.
      actions.Add({.id = row.id,
                   .caption = row.caption,
                   .enabled =
                       [this, rule = row.rule] {
                         const EditorSurface* editor = Editor();
                         return editor && editor->Selected().CanApplySelectionRule(rule);
                       },
                   .run = [this, rule = row.rule] { Editor()->Selected().ApplySelectionRule(rule); }});
    }
    // An active view is enough to enable it, even outside the editor's mode; its entries are then
    // disabled, as each of them needs an editor.
    actions.Add({.id = "EditorSelectManager",
                 .caption = Msg("Filtrer"),
                 .hint = Msg("Choisir les objets qui peuvent être sélectionnés"),
                 .icon = Icon("filter"),
                 .places = {{kSelectionGroup}},
                 .menu = gallery,
                 .enabled = [this] { return views_.Active() != nullptr; }});

    // Whole paragraphs and paths are selected by every editor of the window from now on.
    const auto toggle = [this](std::string_view id, Msg caption, Msg hint, Icon icon, bool GroupSelection::*part) {
      // The member pointer picks which flag of GroupSelection the action shows and flips, so both
      // toggles share this code.
      parts_.actions.Add({.id = id,
                          .caption = caption,
                          .hint = hint,
                          .icon = icon,
                          .places = {{kSelectionGroup, ButtonStyle::kSmall}},
                          .enabled =
                              [this] {
                                const EditorSurface* editor = Editor();
                                return editor && editor->Selected().CanApplySelectionRule(SelectionRule::kDisableText);
                              },
                          .checked = [this, part] { return (*selecting_).*part; },
                          .run =
                              [this, part] {
                                (*selecting_).*part = !((*selecting_).*part);
                                // The flag is flipped first, then the whole structure is passed
                                // on: turning on paragraph leaves path as it was. Only the active
                                // editor is told here.
                                Editor()->Selected().SetGroupSelection(*selecting_);
                              }});
    };
    // An editor made before the last toggle takes it up when its view comes forward.
    QObject::connect(&views_, &DocumentViews::ActiveChanged, this, [this] {
      // The view that comes forward may not be in the editor's mode, hence the test.
      if (EditorSurface* editor = Editor()) editor->Selected().SetGroupSelection(*selecting_);
    });
    toggle("EditorSelectParagraph", Msg("Paragraphe de textes"),
           Msg("Sélectionner le paragraphe entier d'une ligne de texte"), Icon("select-paragraph"),
           &GroupSelection::paragraph);
    toggle("EditorSelectPath", Msg("Chemin de vecteurs"), Msg("Sélectionner le chemin entier d'un segment de vecteur"),
           Icon("select-path"), &GroupSelection::path);
  }

  void RegisterGroups() {
    ActionTable& actions = parts_.actions;
    // Enabled from two selected objects: with one selected the size is 1 and the command stays
    // off.
    actions.Add({.id = "EditorGroup",
                 .caption = Msg("Grouper"),
                 .hint = Msg("Grouper les objets sélectionnés"),
                 .icon = Icon("group"),
                 .places = {{kSelectionGroup, ButtonStyle::kSmall}},
                 .enabled =
                     [this] {
                       const EditorSurface* editor = Editor();
                       return editor && editor->Selection().size() >= 2;
                     },
                 .run = [this] { Editor()->Selected().GroupSelected(); }});
    actions.Add({.id = "EditorUngroup",
                 .caption = Msg("Dégrouper"),
                 .hint = Msg("Dissocier les groupes d'objets"),
                 .icon = Icon("ungroup"),
                 .places = {{kSelectionGroup, ButtonStyle::kSmall}},
                 .enabled =
                     [this] {
                       const EditorSurface* editor = Editor();
                       // Depends on the number of groups the editor reports, not on the size of
                       // the selection.
                       return editor && editor->Selected().GroupCount() > 0;
                     },
                 .run = [this] { Editor()->Selected().Ungroup(); }});
  }

  void RegisterInspector() {
    // The enabled and checked rules are opposites while an editor is active: with the page hidden
    // the button can be pressed, and with it shown the button is checked but disabled. Running it
    // therefore only opens the page and never closes it.
    parts_.actions.Add({.id = "EditorEnhanced",
                        .caption = Msg("Propriétés étendues"),
                        .hint = Msg("Afficher l'inspecteur d'objets"),
                        .icon = Icon("properties"),
                        .places = {{kSelectionGroup}},
                        .enabled = [this] { return Editor() && !dashboard_.Shows(kObjectInspectorPage); },
                        .checked = [this] { return Editor() && dashboard_.Shows(kObjectInspectorPage); },
                        .run = [this] { dashboard_.ShowPage(kObjectInspectorPage); }});
    // The page can change without any action being run, and both rules above depend on it, so the
    // table must be told to evaluate them again.
    QObject::connect(&dashboard_, &Dashboard::ShownPageChanged, &parts_.actions, &ActionTable::ScheduleRefresh);
  }

  // A copy of the structure, but its members refer to the window's own objects.
  WindowParts parts_;
  DocumentViews& views_;
  Dashboard& dashboard_;
  // Shared with the factory in RegisterEditor, which applies it to each editor it creates.
  // Replacing the pointer instead of changing what it points to would cut that link.
  std::shared_ptr<GroupSelection> selecting_;
};

}  // namespace

// Holds ids only, resolved when the menu is filled, so each must match a registered action. Delete
// and flatten are listed directly here, not under EditorRemove, and EditorSizeRatio is registered
// outside this class.
ActionIds EditorMenu() {
  return {"EditorCopy",    "EditorCut",    "EditorPaste",         kMenuSeparator,          "EditorDelete",
          "EditorFlatten", kMenuSeparator, "EditorSelectManager", "EditorSelectParagraph", "EditorSelectPath",
          kMenuSeparator,  "EditorGroup",  "EditorUngroup",       kMenuSeparator,          "EditorSizeRatio",
          "EditorEnhanced"};
}

// The pointer is not kept because the constructor gives the object to the action table. Call it
// once per window, since each call registers the same ids again.
void RegisterEditCommands(const WindowParts& parts, DocumentViews& views, Dashboard& dashboard,
                          std::shared_ptr<GroupSelection> selecting) {
  (new EditCommands(parts, views, dashboard, std::move(selecting)))->Register();
}

}  // namespace veldomark::app
