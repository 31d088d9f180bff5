// Indirect objects by number.
#include "engine/api/facade_state.h"
#include "engine/core/structure.h"
#include "engine/document/object_source.h"

namespace veldomark {

int TZaltoPDF::GetObjectCount() { return state_->Document().Objects().ObjCount(); }

int TZaltoPDF::GetMaxObjectNumber() { return state_->Document().Objects().MaxObjNum(); }

std::string TZaltoPDF::GetObjectToString(int object_number) {
  return Guarded([&] { return GetObjectSource(state_->Document(), object_number); });
}

// An object of another kind than a stream gives an empty string, the same as a stream without
// content.
std::string TZaltoPDF::GetObjectAsStreamToString(int object_number) {
  return Guarded([&] {
    const auto* stream = As<TPDFStream>(state_->Document().Objects().FindObj(object_number));
    return stream ? stream->GetDecodedStream() : "";
  });
}

int TZaltoPDF::SetObjectFromString(int object_number, std::string_view source) {
  TPDFDocument& document = state_->ChangeDocument();
  // Only numbers up to the highest in use can be set; a new one has to come from CreateNewObject
  // first. The bound is the highest number rather than the object count, since the two are
  // separate figures.
  if (object_number < 1 || object_number > GetMaxObjectNumber()) return 0;
  SetObjectSource(document, object_number, source);
  return 1;
}

int TZaltoPDF::SetObjectAsStreamFromString(int object_number, std::string_view source, int options) {
  TPDFDocument& document = state_->ChangeDocument();
  if (object_number < 1 || object_number > GetMaxObjectNumber()) return 0;
  if (auto* stream = As<TPDFStream>(document.Objects().FindObj(object_number)))
    stream->SetTo(std::string(source), options == 1);
  return 1;
}

int TZaltoPDF::GetObjectDecodeError(int object_number) {
  return state_->Document().Objects().DecodeError(object_number);
}

// The new object starts out as null and its number is returned, ready for SetObjectFromString to
// give it content.
int TZaltoPDF::CreateNewObject() {
  TPDFDocument& document = state_->ChangeDocument();
  return document.Objects().NewIndObj(document.Structure().NewNull());
}

}  // namespace veldomark
