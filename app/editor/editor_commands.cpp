/*
 * Registers the actions that insert new objects and the gallery menu that lists them. Each insert
 * code gets an action that switches to the editor mode when needed and arms the code on the active
 * surface; the confirm actions then write the pending object, and the cancel action drops it. The
 * handlers hold no surface but ask ActiveEditor at each call, because the active view and the mode
 * can change between two calls. CanInsert ties each code to the rights of the document through the
 * tool that owns it.
 */
#include "app/editor/editor_commands.h"

#include <QMenu>
#include <array>
#include <optional>

#include "app/editing/fields/drawn_signature.h"
#include "app/editing/insert_codes.h"
#include "app/editor/active_editor.h"
#include "app/editor/block_rules.h"
#include "app/editor/editor_surface.h"
#include "app/editor/tools/insert_tools.h"
#include "app/model/documents/doc_item.h"
#include "app/model/workspace.h"
#include "app/ui/action_table.h"
#include "app/viewer/document_views.h"
#include "app/viewer/page_view.h"

namespace veldomark::app {
namespace {

constexpr RibbonGroupId kAddGroup{RibbonTab::kEdit, 10, Msg("Ajouter")};
constexpr RibbonGroupId kInsertGroup{RibbonTab::kEdit, 20, Msg("Insertion")};

/// An entry of the "Ajouter" gallery: the header of a category, a create command by its insert code, or a command of
/// another feature, which the gallery leaves out when that feature is not there.
struct GalleryEntry {
  // One of the three fields is set in each entry, and FillGallery looks at them in this order.
  Msg header;
  std::optional<int> code;
  std::string_view action;
};

constexpr GalleryEntry Header(Msg caption) { return {.header = caption}; }
constexpr GalleryEntry Create(int code) { return {.code = code}; }
constexpr GalleryEntry Command(std::string_view action) { return {.action = action}; }

using namespace insert_code;
// The order here is the order in the menu. A header covers the entries that follow it up to the
// next header, so moving an entry can change its category.
constexpr std::array kGallery{
    Header(Msg("Polices")),
    Command("InsertFontStandard"),
    Command("InsertFontTrueType"),
    Command("InsertFontOpenType"),
    Command("InsertFontType1"),
    Command("InsertFontCjk"),
    Header(Msg("Formulaires")),
    Create(kFieldText),
    Create(kFieldListBox),
    Create(kFieldCombo),
    Create(kFieldCheckbox),
    Create(kFieldRadio),
    Create(kFieldButton),
    Create(kFieldSignature),
    Header(Msg("Annotations")),
    Create(kFreeText),
    Create(kNote),
    Create(kNoteComment),
    Create(kNoteHelp),
    Create(kNoteInsert),
    Create(kNoteKey),
    Create(kNoteNewParagraph),
    Create(kNoteParagraph),
    Create(kStamp),
    Header(Msg("Objets")),
    Command("BookmarkManager"),
    Command("DocAttach"),
    Create(kText),
    Create(kImage),
    Create(kBarcode),
    Header(Msg("Vecteurs")),
    Create(kFreeHand),
    Create(kLine),
    Create(kPolyLine),
    Create(kArc),
    Create(kCurve),
    Create(kRectangle),
    Create(kRoundedRectangle),
    Create(kCircle),
    Create(kEllipse),
    Create(kPie),
    Create(kPolygon),
    Header(Msg("Vecteurs (Formes)")),
    Create(kArrowChevron),
    Create(kArrowSingle),
    Create(kArrowDouble),
    Create(kArrowTriple),
    Create(kArrowQuad),
    Create(kArrowBlockSingle),
    Create(kArrowBlockDouble),
    Create(kArrowCornerSingle),
    Create(kArrowCornerDouble),
};

/// The gallery's menu: each category under its header.
void FillGallery(QMenu& menu, const ActionTable& actions) {
  // Nothing is drawn from the table but headers and command names; captions, icons and enabled
  // states come from the actions registered under those names.
  for (const GalleryEntry& entry : kGallery) {
    if (entry.header) {
      menu.addSection(entry.header.Text());
    } else if (entry.code) {
      // The gallery holds codes, while the action table is keyed by command name. Create(kLine),
      // for instance, is looked up to find the command of that code; a code that no tool owns adds
      // no entry.
      if (const std::optional<InsertCodeOfTool> found = FindInsertCode(*entry.code))
        actions.FillMenu(menu, {found->code.command});
    } else {
      actions.FillMenu(menu, {entry.action});
    }
  }
}

}  // namespace

// Null without an active view, in any mode but the editor's, and when the view's interaction is of
// another type, so callers must test the result.
EditorSurface* ActiveEditor(DocumentViews& views) {
  PageView* view = views.Active();
  if (!view || !views.Modes().IsChosen(kEditorMode)) return nullptr;
  return dynamic_cast<EditorSurface*>(&view->Interaction());
}

// The right depends on the tool, so all the codes of one tool share it. With fill_field but not
// edit_field, a kSignFields tool is allowed and a kEditFields tool is not. An unknown code is
// refused.
bool CanInsert(const EditRights& rights, int code) {
  const std::optional<InsertCodeOfTool> found = FindInsertCode(code);
  if (!found) return false;
  switch (found->tool->right) {
    case InsertRight::kEditFields:
      return rights.edit_field;
    case InsertRight::kSignFields:
      return rights.edit_field || rights.fill_field;
    case InsertRight::kComment:
      return rights.comment;
    case InsertRight::kChange:
      return rights.change;
  }
  // Reached only by a value that none of the cases names, which is refused too.
  return false;
}

void RegisterInsertCommands(const WindowParts& parts, DocumentViews& views) {
  Workspace& workspace = parts.workspace;
  for (const InsertCode& code : InsertCodes()) {
    // The handlers copy the number, so they do not depend on the loop variable.
    const int tag = code.code;
    // The signing feature writes signature fields: without it they are not offered.
    const bool needs_signing = tag == insert_code::kFieldSignature;
    parts.actions.Add({.id = code.command,
                       .caption = code.caption,
                       .icon = code.icon,
                       .enabled =
                           [&workspace, &views, tag, needs_signing] {
                             // Asked anew at each call, since the rights belong to whichever
                             // document is active then.
                             const TDocItem* document = workspace.documents.Active();
                             return document && views.Active() && CanInsert(EditRights::Of(*document), tag) &&
                                    (!needs_signing || workspace.options.Has<DrawnSignatureField>());
                           },
                       .checked =
                           [&views, tag] {
                             const EditorSurface* surface = ActiveEditor(views);
                             return surface && surface->InsertCode() == tag;
                           },
                       .run =
                           [&views, tag] {
                             // The mode has to be chosen first: ActiveEditor gives null outside
                             // the editor mode, and the insertion would never start. The result is
                             // still tested, as the mode change alone does not guarantee a
                             // surface.
                             if (!views.Modes().IsChosen(kEditorMode)) views.Modes().Choose(kEditorMode);
                             // Choosing the pending code again discards what was drawn and arms it afresh.
                             if (EditorSurface* surface = ActiveEditor(views)) surface->StartInsert(tag);
                           }});
  }
  // The gallery needs just a document and a view. It opens even where the rights forbid some
  // insertions, because each create command checks its own.
  parts.actions.Add({.id = "GalleryObjectsAdd",
                     .caption = Msg("Ajouter"),
                     .hint = Msg("Ajouter un objet à la page"),
                     .icon = Icon("add"),
                     .places = {{kAddGroup}},
                     .fill_menu = [&actions = parts.actions](QMenu& menu) { FillGallery(menu, actions); },
                     .enabled = [&workspace, &views] { return workspace.documents.Active() && views.Active(); }});
  // Both write the pending object; the first arms the same code again.
  const std::pair<std::string_view, Msg> confirms[] = {
      {"EditorInsertKeep", Msg("Insérer le nouvel objet et conserver le mode d'insertion actif")},
      {"EditorInsert", Msg("Insérer le nouvel objet")}};
  for (const auto& [id, caption] : confirms) {
    // The same flag that the canvas passes when Shift is held with Return.
    const bool keep_armed = id == "EditorInsertKeep";
    parts.actions.Add({.id = id,
                       .caption = caption,
                       .icon = Icon("yes"),
                       .places = {{kInsertGroup, ButtonStyle::kSmall}},
                       .enabled =
                           [&views] {
                             const EditorSurface* surface = ActiveEditor(views);
                             // Arming a code is not enough here: there must be a block for the new
                             // object, or the surface must report the insertion as written.
                             return surface && (surface->NewObjectBlock() || surface->InsertWritten());
                           },
                       .run =
                           [&views, keep_armed] {
                             if (EditorSurface* surface = ActiveEditor(views)) surface->ConfirmInsert(keep_armed);
                           }});
  }
  parts.actions.Add({.id = "EditorCancel",
                     .caption = Msg("Annuler"),
                     .hint = Msg("Annuler l'insertion de l'objet"),
                     .icon = Icon("no"),
                     .places = {{kInsertGroup, ButtonStyle::kSmall}},
                     .enabled =
                         [&views] {
                           // Available as soon as a code is armed, so an insertion can be given up
                           // before anything is drawn.
                           const EditorSurface* surface = ActiveEditor(views);
                           return surface && surface->InsertCode() >= 0;
                         },
                     .run =
                         [&views] {
                           if (EditorSurface* surface = ActiveEditor(views)) surface->CancelInsert();
                         }});
}

}  // namespace veldomark::app
