/*
 * Keeps an ordered list of object pointers that can be read as numbers, searched and edited.
 * Insert, Replace and Assign pass what they store through Storable, and edits that take effect
 * mark the array as changed. An index out of range makes an edit do nothing.
 */
#include <algorithm>

#include "engine/core/objects.h"
#include "engine/core/structure.h"

namespace veldomark {

// The list allocates from the owner's arena, so the array must not outlive its owner.
TPDFArray::TPDFArray(TPDFStructure& owner) : TPDFObject(owner, kKind), items_(&owner.arena_) {}

int TPDFArray::IntAt(int index, int fallback) const {
  const auto* number = At<TPDFNumeric>(index);
  return number ? number->AsInteger() : fallback;
}

// Items that are not numbers become 0 instead of being skipped, so positions still match the
// array's.
std::vector<double> TPDFArray::Numbers() const {
  std::vector<double> numbers(items_.size());
  std::ranges::transform(items_, numbers.begin(), [](TPDFObject* item) { return NumberOf(item).value_or(0); });
  return numbers;
}

// The count is compared first, which keeps the range inside the list. A count of 0 passes, so an
// empty array counts as all numeric; items after the first `count` are ignored.
bool TPDFArray::StartsWithNumbers(int count) const {
  return Count() >= count && std::all_of(items_.begin(), items_.begin() + count,
                                         [](TPDFObject* item) { return NumberOf(item).has_value(); });
}

bool TPDFArray::AllItemsNumeric() const { return StartsWithNumbers(Count()); }

std::optional<Rect> TPDFArray::AsRect() const {
  if (!StartsWithNumbers(4)) return std::nullopt;
  return Rect{NumberAt(0), NumberAt(1), NumberAt(2), NumberAt(3)};
}

std::optional<Matrix> TPDFArray::AsMatrix() const {
  if (!StartsWithNumbers(6)) return std::nullopt;
  return Matrix{NumberAt(0), NumberAt(1), NumberAt(2), NumberAt(3), NumberAt(4), NumberAt(5)};
}

// Finds the object itself or a reference to its number, so object 12 is found where the array
// holds "12 0 R". For a direct object `number` stays empty and equals no reference, which leaves
// identity alone.
int TPDFArray::IndexOf(TPDFObject* object) const {
  if (!object) return -1;
  std::optional<int> number;
  if (const auto* reference = As<TPDFIndRef>(object)) {
    number = reference->ObjNum();
  } else if (object->IsIndirect()) {
    number = object->Id().number;
  }
  const auto found = std::ranges::find_if(items_, [&](TPDFObject* item) {
    const auto* reference = As<TPDFIndRef>(item);
    return item == object || (reference && reference->ObjNum() == number);
  });
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

int TPDFArray::ItemIndexMatch(const TPDFObject* object) const {
  if (!object) return -1;
  const std::string text = object->Output();
  const auto* wanted = As<TPDFIndRef>(object);
  const auto found = std::ranges::find_if(items_, [&](TPDFObject* item) {
    // Must come before the cast below, which then cannot give null.
    if (item->Kind() != object->Kind()) return false;
    return wanted ? As<TPDFIndRef>(item)->Target() == wanted->Target() : item->Output() == text;
  });
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void TPDFArray::Add(TPDFObject* item) { Insert(Count(), item); }
void TPDFArray::AddNumber(double value) { Add(Owner().NewNumeric(value)); }
void TPDFArray::AddName(std::string_view name) { Add(Owner().NewName(name)); }

void TPDFArray::Insert(int index, TPDFObject* item) {
  // An index equal to the count appends. A direct array may not hold itself, as it would nest
  // without end; an indirect one can be referred to.
  if (index < 0 || index > Count() || (item == this && !IsIndirect())) return;
  items_.insert(items_.begin() + index, Storable(item));
  SetChanged(true);
}

void TPDFArray::Replace(int index, TPDFObject* item) {
  if (!HasIndex(index) || (item == this && !IsIndirect())) return;
  items_[index] = Storable(item);
  SetChanged(true);
}

void TPDFArray::Delete(int index) {
  if (!HasIndex(index)) return;
  items_.erase(items_.begin() + index);
  SetChanged(true);
}

int TPDFArray::DeleteIf(const std::function<bool(TPDFObject*)>& dropped) {
  const size_t count = std::erase_if(items_, dropped);
  if (count > 0) SetChanged(true);
  return static_cast<int>(count);
}

// The new index is the item's final position: moving 0 to 2 in A B C D first leaves B C D, then
// gives B C A D.
void TPDFArray::Move(int index, int new_index) {
  if (!HasIndex(index) || !HasIndex(new_index)) return;
  TPDFObject* item = items_[index];
  items_.erase(items_.begin() + index);
  items_.insert(items_.begin() + new_index, item);
  SetChanged(true);
}

void TPDFArray::Clear() { Assign({}); }

void TPDFArray::Assign(std::span<TPDFObject* const> items) {
  // Resizing comes before reading, so `items` must not view this array's own list.
  items_.resize(items.size());
  std::ranges::transform(items, items_.begin(), [this](TPDFObject* item) { return Storable(item); });
  SetChanged(true);
}

}  // namespace veldomark
