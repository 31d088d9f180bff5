// The actions of form fields, and the locks of signature fields.

#include "engine/api/form_support.h"
#include "engine/document/forms/field_actions.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

/// An empty delimiter does not split.
std::vector<std::u16string> SplitList(std::u16string_view list, std::u16string_view delimiter) {
  std::vector<std::u16string> items;
  for (size_t end = 0; !delimiter.empty() && (end = list.find(delimiter)) != list.npos;) {
    items.emplace_back(list.substr(0, end));
    list.remove_prefix(end + delimiter.size());
  }
  items.emplace_back(list);
  return items;
}

}  // namespace

std::u16string TZaltoPDF::GetFormFieldJavaScript(int index, std::u16string_view action_type) {
  return ReadField(*state_, index,
                   [=](TPDFField& field) { return GetJavaScriptAction(field, WideToAnsi(action_type)); });
}

int TZaltoPDF::FormFieldJavaScriptAction(int index, std::u16string_view action_type, std::u16string_view java_script) {
  const bool as_string = state_->Document().Settings().javascript_mode == TPDFStorageMode::kString;
  const auto add = [=](TPDFField& field) {
    AddJavaScriptAction(field, WideToAnsi(action_type), java_script,
                        as_string ? ScriptStorage::kString : ScriptStorage::kCompressedStream);
  };
  return ChangeField(*state_, index, add, KidIndexes::kRefused);
}

std::u16string TZaltoPDF::GetFormFieldWebLink(int index, std::u16string_view action_type) {
  return ReadField(*state_, index, [=](TPDFField& field) { return GetWebLinkAction(field, WideToAnsi(action_type)); });
}

int TZaltoPDF::FormFieldWebLinkAction(int index, std::u16string_view action_type, std::u16string_view link) {
  return ChangeField(*state_, index, [=](TPDFField& field) { AddWebLinkAction(field, WideToAnsi(action_type), link); });
}

std::u16string TZaltoPDF::GetFormFieldSubmitActionString(int index, std::u16string_view action_type) {
  return ReadField(*state_, index,
                   [=](TPDFField& field) { return GetSubmitActionString(field, WideToAnsi(action_type)); });
}

int TZaltoPDF::SetFormFieldSubmitAction(int index, std::u16string_view action_type, std::u16string_view link) {
  return SetFormFieldSubmitActionEx(index, action_type, link, -1);
}

int TZaltoPDF::SetFormFieldSubmitActionEx(int index, std::u16string_view action_type, std::u16string_view link,
                                          int flags) {
  return ChangeField(*state_, index, [=](TPDFField& field) {
    AddSubmitAction(field, WideToAnsi(action_type), link, flags == -1 ? std::nullopt : std::optional(flags));
  });
}

int TZaltoPDF::SetFormFieldResetAction(int index, std::u16string_view action_type) {
  return ChangeField(*state_, index, [=](TPDFField& field) { AddResetAction(field, WideToAnsi(action_type)); });
}

int TZaltoPDF::GetFormFieldActionID(int index, std::u16string_view trigger_event) {
  return state_->ObjectToID(
      ReadField(*state_, index, [=](TPDFField& field) { return GetAction(field, WideToAnsi(trigger_event)); }));
}

int TZaltoPDF::SetFormFieldLockAction(int index, int lock_action, std::u16string_view field_list,
                                      std::u16string_view delimiter) {
  const std::optional<LockAction> action = lock_action > 0 ? ToEnum(lock_action, LockAction::kExclude) : std::nullopt;
  if (!action || GetFormFieldType(index) != static_cast<int>(TPDFFieldType::kSignature)) return 0;
  return ChangeField(*state_, index,
                     [&](TPDFField& field) { SetLockAction(field, *action, SplitList(field_list, delimiter)); });
}

}  // namespace veldomark
