// One node of a form's tree of fields: its type, name, flags, kids and widgets. What is done to a field is in the other
// headers of this folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/forms/field_flags.h"
#include "engine/core/objects.h"

namespace veldomark {

class TPDFForm;

/// Made and owned by the form. A node is either a field or, when it has a parent and no name, just one of its parent's
/// widgets. Nothing here redraws the field.
class TPDFField {
 public:
  TPDFField(TPDFForm& form, TPDFDictionary& dictionary, TPDFField* parent);
  TPDFField(const TPDFField&) = delete;
  TPDFField& operator=(const TPDFField&) = delete;

  TPDFForm& Form() const { return form_; }
  /// An indirect object.
  TPDFDictionary& SourceDict() const { return dictionary_; }
  /// Where the widget's entries are: in the only kid when that is a plain widget, else in the field itself.
  TPDFDictionary& AnnotDict() const;
  /// Every annotation that shows this very field; those of its child fields are not among them.
  std::vector<TPDFDictionary*> Widgets() const;

  /// What "FT" and "Ff" said when they first named a type. Never kParent.
  TPDFFieldType StoredType() const;
  /// The same, but kParent for a text field or a field without a type whose kids are listed in the form.
  TPDFFieldType FieldType() const;

  /// The partial titles of the ancestors and of the field, joined by dots.
  std::u16string Title() const;
  bool HasTitle(std::u16string_view title) const;
  const std::u16string& ChildTitle() const { return title_; }
  /// Changes nothing when "T" is there but is no string.
  void SetTitle(std::u16string_view title);

  /// Own or inherited.
  int Flags() const;
  bool HasFlag(int flag) const { return (Flags() & flag) != 0; }
  void SetFlags(int flags) { dictionary_.AddNumber("Ff", flags); }
  /// Gives the bits of `mask` their values in `flags`, for all widgets of the field, and keeps the others.
  void ChangeFlags(int mask, int flags);
  void SetFlag(int flag, bool on) { ChangeFlags(flag, on ? flag : 0); }

  TPDFField* Parent() const { return parent_; }
  /// The field whose value this node shows: itself, or its parent when it is only a widget.
  TPDFField& Holder();
  int KidCount() const;
  /// From 0; null unless that item of "Kids" refers to a dictionary.
  TPDFField* Kid(int index);
  /// Whether an item of "Kids" is a field in its own right.
  bool IsChildField(const TPDFDictionary& kid) const;
  void AddChild(TPDFField& child);
  /// Leaves the parent's "Kids". A parent that is left without kids leaves its own parent likewise.
  void DeleteFromParent();

  /// What is shown instead of the value, when that was given with a display part.
  const std::u16string& FormattedValue() const { return formatted_value_; }
  void SetFormattedValue(std::u16string_view text) { formatted_value_ = text; }

 private:
  friend TPDFForm;

  TPDFForm& form_;
  TPDFDictionary& dictionary_;
  TPDFField* parent_;
  std::u16string title_;
  std::u16string formatted_value_;
  mutable TPDFFieldType type_ = TPDFFieldType::kUnknown;
  bool has_listed_kids_ = false;
  bool deleted_ = false;
};

/// The items of the array under a key that refer to dictionaries.
std::vector<TPDFDictionary*> IndirectDictionariesOf(const TPDFDictionary& owner, std::string_view key);
inline std::vector<TPDFDictionary*> KidsOf(const TPDFDictionary& field) {
  return IndirectDictionariesOf(field, "Kids");
}

/// An own or inherited number; 0 when there is none.
int InheritedInt(const TPDFDictionary& field, std::string_view key);

}  // namespace veldomark
