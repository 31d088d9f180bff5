// The "Arranger" tab: aligning, centring, spacing and sizing the selected blocks, and keeping their ratio.
#include <array>

#include "app/editing/insert_codes.h"
#include "app/editor/active_editor.h"
#include "app/editor/editor_commands.h"
#include "app/editor/editor_surface.h"
#include "app/editor/tools/barcode_insert_tool.h"
#include "app/editor/tools/insert_tools.h"
#include "app/ui/action_table.h"
#include "app/ui/icon_table.h"
#include "app/viewer/document_views.h"

namespace veldomark::app {
namespace {

constexpr RibbonGroupId kAlignGroup{RibbonTab::kArrange, 10, Msg("Alignement")};
constexpr RibbonGroupId kSpaceGroup{RibbonTab::kArrange, 20, Msg("Espacement")};
constexpr RibbonGroupId kSizeGroup{RibbonTab::kArrange, 30, Msg("Taille des objets")};

// The first name of each row is the one Icon() is given in this file, the second the one it is
// paired with. A new button here that uses a name of its own needs its row in this table.
constexpr IconRow kIcons[] = {
    {"align-edge-left", "align-horizontal-left"},
    {"align-centers-h", "align-horizontal-center"},
    {"align-edge-right", "align-horizontal-right"},
    {"align-edge-top", "align-vertical-top"},
    {"align-centers-v", "align-vertical-center"},
    {"align-edge-bottom", "align-vertical-bottom"},
    {"center-page-h", "distribute-horizontal-page"},
    {"center-page-v", "distribute-vertical-page"},
    {"space-v-equal", "distribute-vertical-equal"},
    {"space-v-wider", "distribute-vertical-gaps"},
    {"space-v-narrower", "distribute-vertical-margin"},
    {"space-h-equal", "distribute-horizontal-equal"},
    {"space-h-wider", "distribute-horizontal-gaps"},
    {"space-h-narrower", "distribute-horizontal-margin"},
    {"size-equal", "transform-scale"},
    {"size-width", "transform-scale-horizontal"},
    {"size-height", "transform-scale-vertical"},
    {"keep-ratio", "object-locked"},
};

// One button of the group. The id names the action in the action table, and the alignment is what
// its run handler passes to Align.
struct AlignRow {
  std::string_view id;
  Msg caption;
  Icon icon;
  Alignment alignment;
};
// The first six rows align the blocks with one another, the last two centre them on the page.
// Registration tells them apart by the alignment value, not by their place in the table.
constexpr std::array kAlignRows{
    AlignRow{"EditorAlignLeft", Msg("Aligner les bords gauches"), Icon("align-edge-left"), Alignment::kLeft},
    AlignRow{"EditorAlignCenterH", Msg("Aligner les centres horizontaux"), Icon("align-centers-h"),
             Alignment::kCenterH},
    AlignRow{"EditorAlignRight", Msg("Aligner les bords droits"), Icon("align-edge-right"), Alignment::kRight},
    AlignRow{"EditorAlignTop", Msg("Aligner les bords hauts"), Icon("align-edge-top"), Alignment::kTop},
    AlignRow{"EditorAlignCenterV", Msg("Aligner les centres verticaux"), Icon("align-centers-v"), Alignment::kCenterV},
    AlignRow{"EditorAlignBottom", Msg("Aligner les bords bas"), Icon("align-edge-bottom"), Alignment::kBottom},
    AlignRow{"EditorAlignCenterHP", Msg("Centrer horizontalement sur la page"), Icon("center-page-h"),
             Alignment::kPageCenterH},
    AlignRow{"EditorAlignCenterVP", Msg("Centrer verticalement sur la page"), Icon("center-page-v"),
             Alignment::kPageCenterV},
};

// Axis and step together select the operation, so a single run handler serves all the rows.
struct SpaceRow {
  std::string_view id;
  Msg caption;
  Icon icon;
  SpacingAxis axis;
  SpacingStep step;
};
// Three steps for each of the two axes, the vertical ones first; the buttons are added in this
// order.
constexpr std::array kSpaceRows{
    SpaceRow{"EditorSpaceVEqual", Msg("Egaliser l'espacement vertical"), Icon("space-v-equal"), SpacingAxis::kVertical,
             SpacingStep::kEqual},
    SpaceRow{"EditorSpaceVInc", Msg("Augmenter l'espacement vertical"), Icon("space-v-wider"), SpacingAxis::kVertical,
             SpacingStep::kWider},
    SpaceRow{"EditorSpaceVDec", Msg("Réduire l'espacement vertical"), Icon("space-v-narrower"), SpacingAxis::kVertical,
             SpacingStep::kNarrower},
    SpaceRow{"EditorSpaceHEqual", Msg("Egaliser l'espacement horizontal"), Icon("space-h-equal"),
             SpacingAxis::kHorizontal, SpacingStep::kEqual},
    SpaceRow{"EditorSpaceHInc", Msg("Augmenter l'espacement horizontal"), Icon("space-h-wider"),
             SpacingAxis::kHorizontal, SpacingStep::kWider},
    SpaceRow{"EditorSpaceHDec", Msg("Réduire l'espacement horizontal"), Icon("space-h-narrower"),
             SpacingAxis::kHorizontal, SpacingStep::kNarrower},
};

// The mode says which dimensions are made equal: both, the width alone or the height alone.
struct SizeRow {
  std::string_view id;
  Msg caption;
  Icon icon;
  SizeMode mode;
};
constexpr std::array kSizeRows{
    SizeRow{"EditorSizeEqual", Msg("Egaliser les tailles"), Icon("size-equal"), SizeMode::kBoth},
    SizeRow{"EditorSizeWidth", Msg("Egaliser les largeurs"), Icon("size-width"), SizeMode::kWidth},
    SizeRow{"EditorSizeHeight", Msg("Egaliser les hauteurs"), Icon("size-height"), SizeMode::kHeight},
};

/// The editor when at least `count` blocks are selected and none of them may not move.
EditorSurface* Movable(DocumentViews& views, std::size_t count) {
  // Serves as the test for the enabled state and as the way to the editor. The run handlers use
  // the result without checking it, so they count on being called only while the action is
  // enabled.
  EditorSurface* editor = ActiveEditor(views);
  if (!editor || editor->Selection().size() < count || editor->Rules().limits.no_move) return nullptr;
  return editor;
}

/// Whether the new object is drawn to a ratio that may be kept: a circle keeps its own, a free-hand stroke has none,
/// and of the barcodes only those made of bars may be stretched.
bool RatioApplies(const EditorSurface& editor) {
  const int code = editor.InsertCode();
  const std::optional<InsertKind> kind = InsertKindOf(code);
  // While a barcode tool is active it alone decides. The comparison depends on the order of the
  // Symbology enumerators: those up to and including kInterleaved2of5 count as made of bars, so a
  // value inserted among them changes which barcodes may be stretched.
  if (const auto* barcode = dynamic_cast<const BarcodeInsertTool*>(editor.Insertion()))
    return barcode->Settings().symbology <= Symbology::kInterleaved2of5;
  // A code that belongs to no InsertKind has no ratio to keep. An ellipse passes this test, a
  // circle does not.
  return kind && code != insert_code::kCircle && code != insert_code::kFreeHand;
}

}  // namespace

// Adds the icons first, then turns each table row into an action. The handlers keep a reference to
// the views and look the editor up at every call, so `views` must outlive the action table's use
// of them.
void RegisterArrangeCommands(const WindowParts& parts, DocumentViews& views) {
  AddIcons(kIcons);
  ActionTable& actions = parts.actions;
  for (const AlignRow& row : kAlignRows) {
    // EditorAlignCenterHP, for example, gets a large button and works from one selected block,
    // while EditorAlignLeft gets a small one and needs two.
    const bool on_page = row.alignment == Alignment::kPageCenterH || row.alignment == Alignment::kPageCenterV;
    // Alone, a block has nothing to be aligned with but the page.
    const std::size_t needed = on_page ? 1 : 2;
    actions.Add(
        {.id = row.id,
         .caption = row.caption,
         .icon = row.icon,
         .places = {{kAlignGroup, on_page ? ButtonStyle::kLarge : ButtonStyle::kSmall}},
         .enabled = [&views, needed] { return Movable(views, needed) != nullptr; },
         .run = [&views, needed, alignment = row.alignment] { Movable(views, needed)->Commands().Align(alignment); }});
  }
  // Two blocks have a single gap between them and nothing to compare it with, so all the spacing
  // commands ask for three.
  for (const SpaceRow& row : kSpaceRows) {
    actions.Add(
        {.id = row.id,
         .caption = row.caption,
         .icon = row.icon,
         .places = {{kSpaceGroup, ButtonStyle::kSmall}},
         .enabled = [&views] { return Movable(views, 3) != nullptr; },
         .run = [&views, axis = row.axis, step = row.step] { Movable(views, 3)->Commands().Space(axis, step); }});
  }
  // Differs from Movable in the limits it reads: a selection that may not move can still be sized
  // here. The lambda is copied into every handler below, which works after this function returns
  // because it holds nothing but the reference to the views.
  const auto resizable = [&views]() -> EditorSurface* {
    EditorSurface* editor = ActiveEditor(views);
    if (!editor || editor->Selection().size() < 2) return nullptr;
    const BlockRestrictions& limits = editor->Rules().limits;
    // Making widths or heights equal changes the proportions of a block, so a ratio that must be
    // kept rules it out as much as a ban on resizing.
    return limits.no_resize || limits.keep_ratio ? nullptr : editor;
  };
  for (const SizeRow& row : kSizeRows) {
    actions.Add({.id = row.id,
                 .caption = row.caption,
                 .icon = row.icon,
                 .places = {{kSizeGroup, ButtonStyle::kSmall}},
                 .enabled = [resizable] { return resizable() != nullptr; },
                 .run = [resizable, mode = row.mode] { resizable()->Commands().EqualizeSizes(mode); }});
  }
  // One switch for two situations: the object being inserted and the blocks already selected. Its
  // state is kept by the editor's Selected(), not by the action, so the button shows whatever the
  // active editor holds.
  actions.Add({.id = "EditorSizeRatio",
               .caption = Msg("Ratio H / L"),
               .hint = Msg("Conserver le ratio hauteur / largeur"),
               .icon = Icon("keep-ratio"),
               .places = {{kSizeGroup}},
               .enabled =
                   [&views] {
                     const EditorSurface* editor = ActiveEditor(views);
                     if (!editor) return false;
                     // A code of zero or more means that an insertion is armed, and then the new
                     // object's kind decides. A negative code leaves the decision to the rules of
                     // the selection.
                     return editor->InsertCode() >= 0 ? RatioApplies(*editor) : editor->Rules().flags.can_resize;
                   },
               .checked =
                   [&views] {
                     const EditorSurface* editor = ActiveEditor(views);
                     return editor && editor->Selected().KeepRatio();
                   },
               .run =
                   [&views] {
                     EditorSurface* editor = ActiveEditor(views);
                     // Reads the present state and stores its opposite, the same state that the
                     // checked handler shows.
                     editor->Selected().SetKeepRatio(!editor->Selected().KeepRatio());
                   }});
}

}  // namespace veldomark::app
