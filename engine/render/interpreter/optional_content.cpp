/*
 * Answers whether optional content shows, from a set of the hidden groups that is filled once from
 * the given states. Groups are told apart by the address of their dictionary, and one that no
 * state mentions counts as shown. A membership dictionary is judged by how many of its groups are
 * on and off.
 */
#include "engine/render/interpreter/optional_content.h"

#include "engine/core/objects.h"

namespace veldomark {

OptionalContentFilter::OptionalContentFilter(const TZovOCGStateList& states) {
  for (const TZovOCGState& state : states) {
    if (!state.show) hidden_.insert(state.group);
  }
}

bool OptionalContentFilter::IsVisible(TPDFObject* entry) const {
  const auto* dictionary = Resolve<TPDFDictionary>(entry);
  if (!dictionary) return true;
  return dictionary->DictType() == "OCMD" ? IsOCMDVisible(*dictionary) : !hidden_.contains(dictionary);
}

bool OptionalContentFilter::IsOCMDVisible(const TPDFDictionary& membership) const {
  int on = 0;
  int off = 0;
  const auto count = [&](TPDFObject* member) {
    // A member that does not resolve to a dictionary counts neither as on nor as off.
    if (const auto* group = Resolve<TPDFDictionary>(member)) ++(hidden_.contains(group) ? off : on);
  };
  if (const auto* groups = membership.Find<TPDFArray>("OCGs")) {
    for (TPDFObject* member : groups->Items()) count(member);
  } else {
    count(membership.Find("OCGs"));
  }
  if (on + off == 0) return true;

  const std::string_view policy = membership.NameValue("P");
  if (policy.empty() || policy == "AnyOn") return on > 0;
  if (policy == "AllOn") return off == 0;
  if (policy == "AllOff") return on == 0;
  // With one group on and one off, AnyOn and AnyOff show the content, while AllOn and AllOff hide
  // it. A policy of any other name hides it.
  return policy == "AnyOff" && off > 0;
}

}  // namespace veldomark
