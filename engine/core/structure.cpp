/*
 * Creates PDF objects in an arena and gives them up together in Clear(). The factories build
 * through Make(), and streams are also listed in streams_ because they alone get their destructors
 * run. Interned names live in the same arena, so names and objects share one lifetime. Numbering
 * is left to table_, which may be absent; Copy() rebuilds a tree with the factories, and
 * DecodeWithLength() has a parser build into this store.
 */
#include "engine/core/structure.h"

#include <cstring>
#include <stdexcept>

#include "engine/core/object_parser.h"

namespace veldomark {

// The constructor receives this store first, then the arguments. No destructor will run unless the
// object is listed in streams_, so a new type that owns memory outside the arena would leak it.
template <typename T, typename... Arguments>
T* TPDFStructure::Make(Arguments... arguments) {
  ++object_count_;
  return new (arena_.allocate(sizeof(T), alignof(T))) T(*this, arguments...);
}

void TPDFStructure::Clear() {
  // Has to come before the arena is released, since the stream objects themselves lie in it.
  for (TPDFStream* stream : streams_) stream->~TPDFStream();
  streams_.clear();
  // The slots view arena memory and would dangle after the release. Going through named_slots_
  // resets just those in use.
  for (const uint16_t slot : named_slots_) recent_names_[slot] = {};
  named_slots_.clear();
  // From here on every object pointer and interned name handed out earlier is invalid.
  arena_.release();
  object_count_ = 0;
  precision_ = kDefaultDecimals;
}

// A cache with one name per slot, not a full table: a name that collides replaces the slot's view,
// while the older copy stays in the arena and remains valid until Clear(). The same name can thus
// have copies at several addresses, so equal names need not have equal pointers.
std::string_view TPDFStructure::Intern(std::string_view name) {
  // An empty view marks an unused slot, so the empty name must not enter the table.
  if (name.empty()) return "";
  uint32_t hash = 0;
  // For "AB" this gives 65 * 31 + 66 = 2081; longer names wrap around at 32 bits.
  for (const unsigned char c : name) hash = hash * 31 + c;
  const auto index = static_cast<uint16_t>(hash % recent_names_.size());
  std::string_view& slot = recent_names_[index];
  if (slot != name) {
    // Noted on first use only, so a slot that is overwritten later is not listed twice.
    if (slot.empty()) named_slots_.push_back(index);
    auto* copy = static_cast<char*>(arena_.allocate(name.size(), 1));
    std::memcpy(copy, name.data(), name.size());
    slot = {copy, name.size()};
  }
  return slot;
}

void TPDFStructure::Register(TPDFObject* object) {
  // An object that already has a number keeps it, so registering twice changes nothing.
  if (object->IsIndirect()) return;
  if (!table_) throw std::logic_error("This object store has no table of indirect objects");
  object->Own(table_->Insert(object));
}

TPDFIndRef* TPDFStructure::NewObjRef(TPDFObject* object) { return NewIndirectRef(MakeIndirect(object)->Id()); }

void TPDFStructure::DeleteIndObj(ObjectId id) {
  // Does nothing without a table, where Register() would throw.
  if (table_) table_->Erase(id);
}

TPDFNull* TPDFStructure::NewNull() { return Make<TPDFNull>(); }
TPDFBoolean* TPDFStructure::NewBoolean(bool value) { return Make<TPDFBoolean>(value); }
TPDFNumeric* TPDFStructure::NewNumeric(double value) { return Make<TPDFNumeric>(value, false); }
TPDFNumeric* TPDFStructure::NewExactNumeric(double value) { return Make<TPDFNumeric>(value, true); }
TPDFName* TPDFStructure::NewName(std::string_view name) { return Make<TPDFName>(name); }
TPDFIndRef* TPDFStructure::NewIndirectRef(ObjectId target) { return Make<TPDFIndRef>(target); }
TPDFString* TPDFStructure::NewString(std::string_view bytes, TPDFStringMode mode) {
  return Make<TPDFString>(bytes, mode);
}

TPDFString* TPDFStructure::NewTextString(std::u16string_view text, TextStringOptions options) {
  TPDFString* string = NewString({});
  string->SetToTextString(text, options);
  return string;
}

TPDFArray* TPDFStructure::NewArray(std::span<TPDFObject* const> items) {
  auto* array = Make<TPDFArray>();
  array->Assign(items);
  return array;
}

TPDFArray* TPDFStructure::NewArray(std::initializer_list<TPDFObject*> items) { return NewArray(std::span(items)); }

TPDFArray* TPDFStructure::NewIntArray(std::span<const int> values) {
  // A double holds each 32-bit int exactly, so the detour loses nothing. The temporary vector
  // lives until the call returns.
  return NewDoubleArray(std::vector<double>(values.begin(), values.end()));
}

TPDFArray* TPDFStructure::NewDoubleArray(std::span<const double> values) {
  auto* array = Make<TPDFArray>();
  array->items_.reserve(values.size());
  for (const double value : values) array->AddNumber(value);
  return array;
}

TPDFArray* TPDFStructure::NewDoubleArray(std::initializer_list<double> values) {
  return NewDoubleArray(std::span(values));
}

TPDFDictionary* TPDFStructure::NewDictionary(std::span<const TPDFEntry> entries) {
  auto* dictionary = Make<TPDFDictionary>();
  dictionary->entries_.reserve(entries.size());
  for (const auto& [key, value] : entries) dictionary->Add(key, value);
  return dictionary;
}

TPDFStream* TPDFStructure::NewStreamOver(std::string_view data, TPDFDictionary* dictionary) {
  // The other stream factories come through here too, so each stream is listed for Clear(). A null
  // dictionary is replaced by a new empty one.
  TPDFStream* stream = streams_.emplace_back(Make<TPDFStream>(dictionary ? dictionary : NewDictionary()));
  stream->data_ = data;
  return stream;
}

TPDFStream* TPDFStructure::NewStreamWithDict(std::string data, TPDFDictionary* dictionary) {
  TPDFStream* stream = NewStreamOver({}, dictionary);
  stream->HoldData(std::move(data));
  return stream;
}

TPDFStream* TPDFStructure::NewStream(std::string content, bool compress) {
  TPDFStream* stream = NewStreamOver({}, nullptr);
  stream->SetTo(std::move(content), compress);
  return stream;
}

TPDFStream* TPDFStructure::NewTextStream(std::u16string_view text, bool compress) {
  TPDFStream* stream = NewStreamOver({}, nullptr);
  stream->SetToTextString(text, compress);
  return stream;
}

// Makes a deep copy in this store, whichever store the source belongs to. References are not
// followed, so cycles between indirect objects cannot cause endless recursion. A null pointer
// stays null, unlike a null object, which gives a new one.
TPDFObject* TPDFStructure::Copy(const TPDFObject* source, const ReferenceMapper& map_reference) {
  if (!source) return nullptr;
  switch (source->Kind()) {
    case ObjectKind::kNull:
      break;
    case ObjectKind::kBoolean:
      return NewBoolean(As<TPDFBoolean>(source)->AsBoolean());
    case ObjectKind::kNumeric:
      // Calls Make() directly because exactness is known only at run time here, while the two
      // numeric factories each fix it.
      return Make<TPDFNumeric>(As<TPDFNumeric>(source)->AsDouble(), As<TPDFNumeric>(source)->IsExact());
    case ObjectKind::kString:
      return NewString(As<TPDFString>(source)->AsString(), As<TPDFString>(source)->StringMode());
    case ObjectKind::kName:
      return NewName(As<TPDFName>(source)->Name());
    case ObjectKind::kIndRef: {
      const TPDFIndRef& reference = *As<TPDFIndRef>(source);
      // Without a mapper the old number is kept, which points to the right object only where the
      // numbering is the same. A mapper may return any object in place of the reference.
      return map_reference ? map_reference(reference) : NewIndirectRef(reference.Target());
    }
    case ObjectKind::kArray: {
      const auto items = As<TPDFArray>(source)->Items();
      auto* copy = Make<TPDFArray>();
      copy->items_.reserve(items.size());
      for (const TPDFObject* item : items) copy->Add(Copy(item, map_reference));
      return copy;
    }
    case ObjectKind::kDictionary: {
      const auto entries = As<TPDFDictionary>(source)->Entries();
      auto* copy = Make<TPDFDictionary>();
      copy->entries_.reserve(entries.size());
      for (const auto& [key, value] : entries) copy->Add(key, Copy(value, map_reference));
      return copy;
    }
    case ObjectKind::kStream: {
      const TPDFStream& stream = *As<TPDFStream>(source);
      // The data goes into a string of its own, so the copy does not depend on the source's
      // memory.
      return NewStreamWithDict(std::string(stream.Stream()),
                               As<TPDFDictionary>(Copy(stream.Dictionary(), map_reference)));
    }
  }
  return NewNull();
}

TPDFStructure::Decoded TPDFStructure::DecodeWithLength(std::string_view source) {
  ObjectParser parser(*this, source);
  TPDFObject* object = parser.Parse();
  if (!object) {
    object = NewNull();
    object->SetChanged(false);
  }
  // The position is reported even when nothing was parsed, so the caller learns how far the parser
  // came.
  return {object, parser.Position()};
}

}  // namespace veldomark
