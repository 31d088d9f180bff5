// Gives the text under which a document's objects go into a file, enciphered as the document's security wants.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/structure.h"
#include "engine/document/file/reader.h"

namespace veldomark {

class TPDFDocument;
class TSmartPDFCrypt;

/// The number and generation that an object takes in the new file. Number 0 turns references to it into null.
using Renumbering = std::function<ObjectId(int obj_num)>;

/// Objects that the document has not needed yet are read for the moment and not kept, so a pass over a whole file
/// takes no more memory than its largest object and the decoded object streams, which are kept while the serializer
/// lives. Each text is valid until the next call, or until the document reads another object.
class ObjectSerializer {
 public:
  explicit ObjectSerializer(TPDFDocument& document);

  /// For an object that keeps its number. Empty for one that only frames the old file, such as an object stream.
  std::string_view Text(int obj_num);
  /// For a file in which objects have other numbers.
  std::string_view Text(int obj_num, const Renumbering& renumber);

  /// The object, until the next call. Null for one that cannot be read, or only frames the old file.
  TPDFObject* Peek(int obj_num);
  /// For the object that Peek has just given.
  std::string_view Text(TPDFObject& peeked, int obj_num, const Renumbering& renumber);

 private:
  void RecycleScratch();
  std::string_view Serialize(TPDFObject* object, const TSmartPDFCrypt* crypt, ObjectId id, const Renumbering& renumber);

  TPDFDocument& document_;
  ObjectStreamHold object_streams_;
  TPDFStructure scratch_;
  std::string text_;
};

/// The entries of the document's trailer, as TrailerContent wants them.
std::string TrailerEntries(TPDFDocument& document, const Renumbering& renumber = {});

}  // namespace veldomark
