// The shape of a document's outline, its tree of bookmarks. What an item says and does is in outline_item.h.
#pragma once

#include <deque>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "engine/document/document_component.h"

namespace veldomark {

class TPDFDictionary;
class TPDFDocument;

enum class OutlineLink { kFirstChild, kNext, kPrevious, kParent };
enum class OutlineSide { kBefore, kAfter };

/// Items are indirect dictionaries. The tree is what First and Next reach from the root; the first edit makes the other
/// links agree with that, since damaged files are common. Count is the number of descendants that show when the item
/// is open, and is negative while it is closed.
class OutlineTree : public DocumentComponent {
 public:
  explicit OutlineTree(TPDFDocument& document) : document_(document) {}

  /// Made when the catalog has none: for edits.
  TPDFDictionary& OutlineRoot();
  /// The root as the file has it; null when there is none. Reading never changes the file.
  TPDFDictionary* FindOutlineRoot() const;

  int OutlineCount() { return static_cast<int>(Rows().size()); }
  /// Counts from 1, each item before its children; null out of range.
  TPDFDictionary* GetOutlineFromIndex(int index);
  TPDFDictionary* FirstOutline();
  /// Null where the link is missing, and for the parent of a top-level item. In a tree whose links would lead the
  /// caller in circles, the links are those of the walk, which the first edit writes.
  TPDFDictionary* Follow(const TPDFDictionary& item, OutlineLink link);

  /// Appends an item that leads nowhere to the children of `parent`, or to the top level when that is null.
  TPDFDictionary& NewStaticOutline(TPDFDictionary* parent, std::u16string_view title);
  /// Takes the item out with its descendants.
  void RemoveOutline(TPDFDictionary& item);
  /// False, changing nothing, when `sibling` is the item, lies below it, or has been removed.
  bool MoveOutline(TPDFDictionary& item, TPDFDictionary& sibling, OutlineSide side);
  void OpenOutline(TPDFDictionary& item) { SetOpen(item, true); }
  void CloseOutline(TPDFDictionary& item) { SetOpen(item, false); }

  void OnEvent(DocumentEvent event) override;

 private:
  enum class Links { kUnchecked, kWalkable, kMisleading, kRepaired };
  struct Row {
    TPDFDictionary* item;
    TPDFDictionary* parent;
    TPDFDictionary* previous;
    int depth;
  };

  /// Where the walk leads from an item.
  struct WalkedLinks {
    TPDFDictionary* first = nullptr;
    TPDFDictionary* next = nullptr;
    TPDFDictionary* previous = nullptr;
    TPDFDictionary* parent = nullptr;
  };

  /// A deque, since removing the first items, one by one, is common.
  const std::deque<Row>& Rows();
  /// Null for an item that the walk does not reach.
  const WalkedLinks* FindWalked(const TPDFDictionary& item);
  /// Makes the links say what the walk found.
  void Repair();
  void ForgetSubtree(const TPDFDictionary& item);
  void SetOpen(TPDFDictionary& item, bool open);

  TPDFDocument& document_;
  std::optional<std::deque<Row>> rows_;
  std::optional<std::unordered_map<const TPDFDictionary*, WalkedLinks>> walked_;  // Made from rows_ when needed.
  Links links_ = Links::kUnchecked;
};

OutlineTree& Outlines(TPDFDocument& document);

}  // namespace veldomark
