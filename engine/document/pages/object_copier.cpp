/*
 * Copies object graphs between documents through a map from source numbers to target ids and a
 * queue of objects still to be filled in. Copying a value turns each reference in it into one to a
 * counterpart, queueing the object on first sight, and Run drains the queue as it grows.
 */
#include "engine/document/pages/object_copier.h"

#include <utility>

#include "engine/core/structure.h"
#include "engine/document/document.h"

namespace veldomark {

ObjectCopier::ObjectCopier(TPDFDocument& source, TPDFDocument& target, Filter is_left_out)
    : source_(source), target_(target), is_left_out_(std::move(is_left_out)) {}

void ObjectCopier::Map(int source_number, const TPDFObject& counterpart) {
  counterparts_.emplace(source_number, counterpart.Id());
}

void ObjectCopier::Schedule(int source_number) {
  if (counterparts_.contains(source_number)) return;
  // The null object reserves the number before any content is copied, so that cycles end: if 3 and
  // 5 refer to each other, copying 5 finds the counterpart of 3 already there.
  Map(source_number, *target_.Structure().MakeIndirect(target_.Structure().NewNull()));
  pending_.push_back(source_number);
}

void ObjectCopier::Run() {
  for (; !pending_.empty(); pending_.pop_front()) {
    TPDFObject* object = source_.Objects().FindObj(pending_.front());
    // A skipped object leaves its placeholder null in the target.
    if (!object || (is_left_out_ && is_left_out_(*object))) continue;
    TPDFObject* copy = CopyDirect(object);
    target_.Objects().ReplaceObj(counterparts_[pending_.front()].number, copy);
  }
}

TPDFObject* ObjectCopier::Copy(const TPDFObject* value) {
  TPDFObject* copy = CopyDirect(value);
  // The copy may hold references to placeholders, which are filled here before it is returned.
  Run();
  return copy;
}

TPDFIndRef* ObjectCopier::FindCounterpart(const TPDFObject* source_reference) const {
  const auto* reference = As<TPDFIndRef>(source_reference);
  const auto found = reference ? counterparts_.find(reference->ObjNum()) : counterparts_.end();
  return found == counterparts_.end() ? nullptr : target_.Structure().NewIndirectRef(found->second);
}

TPDFObject* ObjectCopier::CopyDirect(const TPDFObject* value) {
  return target_.Structure().Copy(value, [this](const TPDFIndRef& reference) { return MapReference(reference); });
}

TPDFObject* ObjectCopier::MapReference(const TPDFIndRef& reference) {
  if (TPDFIndRef* counterpart = FindCounterpart(&reference)) return counterpart;
  TPDFObject* object = reference.Obj();
  if (!object || (is_left_out_ && is_left_out_(*object))) return target_.Structure().NewNull();
  Schedule(reference.ObjNum());
  return FindCounterpart(&reference);
}

}  // namespace veldomark
