// A document's indirect objects by number: those of its file, parsed on first use, overlaid by new and replaced ones.
#pragma once

#include <vector>

#include "engine/core/structure.h"
#include "engine/document/file/number_map.h"

namespace veldomark {

class TSmartPDFReader;

/// Generations play no part in finding an object. Every operation but the listings takes constant time.
class ObjectTable final : IndirectObjectTable {
 public:
  /// Makes itself the store's way of resolving, adding and deleting indirect objects.
  explicit ObjectTable(TPDFStructure& structure);
  ObjectTable(const ObjectTable&) = delete;
  ObjectTable& operator=(const ObjectTable&) = delete;

  /// Forgets every object, and takes those of the reader's file, if any, in their place.
  void Reset(TSmartPDFReader* reader);

  bool Contains(int obj_num) const;
  /// The object, parsed and deciphered; null when there is none. One that cannot be read is a TPDFNull.
  TPDFObject* FindObj(int obj_num);
  /// As FindObj, but an object that has not been needed yet goes to `scratch` and is not kept: for passes over a whole
  /// file. Null also when it cannot be read.
  TPDFObject* Peek(int obj_num, TPDFStructure& scratch) const;
  int GenNum(int obj_num) const;

  /// Makes an object of the store indirect, under a number that the document has never used, which is returned.
  int NewIndObj(TPDFObject* object);
  /// Does nothing when no object has the number.
  void ReplaceObj(int obj_num, TPDFObject* object);
  void DeleteIndObj(int obj_num);

  /// The numbers of all objects: the file's in its order, then the new ones.
  std::vector<int> Numbers() const;
  int ObjCount() const;
  int MaxObjNum() const;

  bool IsParsed(int obj_num) const { return records_.Get(obj_num).object != nullptr; }
  /// Whether the file, rather than anything in memory, is where to get the whole object from.
  bool IsAsStored(int obj_num) const;
  /// The objects that are new, replaced or modified since the file was read, and those of the file that are deleted,
  /// by number.
  std::vector<int> ChangedNumbers() const;
  /// Whether the object could not be found in the file. Parses it if need be.
  bool DecodeError(int obj_num);
  /// Parses every object.
  void CheckObjects();

 private:
  struct TPDFIndObj {
    TPDFObject* object = nullptr;  // Null until parsed.
    bool assigned = false;         // New or replaced.
    bool deleted = false;
    bool decode_error = false;
  };

  TPDFObject* Lookup(ObjectId id) override { return FindObj(id.number); }
  TPDFObject* Glimpse(ObjectId id, TPDFStructure& scratch) override;
  bool IsAsStored(ObjectId id) const override { return IsAsStored(id.number); }
  ObjectId Insert(TPDFObject* object) override { return {NewIndObj(object), 0}; }
  void Erase(ObjectId id) override { DeleteIndObj(id.number); }

  bool IsInFile(int obj_num) const;
  bool HasChanged(int obj_num) const;
  std::vector<int> NumbersEverUsed() const;

  TPDFStructure& structure_;
  TSmartPDFReader* reader_ = nullptr;
  NumberMap<TPDFIndObj> records_;
  int added_count_ = 0;  // New objects take the numbers right after the file's.
  int deleted_count_ = 0;
  int nesting_ = 0;
};

}  // namespace veldomark
