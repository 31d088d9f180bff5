// Bookmarks.
#include <algorithm>
#include <functional>

#include "engine/api/destination_arguments.h"
#include "engine/api/forwarding.h"
#include "engine/api/indirect_ids.h"
#include "engine/document/navigation/outline_item.h"
#include "engine/document/navigation/outline_tree.h"

namespace veldomark {
namespace {

// For reading. Methods that change the tree go through Outlines(state.ChangeDocument()) instead,
// so that the document learns of the change.
OutlineTree& Tree(const FacadeState& state) { return Outlines(state.Document()); }

/// What `read` gives for the item; 0 or nothing for a bad ID.
template <class Read>
auto ReadItem(const FacadeState& state, int id, Read read) {
  TPDFDictionary* item = OutlineIds::Find(state, id);
  using Result = std::invoke_result_t<Read, const OutlineItem&>;
  // std::invoke lets callers pass either a lambda or a pointer to a member such as
  // &OutlineItem::Title. Result{} is 0, null or an empty string, depending on what is read.
  return item ? std::invoke(read, OutlineItem(state.Document(), *item)) : Result{};
}

// Applies `change` to the item and gives 1 or 0. A change without a result of its own counts as
// successful once the item is found.
template <class Change>
int ChangeItem(const FacadeState& state, int id, Change change) {
  TPDFDictionary* dictionary = OutlineIds::Find(state, id);
  // Returning before ChangeDocument means that a bad ID leaves the document unmarked.
  if (!dictionary) return 0;
  OutlineItem item(state.ChangeDocument(), *dictionary);
  return Succeeds(change, item);
}

// For changes that the tree must make itself because they may reach beyond one item. They return
// nothing, so the result says only whether the ID was found.
int ChangeTree(const FacadeState& state, int id, void (OutlineTree::*change)(TPDFDictionary&)) {
  TPDFDictionary* item = OutlineIds::Find(state, id);
  if (item) (Outlines(state.ChangeDocument()).*change)(*item);
  return item != nullptr;
}

// The four navigation methods differ only in the link they pass. The neighbour goes through
// OutlineIds::ToID, so its ID can be used in the other outline methods.
int FollowLink(FacadeState& state, int id, OutlineLink link) {
  const TPDFDictionary* item = OutlineIds::Find(state, id);
  return item ? OutlineIds::ToID(state, Tree(state).Follow(*item, link)) : 0;
}

int Move(const FacadeState& state, int id, int sibling_id, OutlineSide side) {
  TPDFDictionary* item = OutlineIds::Find(state, id);
  TPDFDictionary* sibling = OutlineIds::Find(state, sibling_id);
  // Both items must exist before the document is marked as changed. MoveOutline then has the last
  // word and may still refuse the move.
  return item && sibling && Outlines(state.ChangeDocument()).MoveOutline(*item, *sibling, side);
}

}  // namespace

int TZaltoPDF::OutlineCount() { return Tree(*state_).OutlineCount(); }

int TZaltoPDF::GetOutlineID(int index) { return OutlineIds::ToID(*state_, Tree(*state_).GetOutlineFromIndex(index)); }

int TZaltoPDF::GetFirstOutline() { return OutlineIds::ToID(*state_, Tree(*state_).FirstOutline()); }

int TZaltoPDF::GetFirstChildOutline(int outline_id) {
  return FollowLink(*state_, outline_id, OutlineLink::kFirstChild);
}

int TZaltoPDF::GetNextOutline(int outline_id) { return FollowLink(*state_, outline_id, OutlineLink::kNext); }

int TZaltoPDF::GetPrevOutline(int outline_id) { return FollowLink(*state_, outline_id, OutlineLink::kPrevious); }

int TZaltoPDF::GetParentOutline(int outline_id) { return FollowLink(*state_, outline_id, OutlineLink::kParent); }

int TZaltoPDF::CompareOutlines(int first_outline_id, int second_outline_id) {
  // Two equal IDs are not enough: the item must exist as well, so an unknown ID compared with
  // itself gives 0.
  return first_outline_id == second_outline_id && OutlineIds::Find(*state_, first_outline_id);
}

int TZaltoPDF::GetOutlineObjectNumber(int outline_id) {
  const TPDFDictionary* item = OutlineIds::Find(*state_, outline_id);
  return item ? item->Id().number : 0;
}

int TZaltoPDF::NewOutline(int parent, std::u16string_view title, int dest_page, double dest_position) {
  // If the parent is bad the ID is 0. ChangeItem then looks up that ID, and the 0 is returned to
  // the caller.
  const int id = NewStaticOutline(parent, title);
  const DestView view{.top = state_->ToPointsY(dest_position)};
  // The result is ignored, so the outline is kept and its ID returned whatever becomes of the
  // destination.
  ChangeItem(*state_, id, [&](OutlineItem& item) { item.SetDestAhead(dest_page, view); });
  return id;
}

int TZaltoPDF::NewStaticOutline(int parent, std::u16string_view title) {
  TPDFDictionary* parent_item = OutlineIds::Find(*state_, parent);
  // A parent of 0 means the top level and is passed on as null. Any other ID that is not found is
  // refused, as the null would otherwise put the item at the top level by mistake.
  if (parent != 0 && !parent_item) return 0;
  return OutlineIds::ToID(*state_, &Outlines(state_->ChangeDocument()).NewStaticOutline(parent_item, title));
}

// The ID is looked up anew on each call, so no pointer to the removed item is kept here.
int TZaltoPDF::RemoveOutline(int outline_id) { return ChangeTree(*state_, outline_id, &OutlineTree::RemoveOutline); }

int TZaltoPDF::MoveOutlineAfter(int outline_id, int sibling_id) {
  return Move(*state_, outline_id, sibling_id, OutlineSide::kAfter);
}

int TZaltoPDF::MoveOutlineBefore(int outline_id, int sibling_id) {
  return Move(*state_, outline_id, sibling_id, OutlineSide::kBefore);
}

int TZaltoPDF::OpenOutline(int outline_id) { return ChangeTree(*state_, outline_id, &OutlineTree::OpenOutline); }

int TZaltoPDF::CloseOutline(int outline_id) { return ChangeTree(*state_, outline_id, &OutlineTree::CloseOutline); }

std::u16string TZaltoPDF::OutlineTitle(int outline_id) { return ReadItem(*state_, outline_id, &OutlineItem::Title); }

int TZaltoPDF::SetOutlineTitle(int outline_id, std::u16string_view new_title) {
  return ChangeItem(*state_, outline_id, [&](OutlineItem& item) { item.SetTitle(new_title); });
}

double TZaltoPDF::GetOutlineColor(int outline_id, int color_component) {
  return ReadItem(*state_, outline_id, [&](const OutlineItem& item) { return item.Color(color_component); });
}

int TZaltoPDF::SetOutlineColor(int outline_id, double red, double green, double blue) {
  return ChangeItem(*state_, outline_id, [&](OutlineItem& item) { item.SetColor(red, green, blue); });
}

int TZaltoPDF::GetOutlineStyle(int outline_id) {
  const OutlineStyle style = ReadItem(*state_, outline_id, &OutlineItem::Style);
  // Italic counts 1 and bold 2, so an item with both gives 3. A bad ID gives 0, the same as a
  // plain style.
  return style.italic + 2 * style.bold;
}

int TZaltoPDF::SetOutlineStyle(int outline_id, int set_italic, int set_bold) {
  // The braces fill the style in the order italic, bold. Only 1 switches a style on, and each call
  // sets both.
  return ChangeItem(*state_, outline_id, [&](OutlineItem& item) { item.SetStyle({set_italic == 1, set_bold == 1}); });
}

int TZaltoPDF::GetOutlinePage(int outline_id) {
  const TPDFDictionary* item = OutlineIds::Find(*state_, outline_id);
  // The page is worked out from the item's dictionary by GetTargetPage, not read through
  // OutlineItem. 0 means a bad ID here.
  return item ? GetTargetPage(state_->Document(), *item) : 0;
}

int TZaltoPDF::GetOutlineDest(int outline_id) {
  // For a bad ID ReadItem gives an empty result, which is passed to ObjectToID like that of an
  // item without a destination.
  return state_->ObjectToID(ReadItem(*state_, outline_id, &OutlineItem::Dest));
}

int TZaltoPDF::GetOutlineActionID(int outline_id) {
  return state_->ObjectToID(ReadItem(*state_, outline_id, &OutlineItem::Action));
}

int TZaltoPDF::SetOutlineDestination(int outline_id, int dest_page, double dest_position) {
  // The zoom of 0 goes through the same check and conversion as one given by a caller.
  return SetOutlineDestinationZoom(outline_id, dest_page, dest_position, 0);
}

int TZaltoPDF::SetOutlineDestinationZoom(int outline_id, int dest_page, double dest_position, int zoom) {
  const DestView view = DestView::FromZoom(zoom, 0, state_->ToPointsY(dest_position));
  // The zoom is checked first, so a wrong one gives 0 without touching the item or marking the
  // document. The same holds for SetOutlineDestinationFull.
  return IsZoomOrFit(zoom) &&
         ChangeItem(*state_, outline_id, [&](OutlineItem& item) { return item.SetDest(dest_page, view); });
}

int TZaltoPDF::SetOutlineDestinationFull(int outline_id, int dest_page, int zoom, int dest_type, double left,
                                         double top, double right, double bottom) {
  // All four sides are converted from the caller's units and origin to points here, where the
  // methods above convert only the top.
  const DestView view = ToPoints(*state_, {ToDestType(dest_type), zoom, left, top, right, bottom});
  // This uses IsZoom and not IsZoomOrFit, since the kind of fit comes separately in dest_type.
  return IsZoom(zoom) &&
         ChangeItem(*state_, outline_id, [&](OutlineItem& item) { return item.SetDest(dest_page, view); });
}

int TZaltoPDF::SetOutlineNamedDestination(int outline_id, std::u16string_view dest_name) {
  return ChangeItem(*state_, outline_id, [&](OutlineItem& item) { item.SetNamedDest(EncodeDestName(dest_name)); });
}

int TZaltoPDF::SetOutlineRemoteDestination(int outline_id, std::u16string_view file_name, int open_page, int zoom,
                                           int dest_type, double pnt_left, double pnt_top, double pnt_right,
                                           double pnt_bottom, int new_window) {
  // The coordinates are passed on as given, without the ToPoints that SetOutlineDestinationFull
  // uses for pages of this document.
  const DestView view{ToDestType(dest_type), zoom, pnt_left, pnt_top, pnt_right, pnt_bottom};
  return ChangeItem(*state_, outline_id, [&](OutlineItem& item) {
    // Callers count pages from 1 and the item takes them from 0: 5 becomes 4, while 1, 0 and
    // negative numbers all become 0, the first page.
    item.SetRemoteDestination(file_name, std::max(open_page, 1) - 1, view, new_window == 1);
  });
}

std::u16string TZaltoPDF::GetOutlineJavaScript(int outline_id) {
  // An empty string can mean either a bad ID or that the item gives no script. The web link and
  // file getters below are alike in this.
  return ReadItem(*state_, outline_id, &OutlineItem::JavaScript);
}

int TZaltoPDF::SetOutlineJavaScript(int outline_id, std::u16string_view javascript) {
  return ChangeItem(*state_, outline_id, [&](OutlineItem& item) { item.SetJavaScript(javascript); });
}

std::u16string TZaltoPDF::GetOutlineWebLink(int outline_id) {
  return ReadItem(*state_, outline_id, &OutlineItem::WebLink);
}

int TZaltoPDF::SetOutlineWebLink(int outline_id, std::u16string_view link) {
  return ChangeItem(*state_, outline_id, [&](OutlineItem& item) { item.SetWebLink(link); });
}

std::u16string TZaltoPDF::GetOutlineOpenFile(int outline_id) {
  return ReadItem(*state_, outline_id, &OutlineItem::OpenFile);
}

int TZaltoPDF::SetOutlineOpenFile(int outline_id, std::u16string_view file_name) {
  return ChangeItem(*state_, outline_id, [&](OutlineItem& item) { item.SetOpenFile(file_name); });
}

int TZaltoPDF::CloneOutlineAction(int outline_id) {
  // CloneAction reports nothing, so 1 means only that the item was found.
  return ChangeItem(*state_, outline_id, [](OutlineItem& item) { item.CloneAction(); });
}

}  // namespace veldomark
