/*
 * Deletes or flattens the selected objects of a page as one recorded document edit. Both entry
 * points drop positions outside the list and hand a function to RunRemoval, which tests the
 * rights, opens the edit, reads the list and content trees, runs the function and lists the page
 * again if anything changed. Deletion cuts drawn objects out of the content bytes, while fields
 * and annotations go by engine numbers that are settled before the first one is removed. An object
 * that cannot be changed leaves a refusal, and the rest are still handled.
 */
#include "app/editing/writers/object_removal.h"

#include <algorithm>
#include <functional>
#include <map>
#include <span>

#include "app/editing/content/content_edits.h"
#include "app/editing/content/content_store.h"
#include "app/editing/content/line_nodes.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/model/commands/document_edit.h"
#include "app/model/documents/doc_item.h"
#include "app/model/translation.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/scope_guards.h"

namespace veldomark::app {
namespace {

constexpr int kImageIdOnce = image_tag::kStoredImageId;

// The six white-space characters of PDF syntax: null, tab, line feed, form feed, carriage return
// and space. Delimiters such as brackets do not count.
bool IsPdfWhiteSpace(char c) { return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32; }

/// The byte ranges to cut from a page's content, none cut twice.
class ContentCuts {
 public:
  explicit ContentCuts(const ContentTree& tree) : tree_(tree) {}

  /// Nodes `first` to `last` in tree order, with the blank after them when one also stands before them.
  void Cut(int first, int last) {
    // With blanks on both sides one goes along, so that repeated cuts leave no growing gaps:
    // cutting B from "A B C" takes bytes 2 to 4 and leaves "A C". A blank on one side only is
    // kept, since it may be all that parts the neighbours.
    const std::string& bytes = tree_.Bytes();
    const std::size_t start = tree_.Node(first).bytes.start;
    std::size_t end = tree_.Node(last).bytes.end;
    if (start > 0 && end < bytes.size() && IsPdfWhiteSpace(bytes[start - 1]) && IsPdfWhiteSpace(bytes[end])) ++end;
    // Stored ranges are sorted and never overlap, so testing the nearest one on each side is
    // enough. A cut that overlaps is dropped, not merged: with 10 to 20 stored, 15 to 25 is
    // dropped, while 20 to 30 only touches it and is kept.
    const auto next = ranges_.lower_bound(start);
    if (next != ranges_.end() && next->first < end) return;
    if (next != ranges_.begin() && std::prev(next)->second > start) return;
    ranges_.emplace(start, end);
  }

  /// A text's showing operators: its whole line goes, its positioning stays.
  void CutText(const PageObject& object) {
    // Shows are cut one at a time, so that whatever stands between them remains. The copies go
    // too, or the text would still be seen at its place.
    for (const int show : LineNodesOf(tree_, object.content_node, object.line).shows) Cut(show, show);
    for (const TextCopy& copy : object.copies) {
      for (const int show : LineNodesOf(tree_, copy.content_node, copy.line).shows) Cut(show, show);
    }
  }

  /// A path segment goes alone, unless its path has no other segment: then the whole path goes, painting and all.
  void CutSegment(int node) {
    const ContentNode& segment = tree_.Node(node);
    // Nodes belong to one path when they share the parent and the path index. The bounds test lets
    // the loops below run up to either end of the tree.
    auto same_path = [&](int i) {
      return i >= 0 && i < tree_.NodeCount() && tree_.Node(i).parent == segment.parent &&
             tree_.Node(i).path_index == segment.path_index;
    };
    int first = node, last = node;
    while (same_path(first - 1)) --first;
    while (same_path(last + 1)) ++last;
    // An "m" only sets a starting point, so it is not counted as a segment. A path of one m and
    // one l counts 1 and goes whole; with a second l it counts 2, and only the chosen node is cut.
    int segments = 0;
    for (int i = first; i <= last; ++i) segments += tree_.Node(i).flags.is_path_op && tree_.Node(i).op != "m";
    if (segments <= 1) {
      Cut(first, last);
    } else {
      Cut(node, node);
    }
  }

  bool Empty() const { return ranges_.empty(); }
  ContentEdits Edits() const {
    ContentEdits edits;
    for (const auto& [start, end] : ranges_) edits.Remove(start, end);
    return edits;
  }

 private:
  // Held by reference: the tree must outlive the cuts and keep its bytes unchanged until they are
  // stored.
  const ContentTree& tree_;
  // Start to end, the end excluded, as offsets in the unedited bytes.
  std::map<std::size_t, std::size_t> ranges_;
};

/// The engine's numbers of the selected fields and annotations, settled before any is removed.
struct EngineTargets {
  std::vector<int> annotations;  ///< Descending.
  std::vector<int> widgets;      ///< Radio buttons' own widgets, descending.
  std::vector<int> fields;       ///< Descending.
};

/// `popups` also takes each annotation's pop-up window, which goes with it.
EngineTargets TargetsOf(const PageObjectList& list, std::span<const int> positions, TZaltoPDF* popups = nullptr) {
  EngineTargets t;
  bool any_field = false;
  // Needs a pass of its own, because a field may come later in the selection than a widget
  // annotation that has to be skipped for it.
  for (const int p : positions) any_field |= list.Objects()[static_cast<std::size_t>(p)].kind == ObjectKind::kField;
  for (const int p : positions) {
    const PageObject& object = list.Objects()[static_cast<std::size_t>(p)];
    if (object.kind == ObjectKind::kAnnotation) {
      // A field's widget goes with its field.
      if (any_field && object.annotation_subtype == "Widget") continue;
      t.annotations.push_back(object.index);
      // Without an engine, or when it answers 0 or less, no pop-up is added.
      if (const int popup = popups ? popups->GetAnnotPopup(object.index) : 0; popup > 0) t.annotations.push_back(popup);
    } else if (object.kind == ObjectKind::kField) {
      (object.sub_type == ObjectSubType::kRadioButton ? t.widgets : t.fields).push_back(object.WidgetIndex());
    }
  }
  // Highest number first, each once: 2, 7, 7, 4 becomes 7, 4, 2. A removal can renumber the items
  // after it, so going down keeps the remaining numbers right. A repeat arises, for one, when a
  // pop-up is selected together with its annotation, and would otherwise hit another item the
  // second time.
  for (std::vector<int>* numbers : {&t.annotations, &t.widgets, &t.fields}) {
    std::ranges::sort(*numbers, std::greater<>());
    numbers->erase(std::ranges::unique(*numbers).begin(), numbers->end());
  }
  return t;
}

// Later code indexes the list without testing, and relies on this filter. The order of the
// selection is kept.
std::vector<int> ValidPositions(const PageObjectList& list, std::span<const int> positions) {
  std::vector<int> valid;
  for (const int p : positions) {
    if (p >= 0 && p < std::ssize(list.Objects())) valid.push_back(p);
  }
  return valid;
}

/// What a removal did beyond its page: a blanked image is blank wherever the document shows it.
struct RemovalReach {
  bool every_page = false;
};

using RemovalEdit =
    std::function<bool(TZaltoPDF&, const PageFrame&, ContentTree&, std::span<ContentTree>, QString&, RemovalReach&)>;

/// Runs `edit` on the page in one document edit and records `reason` when it changed anything; the list is then
/// read afresh.
bool RunRemoval(Workspace& workspace, TDocItem& document, int page, PageObjectList& list, const QString& reason,
                const RemovalEdit& edit) {
  if (!document.Allows(Right::kChange)) {
    workspace.prompts.Tell(Severity::kWarning, Tr("Les droits de ce document ne permettent pas de le modifier."));
    return false;
  }
  // Declared outside the inner block, so that it outlives the editor's context: the context ends
  // before pages are marked and the edit is finished.
  DocumentEdit frame(workspace, document);
  if (!frame) return false;
  bool changed = false;
  QString refusal;
  RemovalReach reach;
  {
    const EditorContext context(document, page);
    if (!context) return false;
    // The list is read again against this very tree before the edit runs, so that the objects'
    // node numbers fit the bytes about to be cut.
    ContentTree tree = LoadPageContent(context.Engine(), list.Objects());
    std::vector<ContentTree> forms;
    GetObjectsList(list, context.Engine(), context.Page(), workspace.settings->extraction, tree, false, &forms);
    changed = edit(context.Engine(), context.Page(), tree, forms, refusal, reach);
    if (changed) {
      // The stored edits have shifted the bytes, so the old tree no longer describes the page; its
      // content is parsed again before the objects are listed.
      ContentTree fresh = ContentTree::Load(context.Engine().GetPageContentToString());
      GetObjectsList(list, context.Engine(), context.Page(), workspace.settings->extraction, fresh, true, &forms);
    }
  }
  if (changed) {
    frame.MarkPageChanged(page);
    // The upper bound is 0 unless the edit reached every page, so the loop normally does nothing.
    // Otherwise it runs from 1 to the page count, the edited page included.
    for (int other = 1, n = reach.every_page ? frame.PageCount() : 0; other <= n; ++other) frame.MarkPageChanged(other);
    frame.Finish(reason);
  }
  // Told after the edit is finished, even when other objects did change. Only the last refusal is
  // kept, so several blocked objects give one message.
  if (!refusal.isEmpty()) workspace.prompts.Tell(Severity::kWarning, refusal);
  return changed;
}

}  // namespace

// Works in a fixed order: images are blanked, contents are cut, then annotations, radio buttons'
// widgets and other fields are removed. True when at least one of these steps changed something,
// even if others were refused.
bool DeleteSelectedObjects(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                           std::span<const int> positions) {
  const std::vector<int> targets = ValidPositions(list, positions);
  if (targets.empty()) return false;
  return RunRemoval(workspace, document, page, list, Tr("Suppression d'objets"),
                    [&](TZaltoPDF& engine, const PageFrame& frame, ContentTree& page_tree, std::span<ContentTree> forms,
                        QString& refusal, RemovalReach& reach) {
                      // The cuts of each content that holds a target: the page's, or a form's of its own.
                      std::map<ContentTree*, ContentCuts> all_cuts;
                      // Numbers in the engine's image list of the page, not image identifiers;
                      // those are looked up below.
                      std::vector<int> images;
                      for (const int p : targets) {
                        const PageObject& object = list.Objects()[static_cast<std::size_t>(p)];
                        const bool drawn = object.kind == ObjectKind::kText || object.kind == ObjectKind::kImage ||
                                           object.kind == ObjectKind::kVector;
                        if (!drawn) continue;
                        ContentTree* tree = ContentOf(object, page_tree, forms);
                        // A blocked object is passed over with its reason noted, and the loop goes
                        // on to the next target.
                        if (!object.editable || object.content_node < 0 || !tree || tree->LoadFailed()) {
                          refusal =
                              object.refusal.isEmpty() ? Tr("Cet objet ne peut pas être modifié.") : object.refusal;
                          continue;
                        }
                        // The first target in a content creates its cuts and later ones add to
                        // them. Each content is thus stored once, with all positions referring to
                        // the same unedited bytes.
                        ContentCuts& cuts = all_cuts.try_emplace(tree, *tree).first->second;
                        if (object.kind == ObjectKind::kText) cuts.CutText(object);
                        if (object.kind == ObjectKind::kVector) cuts.CutSegment(object.content_node);
                        if (object.kind == ObjectKind::kImage) {
                          cuts.Cut(object.content_node, object.content_node);
                          images.push_back(object.index);
                        }
                      }
                      bool changed = false;
                      // Must stay ahead of the loop that stores the cuts: once a drawing operator
                      // is gone, the page's image list need not have the same numbers.
                      if (!images.empty()) {
                        // The list is read once, from the content as it still is.
                        const int image_list = engine.GetPageImageList(0);
                        // Releases the list on every way out of this block.
                        const ScopeExit release([&] { engine.ReleaseImageList(image_list); });
                        for (const int image : images) {
                          const int id = engine.GetImageListItemIntProperty(image_list, image, kImageIdOnce);
                          // Without a positive identifier there is nothing to blank, but the cut
                          // below still takes the drawing off the page. A cleared image may be
                          // shown elsewhere, hence the mark for every page.
                          if (id > 0 && engine.ClearImage(id) == 1) changed = reach.every_page = true;
                        }
                      }
                      // One content that cannot be stored does not hold back the others; its
                      // message becomes the refusal.
                      for (const auto& [tree, cuts] : all_cuts) {
                        if (cuts.Empty()) continue;
                        const ContentEditOutcome outcome = StoreContentEdits(engine, frame, *tree, cuts.Edits());
                        changed |= outcome.stored;
                        if (!outcome.stored) refusal = outcome.message;
                      }
                      // Collected before the first deletion, while the list's numbers still match
                      // the engine's and the annotations can still be asked for their pop-ups.
                      const EngineTargets engine_targets = TargetsOf(list, targets, &engine);
                      // The |= evaluates its right side every time, so each deletion runs even
                      // after an earlier one has succeeded; || would skip the rest.
                      for (const int a : engine_targets.annotations) changed |= engine.DeleteAnnotation(a) == 1;
                      // Removing a radio button's widget reports 0 although it went: the count tells.
                      for (const int w : engine_targets.widgets) {
                        // Taken anew for each widget: 8 before and 7 after counts as a change even
                        // when the call returned 0.
                        const int before = engine.AnnotationCount();
                        changed |= engine.DeleteFormField(w) == 1 || engine.AnnotationCount() < before;
                      }
                      for (const int f : engine_targets.fields) changed |= engine.DeleteFormField(f) == 1;
                      return changed;
                    });
}

// Only annotations and fields are flattened. Texts, images and path segments in the selection are
// passed over, so a selection of nothing else changes nothing and records nothing.
bool FlattenSelectedObjects(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                            std::span<const int> positions) {
  const std::vector<int> targets = ValidPositions(list, positions);
  if (targets.empty()) return false;
  return RunRemoval(
      workspace, document, page, list, Tr("Aplanissement d'objets"),
      [&](TZaltoPDF& engine, const PageFrame&, ContentTree&, std::span<ContentTree>, QString&, RemovalReach&) {
        // Called without the engine, so pop-ups of the selected annotations are not added as they
        // are for deletion.
        const EngineTargets t = TargetsOf(list, targets);
        bool changed = false;
        // Annotations first: flattening a field takes its widget out of the page's annotations.
        for (const int a : t.annotations) changed |= engine.FlattenAnnot(a, 0) == 1;
        for (const int w : t.widgets) changed |= engine.FlattenFormField(w) == 1;
        for (const int f : t.fields) changed |= engine.FlattenFormField(f) == 1;
        return changed;
      });
}

}  // namespace veldomark::app
