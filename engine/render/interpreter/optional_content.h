// Decides whether optional content shows.
#pragma once

#include <unordered_set>

#include "engine/render/render_settings.h"

namespace veldomark {

class TPDFObject;

class OptionalContentFilter {
 public:
  explicit OptionalContentFilter(const TZovOCGStateList& states);

  /// For the value of an OC entry: a group or a membership dictionary. Anything else shows.
  bool IsVisible(TPDFObject* entry) const;

 private:
  bool IsOCMDVisible(const TPDFDictionary& membership) const;

  std::unordered_set<const TPDFDictionary*> hidden_;
};

}  // namespace veldomark
