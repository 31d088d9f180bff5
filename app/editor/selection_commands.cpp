#include "app/editor/selection_commands.h"

#include <algorithm>

#include "app/editing/clipboard/object_clipboard_ops.h"
#include "app/editing/writers/object_removal.h"
#include "app/editor/editor_surface.h"
#include "app/model/documents/doc_item.h"
#include "app/model/translation.h"
#include "app/model/workspace.h"

namespace veldomark::app {

SelectionCommands::SelectionCommands(EditorSurface& surface) : surface_(surface) {
  spacing_timer_.setSingleShot(true);
  spacing_timer_.setInterval(kSpacingPauseMs);
  QObject::connect(&spacing_timer_, &QTimer::timeout, [this] { ApplySpacing(); });
}

void SelectionCommands::Drop() {
  spacing_timer_.stop();
  spacing_boxes_.clear();
}

bool SelectionCommands::ApplyProperty(const PropertyEdit& edit) {
  TDocItem* document = surface_.Document();
  const std::vector<int> positions = surface_.Selected().Positions();
  if (!document || positions.empty()) return false;
  PropertyEdit kept = edit;
  // With the blocks' ratio kept, a new width or height, or a new picture, changes the other side too.
  kept.keep_ratio |= surface_.Rules().limits.keep_ratio;
  const bool changed =
      ApplyObjectProperty(surface_.Work(), *document, surface_.Page(), surface_.Edited()->objects, positions, kept);
  surface_.ReadPage();
  return changed;
}

bool SelectionCommands::EditSelection(const SelectionEdit& edit) {
  // What was typed reaches the page first; the positions are those of the page it leaves.
  surface_.StopTyping();
  TDocItem* document = surface_.Document();
  const std::vector<int> positions = surface_.Selected().Positions();
  if (!document || positions.empty()) return false;
  const bool changed = edit(surface_.Work(), *document, surface_.Page(), surface_.Edited()->objects, positions);
  surface_.ReadPage();
  return changed;
}

bool SelectionCommands::SelectionHasImages() const {
  return std::ranges::any_of(surface_.Selected().Positions(), [&](int p) {
    return surface_.Edited()->objects.Objects()[static_cast<std::size_t>(p)].kind == ObjectKind::kImage;
  });
}

bool SelectionCommands::DeleteSelection(bool asked) {
  surface_.StopTyping();
  TDocItem* document = surface_.Document();
  const std::vector<int> positions = surface_.Selected().Positions();
  if (!document || positions.empty()) return false;
  // An image is blanked wherever the document shows it, pasted copies included.
  if (!asked && SelectionHasImages() &&
      surface_.Work().prompts.Ask(Severity::kConfirmation,
                                  Tr("Une image supprimée disparaît de toutes les pages qui l'affichent, y "
                                     "compris de ses copies. Désirez-vous continuer ?"),
                                  Answers::kYesNo) != Answer::kYes) {
    return false;
  }
  const bool changed =
      DeleteSelectedObjects(surface_.Work(), *document, surface_.Page(), surface_.Edited()->objects, positions);
  if (changed) surface_.Selected().Deleted();
  surface_.ReadPage();
  return changed;
}

bool SelectionCommands::CopySelection() {
  TDocItem* document = surface_.Document();
  const std::vector<int> positions = surface_.Selected().Positions();
  if (!document || positions.empty() || !surface_.Rights().extract) return false;
  return CopySelectedObjects(surface_.Work(), *document, surface_.Page(), surface_.Edited()->objects, positions) > 0;
}

bool SelectionCommands::CutSelection() {
  if (!surface_.Rules().flags.can_delete || !CopySelection()) return false;
  return DeleteSelection();
}

bool SelectionCommands::PasteObjects() {
  TDocItem* document = surface_.Document();
  if (!document || !surface_.Edited() || surface_.Work().object_clipboard.IsEmpty()) return false;
  surface_.StopTyping();
  PastedPart pasted;
  const bool changed = PasteClipObjects(surface_.Work(), *document, surface_.Page(), &pasted);
  surface_.ReadPage();
  if (!changed || !surface_.Edited()) return changed;
  // The pasted objects are selected, a path as a whole: a copy laid over its source shows its frame, and moves at once.
  BlockSelection& selection = surface_.Selected();
  selection.ClearSelection();
  const std::vector<PageObject>& objects = surface_.Edited()->objects.Objects();
  const std::vector<int> made = surface_.Edited()->facts.Listing()
                                    ? pasted.Made(objects, *surface_.Edited()->facts.Listing())
                                    : std::vector<int>();
  for (const int i : made) {
    if (!selection.Blocks().contains(objects[static_cast<std::size_t>(i)].id))
      selection.ToggleObjectSelection(i, true, /*whole_path=*/true);
  }
  return changed;
}

bool SelectionCommands::FlattenSelection() {
  TDocItem* document = surface_.Document();
  const std::vector<int> positions = surface_.Selected().Positions();
  if (!document || positions.empty()) return false;
  const bool changed =
      FlattenSelectedObjects(surface_.Work(), *document, surface_.Page(), surface_.Edited()->objects, positions);
  if (changed) surface_.Selected().Deleted();
  surface_.ReadPage();
  return changed;
}

void SelectionCommands::Align(Alignment alignment) {
  TDocItem* document = surface_.Document();
  const std::vector<int> positions = surface_.Selected().Positions();
  const bool on_page = alignment == Alignment::kPageCenterH || alignment == Alignment::kPageCenterV;
  // Alone, an object has nothing to be aligned with but the page.
  if (!document || positions.empty() || (positions.size() < 2 && !on_page)) return;
  const Rect shown = surface_.Edited()->frame.shown;
  const PageBounds page{shown.x0, shown.y0, shown.x1, shown.y1};
  const std::vector<PageBounds> boxes = AlignBounds(BoundsOf(surface_.Edited()->objects, positions), alignment, page);
  ApplyArrangement(surface_.Work(), *document, surface_.Page(), surface_.Edited()->objects, positions, boxes, false);
  surface_.ReadPage();
}

void SelectionCommands::Space(SpacingAxis axis, SpacingStep step) {
  const std::vector<int> positions = surface_.Selected().Positions();
  if (positions.size() < 3 && step == SpacingStep::kEqual) return;
  if (positions.size() < 2) return;
  if (positions != spacing_positions_ || spacing_boxes_.empty()) {
    spacing_positions_ = positions;
    spacing_boxes_ = BoundsOf(surface_.Edited()->objects, positions);
  }
  spacing_boxes_ = SpaceBounds(spacing_boxes_, axis, step);
  spacing_timer_.start();
}

void SelectionCommands::ApplySpacing() {
  TDocItem* document = surface_.Document();
  const std::vector<PageBounds> boxes = std::move(spacing_boxes_);
  spacing_boxes_.clear();
  if (!document || !surface_.Edited() || boxes.size() != spacing_positions_.size()) return;
  ApplyArrangement(surface_.Work(), *document, surface_.Page(), surface_.Edited()->objects, spacing_positions_, boxes,
                   false);
  surface_.ReadPage();
}

void SelectionCommands::EqualizeSizes(SizeMode mode) {
  TDocItem* document = surface_.Document();
  const std::vector<int> positions = surface_.Selected().Positions();
  if (!document || positions.size() < 2) return;
  const std::vector<PageBounds> boxes = EqualizeBounds(BoundsOf(surface_.Edited()->objects, positions), mode);
  ApplyArrangement(surface_.Work(), *document, surface_.Page(), surface_.Edited()->objects, positions, boxes, true);
  surface_.ReadPage();
}

}  // namespace veldomark::app
