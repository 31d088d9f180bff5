// What the inspector, the palette and the editor's commands do to the selected objects as a whole.
#include <algorithm>

#include "app/editing/object_clipboard_ops.h"
#include "app/editing/object_removal.h"
#include "app/editor/editor_surface.h"
#include "app/model/documents/doc_item.h"
#include "app/model/translation.h"
#include "app/model/workspace.h"

namespace veldomark::app {

// Resolves the selected identifiers to places in the page's object list, in the order of the
// selection rather than of the page. Identifiers that the page does not have are skipped, so the
// result can be shorter than the selection. With no page read it is empty, which is why a caller
// that has found positions may use edited_ without testing it.
std::vector<int> EditorSurface::SelectedPositions() const {
  std::vector<int> positions;
  if (!edited_) return positions;
  for (const std::string& id : selection_) {
    if (const std::optional<int> at = edited_->objects.FindById(id)) positions.push_back(*at);
  }
  return positions;
}

// Positions hold only for the reading of the page they were looked up in, so the page is read
// again after the write, whether or not it changed something.
bool EditorSurface::ApplyProperty(const PropertyEdit& edit) {
  TDocItem* document = Document();
  const std::vector<int> positions = SelectedPositions();
  if (!document || positions.empty()) return false;
  PropertyEdit kept = edit;
  // With the blocks' ratio kept, a new width or height, or a new picture, changes the other side too.
  kept.keep_ratio |= rules_.limits.keep_ratio;
  const bool changed = ApplyObjectProperty(workspace_, *document, page_, edited_->objects, positions, kept);
  ReadPage();
  return changed;
}

// Runs any edit that works on selected positions, between ending the typing and reading the page
// again, and hands back the edit's own answer.
bool EditorSurface::EditSelection(const SelectionEdit& edit) {
  TDocItem* document = Document();
  const std::vector<int> positions = SelectedPositions();
  if (!document || positions.empty()) return false;
  StopTyping();
  const bool changed = edit(workspace_, *document, page_, edited_->objects, positions);
  ReadPage();
  return changed;
}

bool EditorSurface::SelectionHasImages() const {
  return std::ranges::any_of(SelectedPositions(), [&](int p) {
    return edited_->objects.Objects()[static_cast<std::size_t>(p)].kind == ObjectKind::kImage;
  });
}

// With asked set, the question is not put again. Otherwise it comes before anything is touched, so
// that any answer but yes leaves the typing, the selection and the page as they were.
bool EditorSurface::DeleteSelection(bool asked) {
  TDocItem* document = Document();
  const std::vector<int> positions = SelectedPositions();
  if (!document || positions.empty()) return false;
  // An image is blanked wherever the document shows it, pasted copies included.
  if (!asked && SelectionHasImages() &&
      workspace_.prompts.Ask(Severity::kConfirmation,
                             Tr("Une image supprimée disparaît de toutes les pages qui l'affichent, y "
                                "compris de ses copies. Désirez-vous continuer ?"),
                             Answers::kYesNo) != Answer::kYes) {
    return false;
  }
  StopTyping();
  const bool changed = DeleteSelectedObjects(workspace_, *document, page_, edited_->objects, positions);
  // When nothing was deleted, the selection stays.
  if (changed) selection_.clear();
  ReadPage();
  return changed;
}

bool EditorSurface::CopySelection() {
  TDocItem* document = Document();
  const std::vector<int> positions = SelectedPositions();
  if (!document || positions.empty() || !rights_.extract) return false;
  return CopySelectedObjects(workspace_, *document, page_, edited_->objects, positions) > 0;
}

// The deletion follows only a copy that took at least one object; without the right to extract,
// CopySelection fails and nothing is removed.
bool EditorSurface::CutSelection() {
  if (!rules_.flags.can_delete || !CopySelection()) return false;
  return DeleteSelection();
}

bool EditorSurface::PasteObjects() {
  TDocItem* document = Document();
  if (!document || !edited_ || workspace_.object_clipboard.IsEmpty()) return false;
  StopTyping();
  const bool changed = PasteClipObjects(workspace_, *document, page_);
  ReadPage();
  return changed;
}

bool EditorSurface::FlattenSelection() {
  TDocItem* document = Document();
  const std::vector<int> positions = SelectedPositions();
  if (!document || positions.empty()) return false;
  const bool changed = FlattenSelectedObjects(workspace_, *document, page_, edited_->objects, positions);
  if (changed) selection_.clear();
  ReadPage();
  return changed;
}

void EditorSurface::Align(Alignment alignment) {
  TDocItem* document = Document();
  const std::vector<int> positions = SelectedPositions();
  const bool on_page = alignment == Alignment::kPageCenterH || alignment == Alignment::kPageCenterV;
  // Alone, an object has nothing to be aligned with but the page.
  if (!document || positions.empty() || (positions.size() < 2 && !on_page)) return;
  const Rect shown = edited_->frame.shown;
  const PageBounds page{shown.x0, shown.y0, shown.x1, shown.y1};
  const std::vector<PageBounds> boxes = AlignBounds(BoundsOf(edited_->objects, positions), alignment, page);
  ApplyArrangement(workspace_, *document, page_, edited_->objects, positions, boxes, false);
  ReadPage();
}

// Steps add up before anything is written: for the same positions each call starts from the boxes
// that the last one left, so three quick steps go through SpaceBounds three times and ApplySpacing
// then writes only the final boxes. Other positions, or boxes already written, start again from
// the objects' real bounds. Equal spacing needs three objects, as two have a single gap between
// them.
void EditorSurface::Space(SpacingAxis axis, SpacingStep step) {
  const std::vector<int> positions = SelectedPositions();
  if (positions.size() < 3 && step == SpacingStep::kEqual) return;
  if (positions.size() < 2) return;
  if (positions != spacing_positions_ || spacing_boxes_.empty()) {
    spacing_positions_ = positions;
    spacing_boxes_ = BoundsOf(edited_->objects, positions);
  }
  spacing_boxes_ = SpaceBounds(spacing_boxes_, axis, step);
  spacing_timer_.start();
}

void EditorSurface::ApplySpacing() {
  TDocItem* document = Document();
  const std::vector<PageBounds> boxes = std::move(spacing_boxes_);
  // A vector moved from has no promised content, and Space takes an empty list to mean that no
  // step is waiting.
  spacing_boxes_.clear();
  if (!document || !edited_ || boxes.size() != spacing_positions_.size()) return;
  ApplyArrangement(workspace_, *document, page_, edited_->objects, spacing_positions_, boxes, false);
  ReadPage();
}

void EditorSurface::EqualizeSizes(SizeMode mode) {
  TDocItem* document = Document();
  const std::vector<int> positions = SelectedPositions();
  if (!document || positions.size() < 2) return;
  const std::vector<PageBounds> boxes = EqualizeBounds(BoundsOf(edited_->objects, positions), mode);
  ApplyArrangement(workspace_, *document, page_, edited_->objects, positions, boxes, true);
  ReadPage();
}

}  // namespace veldomark::app
