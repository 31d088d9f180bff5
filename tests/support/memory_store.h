// An object store with indirect objects but no file, for tests of the layers below the document.
#pragma once

#include "engine/core/structure.h"

namespace veldomark::test {

class MemoryStore final : public TPDFStructure, private IndirectObjectTable {
 public:
  /// The texts become objects 1, 2 and so on.
  explicit MemoryStore(std::initializer_list<std::string_view> texts = {}) {
    SetObjectTable(this);
    for (const std::string_view text : texts) MakeIndirect(Decode(text));
  }

  template <typename T>
  T* Get(int number) {
    return As<T>(Lookup({number}));
  }

  TPDFObject* Lookup(ObjectId id) override {
    return id.number >= 1 && id.number <= std::ssize(objects_) ? objects_[id.number - 1] : nullptr;
  }

 private:
  ObjectId Insert(TPDFObject* object) override {
    objects_.push_back(object);
    return {static_cast<int>(objects_.size())};
  }
  void Erase(ObjectId id) override { objects_.at(id.number - 1) = nullptr; }

  std::vector<TPDFObject*> objects_;
};

}  // namespace veldomark::test
