// The interactive form of a document: its dictionary and the flat list of its fields.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/forms/default_resources.h"
#include "engine/content/forms/field.h"
#include "engine/content/forms/form_xfa.h"
#include "engine/content/forms/widget_sharing.h"

namespace veldomark {

class VisitedSet;

enum class TPDFFormFormatMode {
  kDoNotFormat,
  kUserSupplied,  ///< A text given as "value|display" stores the first part and shows the second.
};

/// In the list, counted from 0, each loaded field is followed by its descendants, and new fields come last. The widgets
/// of a field that has several are listed too, except those of check boxes and radio buttons.
///
/// A TPDFField lives until the next `Load`, even when it has been deleted.
class TPDFForm {
 public:
  TPDFForm(TPDFDictionary& dictionary, FormFontSource& fonts);
  TPDFForm(const TPDFForm&) = delete;
  TPDFForm& operator=(const TPDFForm&) = delete;

  /// Reads the tree of fields again. Fields, CO and DR are made by the edits that need them, never by reading.
  void Load();

  TPDFDictionary& FormDict() const { return dictionary_; }
  TPDFStructure& Structure() const { return dictionary_.Owner(); }
  DefaultResources& Resources() { return resources_; }
  FormXFA& XFA() { return xfa_; }
  WidgetSharing& Sharing() { return sharing_; }

  int Count() const { return static_cast<int>(fields_.size()); }
  const std::vector<TPDFField*>& Fields() const { return fields_; }
  /// Null outside the list.
  TPDFField* GetField(int index) const { return index >= 0 && index < Count() ? fields_[index] : nullptr; }
  /// The position of the first field with that full title; -1 when there is none.
  int FindByTitle(std::u16string_view title) const;
  /// Null for a dictionary that has not been met in the tree.
  TPDFField* FindFormField(const TPDFDictionary* dictionary) const;
  /// The one node of a dictionary, made under `parent` when it is first asked for. That does not list it.
  TPDFField& NodeOf(TPDFDictionary& dictionary, TPDFField* parent);

  /// Appends a top-level field. Dots are dropped from the title. Its widget is on no page yet.
  TPDFField& NewField(std::u16string_view title, TPDFFieldType type);
  /// Appends an existing indirect dictionary as a top-level field; false when it is in the form already.
  bool AttachField(TPDFDictionary& dictionary);
  /// Takes a field out of Fields and of the calculation order; it stays in the list.
  void DetachField(const TPDFField& field);
  /// The field and the nodes below it, parents first.
  std::vector<TPDFField*> Subtree(TPDFField& field);
  /// Removes those from the form and empties their dictionaries. Pages are the caller's business.
  void DeleteField(TPDFField& field);
  void DeleteAllFields();

  /// Puts the field at a position of the calculation order, or last when there is no such position.
  void SetCalcOrder(const TPDFField& field, int order);

  /// What the form says about viewers having to draw the appearances, if anything.
  std::optional<bool> NeedAppearances() const;
  void SetNeedAppearances(std::optional<bool> needed);

  TPDFFormFormatMode FormatMode() const { return format_mode_; }
  void SetFormatMode(TPDFFormFormatMode mode) { format_mode_ = mode; }

 private:
  void LoadField(TPDFDictionary& dictionary, TPDFField* parent, VisitedSet& visited);
  void Delete(const std::vector<TPDFField*>& nodes);

  TPDFDictionary& dictionary_;
  DefaultResources resources_;
  FormXFA xfa_;
  WidgetSharing sharing_{*this};
  TPDFFormFormatMode format_mode_ = TPDFFormFormatMode::kDoNotFormat;
  std::deque<TPDFField> nodes_;
  std::unordered_map<const TPDFDictionary*, TPDFField*> nodes_by_dictionary_;
  std::vector<TPDFField*> fields_;
};

}  // namespace veldomark
