#include "engine/document/file/object_serializer.h"

#include "engine/core/security/security_handler.h"
#include "engine/document/document.h"
#include "engine/document/file/reader.h"

namespace veldomark {
namespace {

TPDFObject* CopyRenumbered(const TPDFObject* object, TPDFStructure& store, const Renumbering& renumber) {
  if (!renumber) return store.Copy(object);
  return store.Copy(object, [&](const TPDFIndRef& reference) -> TPDFObject* {
    const ObjectId target = renumber(reference.ObjNum());
    if (target.number == 0) return store.NewNull();
    return store.NewIndirectRef(target);
  });
}

bool IsContainer(const TPDFObject* object) {
  const auto* stream = As<TPDFStream>(object);
  return stream && (stream->Dictionary()->DictType() == "ObjStm" || stream->Dictionary()->DictType() == "XRef");
}

}  // namespace

ObjectSerializer::ObjectSerializer(TPDFDocument& document) : document_(document), object_streams_(document.Reader()) {}

std::string_view ObjectSerializer::Text(int obj_num) {
  RecycleScratch();
  const ObjectTable& objects = document_.Objects();
  const TSmartPDFCrypt* crypt = document_.Security().CryptFor(obj_num);
  TSmartPDFReader* reader = document_.Reader();
  if (objects.IsAsStored(obj_num)) {
    const TSmartPDFReader::StoredText stored = reader->GetObjectSource(obj_num, scratch_);
    if (stored.is_container) return {};
    if (!stored.text.empty() && crypt == (stored.enciphered ? reader->Crypt() : nullptr)) return stored.text;
  }
  TPDFObject* object = objects.Peek(obj_num, scratch_);
  return IsContainer(object) ? "" : Serialize(object, crypt, {obj_num, objects.GenNum(obj_num)}, {});
}

std::string_view ObjectSerializer::Text(int obj_num, const Renumbering& renumber) {
  TPDFObject* object = Peek(obj_num);
  return object ? Text(*object, obj_num, renumber) : "null";
}

std::string_view ObjectSerializer::Text(TPDFObject& peeked, int obj_num, const Renumbering& renumber) {
  return Serialize(&peeked, document_.Security().CryptFor(obj_num), renumber(obj_num), renumber);
}

TPDFObject* ObjectSerializer::Peek(int obj_num) {
  RecycleScratch();
  TPDFObject* object = document_.Objects().Peek(obj_num, scratch_);
  return IsContainer(object) ? nullptr : object;
}

void ObjectSerializer::RecycleScratch() {
  if (scratch_.ObjectCount() > 0) scratch_.Clear();
  scratch_.SetPDFPrecNum(document_.Structure().PDFPrecNum());
}

std::string_view ObjectSerializer::Serialize(TPDFObject* object, const TSmartPDFCrypt* crypt, ObjectId id,
                                             const Renumbering& renumber) {
  if (!object) return "null";
  if (renumber || (crypt && &object->Owner() != &scratch_)) object = CopyRenumbered(object, scratch_, renumber);
  if (crypt) crypt->EncryptObjectTree(crypt->GetObjectKey(id.number, id.generation), *object);
  text_.clear();
  object->Output(text_);
  return text_;
}

std::string TrailerEntries(TPDFDocument& document, const Renumbering& renumber) {
  constexpr size_t kBracketLine = std::string_view("<<\n").size();
  TPDFStructure store;
  const std::string text = CopyRenumbered(&document.Trailer(), store, renumber)->Output();
  return text.substr(kBracketLine, text.size() - 2 * kBracketLine);
}

}  // namespace veldomark
