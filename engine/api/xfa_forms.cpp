// The fields and packets of XFA forms.

#include "engine/api/form_support.h"
#include "engine/document/forms/document_form.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

// Reads and changes the XFA data held by the document's form, addressing fields by name and whole
// packets by a prefixed name. Each method first looks up the FormXFA, and a document without a
// form gives 0 or an empty result. Methods that change something reach the document through
// ChangeDocument, those that only read through Document. Names and values are UTF-16 outside and
// UTF-8 inside.
constexpr std::u16string_view kGetPacketPrefix = u"getxfa:";
constexpr std::u16string_view kSetPacketPrefix = u"setxfa:";
// By the callers' numbers, from 1.
constexpr std::string_view kPresences[] = {"visible", "invisible", "hidden"};
// The position in the table is the caller's number less one, so reordering the entries would
// change what existing calls mean.
constexpr std::string_view kAccesses[] = {"nonInteractive", "open", "protected", "readOnly"};

FormXFA* FindXFA(TPDFDocument& document) {
  TPDFForm* form = FindForm(document);
  return form ? &form->XFA() : nullptr;
}

// Gives a view of the form's own list, not a copy, so use it before anything changes that list.
// Without a form it is empty, which makes the count 0 and the loop over names do nothing.
std::span<const std::string> FieldNames(TPDFDocument& document) {
  FormXFA* xfa = FindXFA(document);
  return xfa ? std::span(xfa->GetXFAFormFieldNames()) : std::span<const std::string>();
}

}  // namespace

std::u16string TZaltoPDF::GetXFAFormFieldValue(std::u16string_view xfa_field_name) {
  FormXFA* xfa = FindXFA(state_->Document());
  if (!xfa) return {};
  const std::string name = WideToUtf8(xfa_field_name);
  const bool is_packet = xfa_field_name.starts_with(kGetPacketPrefix);
  // The prefix is measured in UTF-16 units but cut from UTF-8 bytes. That works because it is
  // plain ASCII, 7 long in both: "getxfa:template" leaves "template". Keep any new prefix ASCII.
  return Utf8ToWide(is_packet ? xfa->GetXFA(name.substr(kGetPacketPrefix.size())) : xfa->GetXFAFormFieldValue(name));
}

int TZaltoPDF::SetXFAFormFieldValue(std::u16string_view xfa_field_name, std::u16string_view new_value) {
  FormXFA* xfa = FindXFA(state_->ChangeDocument());
  if (!xfa) return 0;
  const std::string name = WideToUtf8(xfa_field_name);
  // A field reports whether it could be set, whereas replacing a packet below gives 1 whenever
  // there is a form.
  if (!xfa_field_name.starts_with(kSetPacketPrefix)) return xfa->SetXFAFormFieldValue(name, WideToUtf8(new_value));
  xfa->SetXFA(name.substr(kSetPacketPrefix.size()), WideToUtf8(new_value));
  return 1;
}

int TZaltoPDF::SetXFAFormFieldBorderWidth(std::u16string_view xfa_field_name, double border_width) {
  FormXFA* xfa = FindXFA(state_->ChangeDocument());
  return xfa && AllFinite(border_width) &&
         xfa->SetXFAFormFieldBorderWidth(WideToUtf8(xfa_field_name), state_->ToPoints(border_width));
}

int TZaltoPDF::SetXFAFormFieldBorderColor(std::u16string_view xfa_field_name, double red, double green, double blue) {
  FormXFA* xfa = FindXFA(state_->ChangeDocument());
  return xfa && xfa->SetXFAFormFieldBorderColor(WideToUtf8(xfa_field_name), red, green, blue);
}

int TZaltoPDF::SetXFAFormFieldBorderPresence(std::u16string_view xfa_field_name, int new_presence) {
  // The range is checked before the document is taken for changing, and it keeps the index below
  // valid: 3 reads entry 2, "hidden", while 0 and 4 are refused.
  if (new_presence < 1 || new_presence > std::ssize(kPresences)) return 0;
  FormXFA* xfa = FindXFA(state_->ChangeDocument());
  return xfa && xfa->SetXFAFormFieldBorderPresence(WideToUtf8(xfa_field_name), kPresences[new_presence - 1]);
}

int TZaltoPDF::SetXFAFormFieldAccess(std::u16string_view xfa_field_name, int new_access) {
  if (new_access < 1 || new_access > std::ssize(kAccesses)) return 0;
  FormXFA* xfa = FindXFA(state_->ChangeDocument());
  return xfa && xfa->SetXFAFormFieldAttribute(WideToUtf8(xfa_field_name), "access", kAccesses[new_access - 1]);
}

std::u16string TZaltoPDF::GetXFAFormFieldNames(std::u16string_view delimiter) {
  std::u16string list;
  // The delimiter follows the last name too: "a" and "b" with "," give "a,b,".
  for (const std::string& name : FieldNames(state_->Document())) list.append(Utf8ToWide(name)).append(delimiter);
  return list;
}

int TZaltoPDF::GetXFAFormFieldCount() { return static_cast<int>(FieldNames(state_->Document()).size()); }

std::u16string TZaltoPDF::GetXFAFormFieldName(int index) {
  const std::span<const std::string> names = FieldNames(state_->Document());
  // Callers count from 1, so index 1 reads names[0]; 0, negative numbers and those past the end
  // give an empty text.
  return index >= 1 && index <= std::ssize(names) ? Utf8ToWide(names[index - 1]) : u"";
}

int TZaltoPDF::RemoveXFAEntries(int /*options*/) {
  FormXFA* xfa = FindXFA(state_->ChangeDocument());
  if (!xfa) return 0;
  // These catalog keys are purged only once a form has been found, so a document without one keeps
  // them and gives 0.
  for (const std::string_view key : {"NeedsRendering", "StructTreeRoot", "Extensions"}) {
    state_->Document().RootDict().PurgeKey(key);
  }
  xfa->RemoveXFAEntries();
  return 1;
}

std::string TZaltoPDF::GetXFAToString(int /*options*/) {
  const FormXFA* xfa = FindXFA(state_->Document());
  return xfa ? xfa->GetCompleteXFA() : "";
}

int TZaltoPDF::SetXFAFromString(std::string_view source, int /*options*/) {
  FormXFA* xfa = FindXFA(state_->ChangeDocument());
  if (xfa) xfa->SetCompleteXFA(std::string(source));
  // The result says only that there was a form to take the packets, not that the source was
  // well-formed.
  return xfa != nullptr;
}

}  // namespace veldomark
