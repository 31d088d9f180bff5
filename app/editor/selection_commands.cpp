/*
 * Carries out the inspector's edits and the commands on the selected blocks of the page that the
 * editor surface holds. Most commands take the document and the selected positions from the
 * surface, hand them to a writer, then have the surface read the page again, since positions and
 * objects belong to one reading of it. Commands that must see what is being typed call StopTyping
 * before they look up positions. Moves and turns of a whole line go through its blocks instead, as
 * a drag does, and spacing steps are gathered until a timer writes them at once.
 */
#include "app/editor/selection_commands.h"

#include <algorithm>

#include "app/editing/clipboard/object_clipboard_ops.h"
#include "app/editing/writers/line_retype.h"
#include "app/editing/writers/object_removal.h"
#include "app/editor/block_writes.h"
#include "app/editor/editor_surface.h"
#include "app/editor/line_blocks.h"
#include "app/editor/line_writes.h"
#include "app/model/commands/document_edit.h"
#include "app/model/documents/doc_item.h"
#include "app/model/translation.h"
#include "app/model/workspace.h"
#include "app/ui/diagram/box_block.h"

namespace veldomark::app {

SelectionCommands::SelectionCommands(EditorSurface& surface) : surface_(surface) {
  spacing_timer_.setSingleShot(true);
  spacing_timer_.setInterval(kSpacingPauseMs);
  // The timer is a member, so this connection ends with the object that the lambda points to.
  QObject::connect(&spacing_timer_, &QTimer::timeout, [this] { ApplySpacing(); });
}

// Forgets spacing steps that are not yet written. The empty boxes also make the next Space start
// from the page, even if the positions are the same.
void SelectionCommands::Drop() {
  spacing_timer_.stop();
  spacing_boxes_.clear();
}

// Tries the narrowest target first: selected characters, then a line selected whole, then the
// objects one by one. A result from the characters ends the search even when it is false, so a
// refused edit of a few letters does not spread to their whole objects.
bool SelectionCommands::ApplyProperty(const PropertyEdit& edit) {
  TDocItem* document = surface_.Document();
  const std::vector<int> positions = surface_.Selected().Positions();
  if (!document || positions.empty()) return false;
  if (const std::optional<bool> changed = ApplyToSelectedCharacters(edit)) return *changed;
  if (SelectedLine(*surface_.Edited(), surface_.Selected().Ids())) {
    if (edit.row == InspectorRow::kContent) return ApplyLineContent(*document, edit.value.content);
    // A range test on the enum: the rows from kPositionX to kAngle must stay together in
    // InspectorRow, with nothing between them that a line cannot take as a shape.
    if (edit.row >= InspectorRow::kPositionX && edit.row <= InspectorRow::kAngle) return ShapeLine(edit);
  }
  PropertyEdit kept = edit;
  // With the blocks' ratio kept, a new width or height, or a new picture, changes the other side too.
  kept.keep_ratio |= surface_.Rules().limits.keep_ratio;
  QStringList notices;
  const bool changed = ApplyObjectProperty(surface_.Work(), *document, surface_.Page(), surface_.Edited()->objects,
                                           positions, kept, &notices);
  surface_.ReadPage();
  surface_.Told(notices.join('\n'));
  return changed;
}

// Gives nothing when the edit is not one for characters or none are selected, and the caller goes
// on to the line or the objects. False means that the edit was meant for characters but changed
// nothing.
std::optional<bool> SelectionCommands::ApplyToSelectedCharacters(const PropertyEdit& edit) {
  TDocItem* document = surface_.Document();
  if (!document || !surface_.Edited() || !IsCharacterEdit(edit)) return std::nullopt;
  const std::optional<std::vector<LineText::Selected>> selected = surface_.SelectedCharacters();
  if (!selected) return std::nullopt;
  // Only the blanks between two texts, which their places make and no glyph draws: nothing takes a style.
  if (selected->empty() || !surface_.Rules().flags.can_edit_text) return false;
  DocumentEdit frame(surface_.Work(), *document);
  if (!frame) return false;
  const ContentEditOutcome outcome = WriteLineRestyle(frame, *document, *surface_.Edited(), surface_.Page(), *selected,
                                                      edit, surface_.TakeReadContent());
  // Leaves without Finish, and without reading the page again, as nothing was stored. The message
  // may be empty here, and then no refusal is shown.
  if (!outcome.stored) {
    if (!outcome.message.isEmpty()) surface_.Refused(outcome.message);
    return false;
  }
  frame.Finish(PropertyReason(edit.row));
  surface_.ReadPage();
  surface_.Told(outcome.message);
  return true;
}

// Retypes a whole line from the inspector's text. The caller's check of the line does not hold
// after StopTyping, which can change the page, so the line is looked up again and may be gone. An
// edit that gives no pieces to retype ends before a document edit is opened.
bool SelectionCommands::ApplyLineContent(TDocItem& document, const QString& content) {
  // What was typed reaches the page first; the line is the one that the page then has.
  surface_.StopTyping();
  const std::optional<LineText> line = SelectedLine(*surface_.Edited(), surface_.Selected().Ids());
  if (!line) return false;
  const std::optional<int> first = surface_.Edited()->objects.FindById(surface_.Selected().Ids().front());
  const std::vector<LineText::Retyped> retyped = line->Edit(content, content.size(), first.value_or(-1));
  if (retyped.empty() || !surface_.Rules().flags.can_edit_text) return false;
  DocumentEdit frame(surface_.Work(), document);
  if (!frame) return false;
  const ContentEditOutcome outcome =
      WriteLineEdit(frame, document, *surface_.Edited(), surface_.Page(), retyped, surface_.TakeReadContent());
  if (!outcome.stored) {
    surface_.Refused(outcome.message);
    return false;
  }
  frame.Finish(PropertyReason(InspectorRow::kContent));
  surface_.ReadPage();
  surface_.Told(outcome.message);
  return true;
}

// Changes the blocks in the scene first and then has WriteBlocks bring the page to match them. The
// first selected object is the one that the entered value is measured on; the other blocks follow
// it. Without a box block for that object nothing is done.
bool SelectionCommands::ShapeLine(const PropertyEdit& edit) {
  const EditedPage& edited = *surface_.Edited();
  const std::string& first_id = surface_.Selected().Ids().front();
  const std::optional<int> first = edited.objects.FindById(first_id);
  const auto block = surface_.Selected().Blocks().find(first_id);
  auto* pressed = block != surface_.Selected().Blocks().end() ? dynamic_cast<BoxBlock*>(block->second) : nullptr;
  if (!first || !pressed) return false;
  const PageObject& object = edited.objects.Objects()[static_cast<std::size_t>(*first)];
  // As a drag of the line's blocks, or of a handle of the first, ends.
  if (edit.row == InspectorRow::kPositionX || edit.row == InspectorRow::kPositionY) {
    const Point shift = PositionShift(edited.frame, object, edit);
    const QTransform to_scene = surface_.PageToScene();
    // Mapping the origin too and subtracting it leaves the scale and the flip but not the offset.
    // If the scene is twice the page's size with y flipped from 800, a shift of (3, 5) maps to (6,
    // 790), the origin to (0, 800), and the delta is (6, -10).
    const QPointF delta = to_scene.map(QPointF(shift.x, shift.y)) - to_scene.map(QPointF(0, 0));
    if (delta.isNull()) return false;
    for (const auto& [id, item] : surface_.Selected().Blocks()) item->Translate(delta);
    WriteBlocks(surface_, BlockEdit::kMove);
    return true;
  }
  const ShapeChange change = ShapeChangeOf(edited.frame, object, edit);
  std::map<std::string, BoxFrame> frames;
  std::map<std::string, BoxBlock*> boxes;
  for (const auto& [id, item] : surface_.Selected().Blocks()) {
    auto* box = dynamic_cast<BoxBlock*>(item);
    if (!box) continue;
    frames.emplace(id, box->Frame());
    boxes.emplace(id, box);
  }
  LineBlocks line;
  // Has to come before SetFrame below, so that the line starts from the frames of its blocks as
  // they were before the change.
  line.Begin(std::move(frames));
  BoxFrame frame = pressed->Frame();
  const bool turn = edit.row == InspectorRow::kAngle;
  if (turn) {
    // The scene's y runs down the page: a turn anticlockwise on the page is one the other way there.
    frame.angle -= change.turn;
  } else {
    frame.rect.setSize({frame.rect.width() * change.width_factor, frame.rect.height() * change.height_factor});
  }
  // An entered value equal to the present one gives the same frame, so nothing is written.
  if (frame == pressed->Frame()) return false;
  pressed->SetFrame(frame);
  line.Follow(first_id, *pressed, boxes, turn ? kRotationHandle : 0);
  WriteBlocks(surface_, turn ? BlockEdit::kTurn : BlockEdit::kResize);
  return true;
}

// Runs any edit that fits the signature between the two steps it needs, ending the typing and
// reading the page again. The page is read even if the edit reports no change.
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

// The right to delete is tested before copying, so a cut that is not allowed leaves the clipboard
// alone. If the deletion then fails or is declined, the copy is not undone, and false is returned.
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
  // Reading the page can leave the surface without one, so it is tested again before the selection
  // is built.
  if (!changed || !surface_.Edited()) return changed;
  // The pasted objects are selected, a path as a whole: a copy laid over its source shows its frame, and moves at once.
  BlockSelection& selection = surface_.Selected();
  selection.ClearSelection();
  const std::vector<PageObject>& objects = surface_.Edited()->objects.Objects();
  // The pasted objects are found in the page just read, through its listing. Without a listing
  // none are selected, though the paste still counts as a change.
  const std::vector<int> made = surface_.Edited()->facts.Listing()
                                    ? pasted.Made(objects, *surface_.Edited()->facts.Listing())
                                    : std::vector<int>();
  for (const int i : made) {
    // Selecting one piece of a path whole can bring in its other pieces. Those already have a
    // block when their turn comes, and a second toggle could undo the selection.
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
  // A line selected whole is one object: it goes as one piece.
  const bool one_line = SelectedLine(*surface_.Edited(), surface_.Selected().Ids()).has_value();
  // Alone, an object has nothing to be aligned with but the page.
  if (!document || positions.empty() || ((positions.size() < 2 || one_line) && !on_page)) return;
  const Rect shown = surface_.Edited()->frame.shown;
  const PageBounds page{shown.x0, shown.y0, shown.x1, shown.y1};
  std::vector<PageBounds> boxes = BoundsOf(surface_.Edited()->objects, positions);
  // The line is placed by the box around all its pieces, and each piece moves by the same amount,
  // which keeps the gaps. Pieces from 0 to 10 and 12 to 30 make a box from 0 to 30; centred on a
  // page 100 wide it starts at 35, so they go to 35 to 45 and 47 to 65.
  if (one_line) {
    PageBounds whole = boxes.front();
    for (const PageBounds& box : boxes) {
      whole = {std::min(whole.left, box.left), std::min(whole.bottom, box.bottom), std::max(whole.right, box.right),
               std::max(whole.top, box.top)};
    }
    const PageBounds placed = AlignBounds(std::vector{whole}, alignment, page).front();
    const double dx = placed.left - whole.left, dy = placed.bottom - whole.bottom;
    for (PageBounds& box : boxes) box = {box.left + dx, box.bottom + dy, box.right + dx, box.top + dy};
  } else {
    boxes = AlignBounds(boxes, alignment, page);
  }
  ApplyArrangement(surface_.Work(), *document, surface_.Page(), surface_.Edited()->objects, positions, boxes, false);
  surface_.ReadPage();
}

// Works out one step without writing it. Each step starts from the boxes of the last one and
// restarts the timer, so three quick steps add up and reach the page as one change. Another
// selection starts from its bounds on the page. Equal spacing needs three objects, as two have
// only one gap.
void SelectionCommands::Space(SpacingAxis axis, SpacingStep step) {
  const std::vector<int> positions = surface_.Selected().Positions();
  if (positions.size() < 3 && step == SpacingStep::kEqual) return;
  // A line selected whole is one object, which has nothing to be spaced from.
  if (positions.size() < 2 || SelectedLine(*surface_.Edited(), surface_.Selected().Ids())) return;
  if (positions != spacing_positions_ || spacing_boxes_.empty()) {
    spacing_positions_ = positions;
    spacing_boxes_ = BoundsOf(surface_.Edited()->objects, positions);
  }
  spacing_boxes_ = SpaceBounds(spacing_boxes_, axis, step);
  spacing_timer_.start();
}

void SelectionCommands::ApplySpacing() {
  TDocItem* document = surface_.Document();
  // Emptied before anything can return, so that the next Space reads the bounds from the page
  // again. The write uses the positions kept with the boxes, not the present selection, and the
  // sizes are compared because the two go in pairs.
  const std::vector<PageBounds> boxes = std::move(spacing_boxes_);
  spacing_boxes_.clear();
  if (!document || !surface_.Edited() || boxes.size() != spacing_positions_.size()) return;
  ApplyArrangement(surface_.Work(), *document, surface_.Page(), surface_.Edited()->objects, spacing_positions_, boxes,
                   false);
  surface_.ReadPage();
}

// The last argument of ApplyArrangement is true only here: this command gives the objects new
// sizes, while the alignments and the spacing pass false. A line selected whole counts as one
// object and has nothing to be equalled with.
void SelectionCommands::EqualizeSizes(SizeMode mode) {
  TDocItem* document = surface_.Document();
  const std::vector<int> positions = surface_.Selected().Positions();
  if (!document || positions.size() < 2 || SelectedLine(*surface_.Edited(), surface_.Selected().Ids())) return;
  const std::vector<PageBounds> boxes = EqualizeBounds(BoundsOf(surface_.Edited()->objects, positions), mode);
  ApplyArrangement(surface_.Work(), *document, surface_.Page(), surface_.Edited()->objects, positions, boxes, true);
  surface_.ReadPage();
}

}  // namespace veldomark::app
