// Turns engine objects into the integer IDs that the facade hands out, and back.
#pragma once

#include <typeindex>
#include <unordered_map>
#include <vector>

namespace veldomark {

/// IDs are serial numbers and are never used twice, so that the ID of a freed object stays dead even when another
/// object takes its address. The registry owns nothing: whoever frees an object has it forgotten first.
class HandleRegistry {
 public:
  /// The same object always gets the same ID, and null gets 0. `owner` is what the object dies with, if anything.
  template <class T>
  int ObjectToID(T* object, const void* owner) {
    return Register({object, typeid(T)}, owner);
  }

  /// Null unless the ID names a live object that was registered as exactly a T (and, when given, with that owner).
  template <class T>
  T* IDToObject(int id, const void* owner = nullptr) const {
    return static_cast<T*>(Find(id, typeid(T), owner));
  }

  /// Kills the IDs of the object and of everything that it owns.
  void Forget(const void* object);

 private:
  struct Target {
    void* object;
    std::type_index type;
  };
  struct Entry {
    Target target;
    const void* owner;
  };

  int Register(Target target, const void* owner);
  void* Find(int id, std::type_index type, const void* owner) const;

  int issued_ = 0;
  std::unordered_map<int, Entry> entries_;
  std::unordered_multimap<const void*, int> ids_by_object_;
  std::unordered_map<const void*, std::vector<int>> ids_by_owner_;
};

}  // namespace veldomark
