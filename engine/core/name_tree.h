// A name tree: named destinations, document scripts, embedded files.
#pragma once

#include <memory>

#include "engine/core/objects.h"
#include "platform/system/text.h"

namespace veldomark {

class VisitedSet;

/// Reads the tree's shape once and then keeps it in step with its own edits; keep the object to make many lookups, and
/// make a new one after the tree was changed in another way. Keys are compared as bytes.
class TPDFNameTree {
 public:
  struct Entry {
    std::string_view key;
    TPDFObject* value;  ///< As stored, a reference unresolved.
  };

  explicit TPDFNameTree(TPDFDictionary& root);

  /// Every pair whose key is a string, in tree order. Valid until the next edit.
  const std::vector<Entry>& Entries() const;
  int KeyCount() const { return static_cast<int>(Entries().size()); }
  /// `position` counts from 1; empty when it is out of range.
  std::string_view KeyName(int position) const;

  bool HasKey(std::string_view key) const { return values_.contains(key); }
  /// The value as stored, of the last pair with that key; null when there is none.
  TPDFObject* FindValue(std::string_view key) const;
  /// Likewise, but only a value that is a reference.
  TPDFIndRef* FindKey(std::string_view key) const { return As<TPDFIndRef>(FindValue(key)); }

  /// Inserts the pair in sorted position. An equal key is not replaced, and still wins in lookups.
  void AddKey(std::string_view key, TPDFObject* value);
  /// Removes the pair that FindValue finds or, since files repeat keys, the one with that stored value. False when
  /// there is none.
  bool DeleteKey(std::string_view key, const TPDFObject* value = nullptr);

 private:
  struct Node {
    TPDFDictionary* dictionary;
    Node* parent;
    TPDFArray* names = nullptr;  ///< Only in a leaf.
  };

  void Collect(TPDFDictionary* dictionary, Node* parent, VisitedSet& visited);
  Node& LeafFor(std::string_view key);
  void RemoveLeaf(Node& leaf);
  static void UpdateLimits(Node* node);

  std::vector<std::unique_ptr<Node>> nodes_;  ///< The root first.
  std::vector<Node*> leaves_;
  StringMap<std::vector<TPDFObject*>> values_;  ///< In tree order; files do repeat keys.
  mutable std::optional<std::vector<Entry>> entries_;
};

}  // namespace veldomark
