// One configuration of optional content: which groups start on, off or locked, and how a viewer lists them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldomark {

class TPDFDictionary;

/// The values are the facade's.
enum class OCGConfigState { kOn = 1, kOff, kUnchanged };
enum class OCGOrderItemType { kOther, kGroup, kLabel };

struct TPDFOCGConfigOrderItem {
  OCGOrderItemType type = OCGOrderItemType::kOther;
  TPDFDictionary* group = nullptr;
  std::u16string label;  ///< A group's name, or a label's text.
  int level = 0;         ///< From 1.
};

/// A view of a configuration dictionary. Groups are indirect dictionaries.
class OCGConfiguration {
 public:
  OCGConfiguration(TPDFDictionary& dictionary, bool is_default) : dictionary_(dictionary), is_default_(is_default) {}

  OCGConfigState State(TPDFDictionary& group) const;
  /// False for kUnchanged, unless that is the base state.
  bool SetState(TPDFDictionary& group, OCGConfigState state);
  /// Lists the group as on or off, whatever the base state.
  void SetVisible(TPDFDictionary& group, bool visible);

  bool Locked(TPDFDictionary& group) const;
  void SetLocked(TPDFDictionary& group, bool locked);

  /// Says whether the group follows its own usage entry for an event, "View" or "Print".
  void SetOCGAutoState(TPDFDictionary& group, std::string_view event, bool include);

  /// The Order tree, flattened depth first.
  std::vector<TPDFOCGConfigOrderItem> OrderItems() const;

  /// Takes the group out of every list.
  void Forget(const TPDFDictionary& group);

 private:
  OCGConfigState BaseState() const;

  TPDFDictionary& dictionary_;
  bool is_default_;
};

}  // namespace veldomark
