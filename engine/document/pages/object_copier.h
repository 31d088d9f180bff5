// Copies objects, with everything that they refer to, from one document into another.
#pragma once

#include <deque>
#include <functional>
#include <unordered_map>

#include "engine/core/objects.h"

namespace veldomark {

class TPDFDocument;

/// Each indirect object is copied once, under a new number and generation 0. It works from a list, not by recursion:
/// reference chains in real files are longer than the stack is deep. A reference that leads nowhere becomes null.
class ObjectCopier {
 public:
  /// Chooses the objects that are not to be copied; references to them become null.
  using Filter = std::function<bool(TPDFObject& source_object)>;

  ObjectCopier(TPDFDocument& source, TPDFDocument& target, Filter is_left_out = {});

  /// Lets an indirect object of the target stand for a source object, unless that has a counterpart already.
  void Map(int source_number, const TPDFObject& counterpart);
  /// Gives a source object the target's next number, and lists it for copying.
  void Schedule(int source_number);
  /// Copies what is listed.
  void Run();

  /// A direct copy of a value of the source. What it refers to is copied too.
  TPDFObject* Copy(const TPDFObject* value);
  /// A reference to the counterpart of what a reference of the source leads to; null when it has none.
  TPDFIndRef* FindCounterpart(const TPDFObject* source_reference) const;

 private:
  TPDFObject* CopyDirect(const TPDFObject* value);
  TPDFObject* MapReference(const TPDFIndRef& reference);

  TPDFDocument& source_;
  TPDFDocument& target_;
  Filter is_left_out_;
  std::unordered_map<int, ObjectId> counterparts_;
  std::deque<int> pending_;
};

}  // namespace veldomark
