#include "engine/core/objects.h"
#include "engine/core/structure.h"

namespace veldomark {
namespace {

/// Up to this many entries a scan is faster than a hash table.
constexpr int kLargestScanned = 32;

}  // namespace

TPDFDictionary::TPDFDictionary(TPDFStructure& owner) : TPDFObject(owner, kKind), entries_(&owner.arena_) {}

int TPDFDictionary::FindIndexByKeyName(std::string_view key) const {
  if (index_) {
    const auto found = index_->find(key);
    return found == index_->end() ? -1 : found->second;
  }
  for (int i = 0; i < Count(); ++i) {
    const std::string_view candidate = entries_[i].key;
    if (candidate.size() == key.size() && (key.empty() || candidate[0] == key[0]) && candidate == key) return i;
  }
  return -1;
}

TPDFObject* TPDFDictionary::FindRaw(std::string_view key) const {
  const int index = FindIndexByKeyName(key);
  return index < 0 ? nullptr : entries_[index].value;
}

TPDFObject* TPDFDictionary::FindPath(std::initializer_list<std::string_view> keys) const {
  const TPDFDictionary* dictionary = this;
  TPDFObject* value = nullptr;
  for (const std::string_view key : keys) {
    if (!dictionary) return nullptr;
    value = dictionary->Find(key);
    dictionary = DictionaryOf(value);
  }
  return value;
}

bool TPDFDictionary::BoolValue(std::string_view key, bool fallback) const {
  const auto* boolean = Find<TPDFBoolean>(key);
  return boolean ? boolean->AsBoolean() : fallback;
}

int TPDFDictionary::IntValue(std::string_view key, int fallback) const {
  const auto* number = Find<TPDFNumeric>(key);
  return number ? number->AsInteger() : fallback;
}

std::string TPDFDictionary::StringValue(std::string_view key) const {
  TPDFObject* value = Find(key);
  if (const auto* string = As<TPDFString>(value)) return std::string(string->AsString());
  if (const auto* array = As<TPDFArray>(value)) return array->Output();
  return std::string(NameOf(value));
}

std::vector<double> TPDFDictionary::NumbersValue(std::string_view key) const {
  const auto* array = Find<TPDFArray>(key);
  return array ? array->Numbers() : std::vector<double>();
}

std::optional<Rect> TPDFDictionary::RectValue(std::string_view key) const {
  const auto* array = Find<TPDFArray>(key);
  const auto rect = array ? array->AsRect() : std::nullopt;
  return rect ? std::optional(rect->Normalized()) : std::nullopt;
}

Matrix TPDFDictionary::MatrixValue(std::string_view key) const {
  const auto* array = Find<TPDFArray>(key);
  return array ? array->AsMatrix().value_or(Matrix()) : Matrix();
}

void TPDFDictionary::Add(std::string_view key, TPDFObject* value) {
  if (value == this && !IsIndirect()) return;
  value = Storable(value);
  if (const int index = FindIndexByKeyName(key); index >= 0) {
    entries_[index].value = value;
  } else {
    Append(Owner().Intern(key), value);
  }
  SetChanged(true);
}

void TPDFDictionary::Append(std::string_view lasting_key, TPDFObject* value) {
  entries_.push_back({lasting_key, value});
  if (index_) {
    index_->emplace(lasting_key, Count() - 1);
  } else if (Count() > kLargestScanned) {
    index_ = std::pmr::polymorphic_allocator<>(&Owner().arena_).new_object<Index>();
    Reindex(0);
  }
}

void TPDFDictionary::Reindex(int first) {
  for (int i = first; i < Count(); ++i) (*index_)[entries_[i].key] = i;
}

void TPDFDictionary::AddBool(std::string_view key, bool value) { Add(key, Owner().NewBoolean(value)); }
void TPDFDictionary::AddNumber(std::string_view key, double value) { Add(key, Owner().NewNumeric(value)); }
void TPDFDictionary::AddName(std::string_view key, std::string_view name) { Add(key, Owner().NewName(name)); }

void TPDFDictionary::AddString(std::string_view key, std::string_view bytes, TPDFStringMode mode) {
  Add(key, Owner().NewString(bytes, mode));
}

void TPDFDictionary::AddText(std::string_view key, std::u16string_view text, TextStringOptions options) {
  Add(key, Owner().NewTextString(text, options));
}

void TPDFDictionary::AddNumbers(std::string_view key, std::span<const double> values) {
  Add(key, Owner().NewDoubleArray(values));
}

void TPDFDictionary::AddNumbers(std::string_view key, std::initializer_list<double> values) {
  AddNumbers(key, std::span(values));
}

void TPDFDictionary::AddRect(std::string_view key, const Rect& r) { AddNumbers(key, {r.x0, r.y0, r.x1, r.y1}); }
void TPDFDictionary::AddMatrix(std::string_view key, const Matrix& m) {
  AddNumbers(key, {m.a, m.b, m.c, m.d, m.e, m.f});
}

TPDFDictionary* TPDFDictionary::AddDictionary(std::string_view key) {
  TPDFDictionary* dictionary = Owner().NewDictionary();
  Add(key, dictionary);
  return dictionary;
}

TPDFArray* TPDFDictionary::AddArray(std::string_view key) {
  TPDFArray* array = Owner().NewArray();
  Add(key, array);
  return array;
}

TPDFDictionary* TPDFDictionary::EnsureDictionary(std::string_view key) {
  auto* dictionary = Find<TPDFDictionary>(key);
  return dictionary ? dictionary : AddDictionary(key);
}

TPDFArray* TPDFDictionary::EnsureArray(std::string_view key) {
  auto* array = Find<TPDFArray>(key);
  return array ? array : AddArray(key);
}

bool TPDFDictionary::PurgeKey(std::string_view key) {
  const int index = FindIndexByKeyName(key);
  if (index < 0) return false;
  entries_.erase(entries_.begin() + index);
  if (index_) {
    index_->erase(key);
    Reindex(index);
  }
  SetChanged(true);
  return true;
}

void TPDFDictionary::RenameKey(std::string_view old_key, std::string_view new_key) {
  if (old_key == new_key || !Has(old_key)) return;
  PurgeKey(new_key);
  const int index = FindIndexByKeyName(old_key);
  entries_[index].key = Owner().Intern(new_key);
  if (index_) {
    index_->erase(old_key);
    index_->emplace(entries_[index].key, index);
  }
  SetChanged(true);
}

void TPDFDictionary::Clear() {
  entries_.clear();
  index_ = nullptr;
  SetChanged(true);
}

void TPDFDictionary::Assign(const TPDFDictionary& other) {
  if (&other == this) return;
  Clear();
  AddDict(other);
}

void TPDFDictionary::AddDict(const TPDFDictionary& other) {
  const bool same_store = &other.Owner() == &Owner();
  for (const auto& [key, value] : other.Entries()) {
    if (!Has(key)) Add(key, same_store ? value : Owner().Copy(value));
  }
}

}  // namespace veldomark
