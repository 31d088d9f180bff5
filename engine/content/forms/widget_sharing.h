// Copy-on-write for the objects that make up a widget's look.
#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>

#include "engine/core/objects.h"

namespace veldomark {

class TPDFForm;

/// Producers often give many widgets the same MK, BS, AA, AP or appearance stream. Writing into one of those would
/// change them all, so a widget gets its own first. What only one widget uses is changed in place, which leaves no old
/// value behind in the file.
class WidgetSharing {
 public:
  explicit WidgetSharing(TPDFForm& form) : form_(form) {}

  enum class Storage { kDirect, kIndirect };
  /// The dictionary under a key of a widget or of its AP, for writing; made, and stored that way, when there is none.
  TPDFDictionary& OwnDictionary(TPDFDictionary& holder, std::string_view key, Storage storage = Storage::kDirect);
  /// The stream under a key of an own AP or state dictionary; a new, empty one when it is missing or shared.
  TPDFStream& OwnStream(TPDFDictionary& holder, std::string_view key);

  /// For when widgets have been added by others.
  void Forget() { users_.reset(); }

 private:
  void CountUsers();
  /// When others use the object too, counts one user less and returns true.
  bool LeaveIfShared(const TPDFObject* object);

  TPDFForm& form_;
  std::optional<std::unordered_map<const TPDFObject*, int>> users_;
};

}  // namespace veldomark
