/*
 * Works out which groups show. The default configuration is read once into a base state and two
 * sets of group pointers, and each group is then tested against them. Viewing uses these sets,
 * while printing looks only at the group's own print state. The list functions share one such
 * reading for all groups, whereas GetOCGState makes a new one per call.
 */
#include "engine/document/optional_content/ocg_states.h"

#include <unordered_set>

#include "engine/core/objects.h"
#include "engine/document/document.h"

namespace veldomark {
namespace {

using GroupSet = std::unordered_set<const TPDFObject*>;

void AddGroups(GroupSet& groups, const TPDFArray* array) {
  for (int i = 0; array && i < array->Count(); ++i) groups.insert(array->At(i));
}

class DefaultConfiguration {
 public:
  explicit DefaultConfiguration(TPDFDocument& document) {
    const auto* configuration = document.RootDict().FindPath<TPDFDictionary>({"OCProperties", "D"});
    // Without a configuration the base stays on and both sets stay empty, so every group shows on
    // screen.
    if (!configuration) return;
    base_on_ = configuration->NameValue("BaseState") != "OFF";
    // Only the array that goes against the base matters: OFF when the base is on, ON when it is
    // off.
    AddGroups(exceptions_, configuration->Find<TPDFArray>(base_on_ ? "OFF" : "ON"));
    const auto* auto_states = configuration->Find<TPDFArray>("AS");
    for (int i = 0; auto_states && i < auto_states->Count(); ++i) {
      const auto* usage = auto_states->At<TPDFDictionary>(i);
      // Several entries for "View" add up to one set.
      if (usage && usage->NameValue("Event") == "View") AddGroups(automatic_, usage->Find<TPDFArray>("OCGs"));
    }
  }

  bool Shows(const TPDFDictionary& group, OCGUsage usage) const {
    // A group without a print state prints.
    if (usage == OCGUsage::kPrint) return NameOf(group.FindPath({"Usage", "Print", "PrintState"})) != "OFF";
    const std::string_view own = NameOf(group.FindPath({"Usage", "View", "ViewState"}));
    if (!own.empty() && automatic_.contains(&group)) return own != "OFF";
    // An exception flips the base: with base on, a group in OFF gives true != true, so hidden;
    // with base off, a group in ON gives false != true, so shown.
    return base_on_ != exceptions_.contains(&group);
  }

 private:
  bool base_on_ = true;
  GroupSet exceptions_;
  GroupSet automatic_;  ///< These follow their own view state, if they have one.
};

TZovOCGStateList GetOCGList(TPDFDocument& document, OCGUsage usage) {
  TZovOCGStateList states;
  const DefaultConfiguration configuration(document);
  const auto* groups = document.RootDict().FindPath<TPDFArray>({"OCProperties", "OCGs"});
  for (int i = 0; groups && i < groups->Count(); ++i) {
    if (const auto* group = groups->At<TPDFDictionary>(i))
      states.push_back({group, configuration.Shows(*group, usage)});
  }
  return states;
}

}  // namespace

bool GetOCGState(TPDFDocument& document, TPDFDictionary& group, OCGUsage usage) {
  return DefaultConfiguration(document).Shows(group, usage);
}

TZovOCGStateList GetViewOCGList(TPDFDocument& document) { return GetOCGList(document, OCGUsage::kView); }

TZovOCGStateList GetPrintOCGList(TPDFDocument& document) { return GetOCGList(document, OCGUsage::kPrint); }

}  // namespace veldomark
