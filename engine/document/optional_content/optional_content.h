// A document's optional-content groups, which users know as layers, and its configurations.
#pragma once

#include <map>
#include <optional>
#include <unordered_set>

#include "engine/document/document_component.h"
#include "engine/document/optional_content/ocg_configuration.h"
#include "engine/document/optional_content/ocg_states.h"

namespace veldomark {

class TPDFArray;

/// Groups are indirect dictionaries, numbered from 1. Configuration 1 is the default one.
class OptionalContent : public DocumentComponent {
 public:
  explicit OptionalContent(TPDFDocument& document) : document_(document) {}

  TPDFDictionary& NewOCG(std::u16string_view name);
  int OCGCount() const;
  /// Null when there is no such group.
  TPDFDictionary* OCG(int index) const;
  /// False when the group has no name to replace.
  bool SetOCGName(TPDFDictionary& group, std::u16string_view name);
  /// The content that belonged to the group stays, and always shows. False for a document without groups.
  bool DeleteOCG(const TPDFDictionary& group);

  bool Shows(const TPDFDictionary& group, OCGUsage usage);
  /// False without a default configuration.
  bool SetOCGVisible(TPDFDictionary& group, bool visible);
  /// Without a value, the group says nothing about printing.
  void SetOCGPrintable(TPDFDictionary& group, std::optional<bool> printable);

  int ConfigCount() const;
  std::optional<const OCGConfiguration> Config(int number) const { return FindConfig(number); }
  std::optional<OCGConfiguration> ChangeConfig(int number);
  /// Empty when there is no such configuration; valid until the next change.
  const std::vector<TPDFOCGConfigOrderItem>& OrderItems(int number);

  void OnEvent(DocumentEvent) override { Changed(); }

 private:
  TPDFArray* PropertyArray(std::string_view key) const;
  std::optional<OCGConfiguration> FindConfig(int number) const;
  void Changed();

  TPDFDocument& document_;
  // Kept, because callers ask about every group and every item in turn.
  std::map<OCGUsage, std::unordered_set<const void*>> hidden_;
  std::map<int, std::vector<TPDFOCGConfigOrderItem>> order_items_;
};

}  // namespace veldomark
