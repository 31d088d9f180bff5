// The base of the helpers that keep state for one document: its page tree, fonts, form, outlines and so on.
#pragma once

namespace veldomark {

enum class DocumentEvent {
  kPagesRenumbered,  ///< Pages were inserted, moved or removed.
  kFormChanged,      ///< The AcroForm dictionary was made or changed behind the form's back, as by a merge.
  kObjectReplaced,   ///< Some object number now stands for another object, so remembered ones may be stale.
};

/// Made by TPDFDocument::Component on first use, from a constructor that takes the document, and destroyed before the
/// document's objects are.
class DocumentComponent {
 public:
  virtual ~DocumentComponent() = default;

  /// Writes into the document's objects whatever the component has been holding back.
  virtual void BeforeSave() {}
  virtual void OnEvent(DocumentEvent) {}
};

}  // namespace veldomark
