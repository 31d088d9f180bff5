// At most one object of each type, made when it is first asked for.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace veldomark {

/// Lets an owner keep state for classes that it does not know. `Base` needs a virtual destructor. Components are
/// destroyed newest first, so one may use, to its end, those that it asked for while it was being made.
template <class Base>
class ComponentSet {
 public:
  ComponentSet() = default;
  ComponentSet(const ComponentSet&) = delete;
  ComponentSet& operator=(const ComponentSet&) = delete;
  ~ComponentSet() { Clear(); }

  template <class T>
  T* Find() const {
    const auto found = std::ranges::find(slots_, &type_key<T>, &Slot::key);
    return found == slots_.end() ? nullptr : static_cast<T*>(found->component.get());
  }

  /// The arguments go to the constructor, when there is no T yet.
  template <class T, class... Arguments>
  T& Get(Arguments&&... arguments) {
    if (T* existing = Find<T>()) return *existing;
    auto component = std::make_unique<T>(std::forward<Arguments>(arguments)...);
    return static_cast<T&>(*slots_.emplace_back(Slot{&type_key<T>, std::move(component)}).component);
  }

  template <class T>
  void Drop() {
    const auto found = std::ranges::find(slots_, &type_key<T>, &Slot::key);
    if (found == slots_.end()) return;
    const std::unique_ptr<Base> dropped = std::move(found->component);
    slots_.erase(found);
  }

  /// Oldest first, including components that are made meanwhile.
  template <class Visit>
  void ForEach(Visit visit) {
    for (size_t i = 0; i < slots_.size(); ++i) visit(*slots_[i].component);
  }

  void Clear() {
    while (!slots_.empty()) {
      const std::unique_ptr<Base> dropped = std::move(slots_.back().component);
      slots_.pop_back();
    }
  }

 private:
  template <class T>
  static inline char type_key = 0;  // Only its address matters.

  struct Slot {
    const char* key;
    std::unique_ptr<Base> component;
  };
  std::vector<Slot> slots_;
};

}  // namespace veldomark
