#include "engine/core/objects.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/filters/filter_chain.h"
#include "engine/core/filters/flate.h"
#include "engine/core/structure.h"
#include "engine/core/text_strings.h"

namespace veldomark {

bool TPDFObject::HasChanged() const {
  if (changed_) return true;
  if (const auto* array = As<TPDFArray>(this)) return std::ranges::any_of(array->Items(), &TPDFObject::HasChanged);
  if (const auto* dictionary = As<TPDFDictionary>(this)) {
    return std::ranges::any_of(dictionary->Entries(), &TPDFObject::HasChanged, &TPDFEntry::value);
  }
  const auto* stream = As<TPDFStream>(this);
  return stream && stream->Dictionary()->HasChanged();
}

void TPDFObject::ClearChanges() {
  ForEachDirectObject(this, [](TPDFObject& object) { object.changed_ = false; });
}

TPDFObject* TPDFObject::Storable(TPDFObject* value) const {
  if (!value) return owner_->NewNull();
  if (value->owner_ != owner_) throw std::logic_error("A PDF object was put into a container of another store");
  return value->indirect_ ? owner_->NewIndirectRef(value->id_) : value;
}

TPDFObject* Resolve(TPDFObject* object) {
  // An indirect object may itself be a reference, even to itself.
  constexpr int kMaxHops = 8;
  for (int hop = 0; hop < kMaxHops; ++hop) {
    const auto* reference = As<TPDFIndRef>(object);
    if (!reference) return object;
    object = reference->Obj();
  }
  return nullptr;
}

std::optional<double> NumberOf(TPDFObject* object) {
  const auto* number = Resolve<TPDFNumeric>(object);
  return number ? std::optional(number->AsDouble()) : std::nullopt;
}

std::string_view NameOf(TPDFObject* object) {
  const auto* name = Resolve<TPDFName>(object);
  return name ? name->Name() : std::string_view();
}

TPDFDictionary* DictionaryOf(TPDFObject* object) {
  object = Resolve(object);
  const auto* stream = As<TPDFStream>(object);
  return stream ? stream->Dictionary() : As<TPDFDictionary>(object);
}

std::u16string TextOf(TPDFObject* object) {
  object = Resolve(object);
  if (const auto* string = As<TPDFString>(object)) return string->AsTextString();
  if (const auto* stream = As<TPDFStream>(object)) return stream->GetDecodedTextStream();
  return {};
}

void ForEachDirectObject(TPDFObject* object, const std::function<void(TPDFObject&)>& visit) {
  if (!object) return;
  visit(*object);
  if (const auto* array = As<TPDFArray>(object)) {
    for (TPDFObject* item : array->Items()) ForEachDirectObject(item, visit);
  } else if (const auto* dictionary = As<TPDFDictionary>(object)) {
    for (const TPDFEntry& entry : dictionary->Entries()) ForEachDirectObject(entry.value, visit);
  } else if (const auto* stream = As<TPDFStream>(object)) {
    ForEachDirectObject(stream->Dictionary(), visit);
  }
}

void ForEachReference(TPDFObject* object, const std::function<void(TPDFIndRef&)>& visit) {
  ForEachDirectObject(object, [&](TPDFObject& child) {
    if (auto* reference = As<TPDFIndRef>(&child)) visit(*reference);
  });
}

void TPDFBoolean::SetTo(bool value) {
  value_ = value;
  SetChanged(true);
}

int TPDFNumeric::AsInteger() const { return RoundNearest(value_); }
int64_t TPDFNumeric::AsInt64() const { return RoundNearest<int64_t>(value_); }

void TPDFNumeric::SetTo(double value) {
  value_ = value;
  exact_ = false;
  SetChanged(true);
}

TPDFString::TPDFString(TPDFStructure& owner, std::string_view bytes, TPDFStringMode mode)
    : TPDFObject(owner, kKind), mode_(mode), value_(bytes, &owner.arena_) {}

std::u16string TPDFString::AsTextString() const { return DecodePDFTextString(value_); }

void TPDFString::SetTo(std::string_view bytes) {
  value_ = bytes;
  SetChanged(true);
}

void TPDFString::SetToTextString(std::u16string_view text, TextStringOptions options) {
  SetTo(EncodePDFTextString(text, options.force_unicode));
  mode_ = options.mode;
}

void TPDFString::SetStringMode(TPDFStringMode mode) {
  mode_ = mode;
  SetChanged(true);
}

TPDFName::TPDFName(TPDFStructure& owner, std::string_view name)
    : TPDFObject(owner, kKind), value_(owner.Intern(name)) {}

void TPDFName::SetTo(std::string_view name) {
  value_ = Owner().Intern(name);
  SetChanged(true);
}

void TPDFIndRef::SetTarget(ObjectId target) {
  target_ = target;
  SetChanged(true);
}

TPDFObject* TPDFIndRef::Obj() const { return Owner().Lookup(target_); }

void TPDFStream::SetDict(TPDFDictionary* dictionary) {
  dictionary_ = dictionary ? dictionary : Owner().NewDictionary();
  SetChanged(true);
}

void TPDFStream::HoldData(std::string data) {
  own_data_.swap(data);  // Unlike an assignment, this frees the old bytes also when the new ones are few.
  data_ = own_data_;
}

void TPDFStream::SetStream(std::string data) {
  HoldData(std::move(data));
  DataChanged();
}

void TPDFStream::ReplaceTail(size_t kept, std::string_view tail) {
  if (data_.data() != own_data_.data()) own_data_ = data_;
  data_ = own_data_.replace(std::min(kept, own_data_.size()), std::string::npos, tail);
  DataChanged();
}

void TPDFStream::DataChanged() {
  dictionary_->AddNumber("Length", static_cast<double>(data_.size()));
  SetChanged(true);
}

void TPDFStream::SetTo(std::string content, bool compress) {
  compress = compress && !content.empty();  // Zero bytes are no valid Flate data.
  SetStream(compress ? FlateCompressString(content) : std::move(content));
  for (const std::string_view key : {"Filter", "DecodeParms", "DP"}) dictionary_->PurgeKey(key);
  if (compress) dictionary_->AddName("Filter", "FlateDecode");
}

void TPDFStream::SetToTextString(std::u16string_view text, bool compress) {
  SetTo(EncodePDFTextString(text), compress);
}

std::string TPDFStream::GetDecodedStream() const { return DecodeFilters(data_, FiltersOf(*dictionary_)); }

std::string TPDFStream::GetDecodedStream(size_t wanted) const {
  return DecodeFiltersUpTo(data_, FiltersOf(*dictionary_), wanted);
}

std::u16string TPDFStream::GetDecodedTextStream() const { return DecodePDFTextString(GetDecodedStream()); }

}  // namespace veldomark
