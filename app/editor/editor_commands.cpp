#include "app/editor/editor_commands.h"

#include <array>

#include "app/editing/fields/drawn_signature.h"
#include "app/editing/insert_codes.h"
#include "app/editor/active_editor.h"
#include "app/editor/block_rules.h"
#include "app/editor/editor_surface.h"
#include "app/model/documents/doc_item.h"
#include "app/model/workspace.h"
#include "app/ui/action_table.h"
#include "app/viewer/document_views.h"
#include "app/viewer/page_view.h"

namespace veldomark::app {
namespace {

constexpr RibbonGroupId kAddGroup{RibbonTab::kEdit, 10, Msg("Ajouter")};
constexpr RibbonGroupId kInsertGroup{RibbonTab::kEdit, 20, Msg("Insertion")};

/// The "Ajouter" gallery, by category: forms, annotations, objects, vectors and shapes.
constexpr int kBetween = -1;
constexpr std::array kGallery{
    20,  24,  26,  23,       22,  21,  28,  kBetween,                               // forms
    30,  31,  32,  33,       34,  35,  36,  37,       38,  kBetween,                // annotations
    0,   40,  60,  kBetween,                                                        // text, image and barcode
    510, 52,  53,  57,       59,  50,  51,  55,       56,  58,       54, kBetween,  // vectors
    508, 500, 501, 502,      503, 504, 505, 506,      507,                          // arrows
};

Icon IconOf(int code) {
  using namespace insert_code;
  if (code >= kFirstNote && code <= kLastNote) return Icon("annot-note");
  if (code >= kFirstArrow && code <= kLastArrow) {
    static constexpr std::string_view kArrows[] = {"arrow-single", "arrow-double",        "arrow-triple",
                                                   "arrow-quad",   "arrow-block",         "arrow-block",
                                                   "arrow-corner", "arrow-corner-double", "arrow-chevron"};
    return Icon(kArrows[code - kFirstArrow]);
  }
  switch (code) {
    case kText:
      return Icon("text");
    case kFieldText:
      return Icon("field-text");
    case 21:
      return Icon("field-button");
    case kFieldRadio:
      return Icon("field-radio");
    case kFieldCheckbox:
      return Icon("field-check");
    case kFieldListBox:
      return Icon("field-list");
    case kFieldCombo:
      return Icon("field-combo");
    case kFreeText:
      return Icon("annot-free-text");
    case kStamp:
      return Icon("annot-stamp");
    case kImage:
      return Icon("image");
    case kBarcode:
      return Icon("barcode");
    case kRectangle:
      return Icon("shape-rectangle");
    case kRoundedRectangle:
      return Icon("shape-rounded");
    case kLine:
      return Icon("shape-line");
    case kPolyLine:
      return Icon("shape-polyline");
    case kPolygon:
      return Icon("shape-polygon");
    case kCircle:
      return Icon("shape-circle");
    case kEllipse:
      return Icon("shape-ellipse");
    case kArc:
      return Icon("shape-arc");
    case kPie:
      return Icon("shape-pie");
    case kCurve:
      return Icon("shape-curve");
    case kFreeHand:
      return Icon("pencil");
    default:
      return Icon("add");
  }
}

}  // namespace

EditorSurface* ActiveEditor(DocumentViews& views) {
  PageView* view = views.Active();
  if (!view || !views.Modes().IsChosen(kEditorMode)) return nullptr;
  return dynamic_cast<EditorSurface*>(&view->Interaction());
}

bool CanInsert(const EditRights& rights, int code) {
  const std::optional<InsertKind> kind = InsertKindOf(code);
  if (!kind) return false;
  switch (*kind) {
    case InsertKind::kField:
      return code == insert_code::kFieldSignature ? rights.edit_field || rights.fill_field : rights.edit_field;
    case InsertKind::kAnnotation:
      return rights.comment;
    default:
      return rights.change;
  }
}

void RegisterInsertCommands(const WindowParts& parts, DocumentViews& views) {
  Workspace& workspace = parts.workspace;
  // Fonts first, as the gallery offers them.
  ActionIds gallery{"InsertFontStandard", "InsertFontTrueType", "InsertFontOpenType",
                    "InsertFontType1",    "InsertFontCjk",      kMenuSeparator};
  for (const int code : kGallery) {
    if (code == kBetween) {
      gallery.push_back(kMenuSeparator);
      continue;
    }
    const std::optional<InsertCode> found = FindInsertCode(code);
    if (found) gallery.push_back(found->command);
  }
  for (const InsertCode& code : InsertCodes()) {
    const int tag = code.code;
    // The signing feature writes signature fields: without it they are not offered.
    const bool needs_signing = tag == insert_code::kFieldSignature;
    parts.actions.Add({.id = code.command,
                       .caption = code.caption,
                       .icon = IconOf(tag),
                       .enabled =
                           [&workspace, &views, tag, needs_signing] {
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
                             if (!views.Modes().IsChosen(kEditorMode)) views.Modes().Choose(kEditorMode);
                             // Choosing the pending code again discards what was drawn and arms it afresh.
                             if (EditorSurface* surface = ActiveEditor(views)) surface->StartInsert(tag);
                           }});
  }
  parts.actions.Add({.id = "GalleryObjectsAdd",
                     .caption = Msg("Ajouter"),
                     .hint = Msg("Ajouter un objet à la page"),
                     .icon = Icon("add"),
                     .places = {{kAddGroup}},
                     .menu = gallery,
                     .enabled = [&workspace, &views] { return workspace.documents.Active() && views.Active(); }});
  // Both write the pending object; the first arms the same code again.
  const std::pair<std::string_view, Msg> confirms[] = {
      {"EditorInsertKeep", Msg("Insérer le nouvel objet et conserver le mode d'insertion actif")},
      {"EditorInsert", Msg("Insérer le nouvel objet")}};
  for (const auto& [id, caption] : confirms) {
    const bool keep_armed = id == "EditorInsertKeep";
    parts.actions.Add({.id = id,
                       .caption = caption,
                       .icon = Icon("yes"),
                       .places = {{kInsertGroup, ButtonStyle::kSmall}},
                       .enabled =
                           [&views] {
                             const EditorSurface* surface = ActiveEditor(views);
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
                           const EditorSurface* surface = ActiveEditor(views);
                           return surface && surface->InsertCode() >= 0;
                         },
                     .run =
                         [&views] {
                           if (EditorSurface* surface = ActiveEditor(views)) surface->CancelInsert();
                         }});
}

}  // namespace veldomark::app
