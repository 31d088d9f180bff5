/*
 * Maps object numbers to objects by laying records over the file's own index. A record exists once
 * an object was parsed, added, replaced or deleted; for other numbers the reader's index decides.
 * FindObj parses on demand and keeps the result, while Peek and Glimpse put unparsed objects into
 * a scratch structure. The structure calls back into this table to resolve references, so reading
 * one object may re-enter FindObj.
 */
#include "engine/document/object_table.h"

#include "engine/document/file/reader.h"
#include "platform/system/scope_guards.h"

namespace veldomark {

ObjectTable::ObjectTable(TPDFStructure& structure) : structure_(structure) { structure_.SetObjectTable(this); }

void ObjectTable::Reset(TSmartPDFReader* reader) {
  reader_ = reader;
  records_ = {};
  added_count_ = deleted_count_ = 0;
}

bool ObjectTable::IsInFile(int obj_num) const { return reader_ && reader_->Index().Find(obj_num); }

bool ObjectTable::Contains(int obj_num) const {
  const TPDFIndObj& record = records_.Get(obj_num);
  return !record.deleted && (record.object || IsInFile(obj_num));
}

TPDFObject* ObjectTable::FindObj(int obj_num) {
  if (TPDFObject* known = records_.Get(obj_num).object) return known;
  // Past this check the object is in the file and the reader is set, since a number without a
  // parsed object passes Contains only through IsInFile.
  if (!Contains(obj_num)) return nullptr;

  // Deciphering follows references, which in a hostile file may lead back here, or on without end.
  constexpr int kDeepestNesting = 4;
  // Four reads may be nested; a fifth gets null. No record is made for it, so a later call from a
  // shallower level can still parse the object.
  if (nesting_ >= kDeepestNesting) return nullptr;
  const ScopedValue nested(nesting_, nesting_ + 1);
  TPDFObject* object = reader_->GetObject(obj_num, structure_, reader_->Mode() != DecodeMode::kNoStreamData);
  // Looked up only after GetObject, which may re-enter and add records itself.
  TPDFIndObj& record = records_[obj_num];
  // A failed read is stored as a null object with the flag set, so it is not tried again.
  record = {.object = object ? object : structure_.Decode("null"), .decode_error = !object};
  record.object->Own({obj_num, GenNum(obj_num)});
  return record.object;
}

TPDFObject* ObjectTable::Peek(int obj_num, TPDFStructure& scratch) const {
  const TPDFIndObj& record = records_.Get(obj_num);
  if (record.deleted || record.decode_error) return nullptr;
  return IsAsStored(obj_num) ? reader_->GetObject(obj_num, scratch, /*with_stream_data=*/true) : record.object;
}

TPDFObject* ObjectTable::Glimpse(ObjectId id, TPDFStructure& scratch) {
  if (TPDFObject* known = records_.Get(id.number).object) return known;
  // References inside the scratch object then resolve through this table as well.
  scratch.SetObjectTable(this);
  return Peek(id.number, scratch);
}

int ObjectTable::GenNum(int obj_num) const {
  const std::optional<TPDFXRefEntry> entry = reader_ ? reader_->Index().Find(obj_num) : std::nullopt;
  return entry ? entry->gen_num : 0;
}

int ObjectTable::NewIndObj(TPDFObject* object) {
  // Counted first, so that MaxObjNum already includes the new object: with 40 as the file's
  // highest number and two objects added before, this one gets 43. Deleting never lowers the
  // count, so numbers are not reused.
  ++added_count_;
  const int obj_num = MaxObjNum();
  records_[obj_num] = {.object = object, .assigned = true};
  object->Own({obj_num, 0});
  return obj_num;
}

void ObjectTable::ReplaceObj(int obj_num, TPDFObject* object) {
  if (!Contains(obj_num)) return;
  records_[obj_num] = {.object = object, .assigned = true};
  object->Own({obj_num, GenNum(obj_num)});
}

void ObjectTable::DeleteIndObj(int obj_num) {
  // Also keeps a second deletion of the same number from being counted.
  if (!Contains(obj_num)) return;
  // The record has to stay, or the number would fall through to the file's object again.
  records_[obj_num] = {.deleted = true};
  ++deleted_count_;
}

std::vector<int> ObjectTable::NumbersEverUsed() const {
  std::vector<int> numbers = reader_ ? reader_->Index().NumbersInFileOrder() : std::vector<int>();
  numbers.reserve(numbers.size() + static_cast<size_t>(added_count_));
  // With 40 as the file's highest number and three added, this runs from 41 to 43.
  for (int number = MaxObjNum() - added_count_ + 1; number <= MaxObjNum(); ++number) numbers.push_back(number);
  return numbers;
}

std::vector<int> ObjectTable::Numbers() const {
  std::vector<int> numbers = NumbersEverUsed();
  if (deleted_count_ > 0) std::erase_if(numbers, [&](int number) { return records_.Get(number).deleted; });
  return numbers;
}

int ObjectTable::ObjCount() const {
  return (reader_ ? static_cast<int>(reader_->Index().EntryCount()) : 0) + added_count_ - deleted_count_;
}

int ObjectTable::MaxObjNum() const { return (reader_ ? reader_->Index().HighestNumber() : 0) + added_count_; }

bool ObjectTable::IsAsStored(int obj_num) const {
  if (!reader_ || !Contains(obj_num)) return false;
  // Without its data, the parsed form of a stream is not the whole object.
  return !IsParsed(obj_num) || (reader_->Mode() == DecodeMode::kNoStreamData && !HasChanged(obj_num));
}

std::vector<int> ObjectTable::ChangedNumbers() const {
  // Only an object that was read, made, replaced or deleted has a record: an update costs what was touched, not the
  // file.
  std::vector<int> numbers;
  records_.ForEach([&](int number, const TPDFIndObj& record) {
    // A deleted object that was never in the file leaves nothing to record in an update.
    if (record.deleted ? IsInFile(number) : HasChanged(number)) numbers.push_back(number);
  });
  return numbers;
}

bool ObjectTable::HasChanged(int obj_num) const {
  const TPDFIndObj& record = records_.Get(obj_num);
  return record.assigned || (record.object && record.object->HasChanged());
}

// FindObj has to run first, as it is what sets the flag.
bool ObjectTable::DecodeError(int obj_num) { return FindObj(obj_num) && records_.Get(obj_num).decode_error; }

void ObjectTable::CheckObjects() {
  for (const int number : Numbers()) FindObj(number);
}

}  // namespace veldomark
