#include "engine/document/forms/field_actions.h"

#include "engine/content/forms/form.h"
#include "engine/core/structure.h"
#include "engine/document/navigation/actions.h"

namespace veldomark {
namespace {

constexpr std::string_view kClick = "U";

bool IsValueTrigger(std::string_view trigger) {
  return trigger == "K" || trigger == "F" || trigger == "V" || trigger == "C";
}

std::vector<TPDFDictionary*> OwnersOf(TPDFField& field, std::string_view trigger) {
  if (IsValueTrigger(trigger)) return {&field.Holder().SourceDict()};
  std::vector<TPDFDictionary*> widgets = field.Widgets();
  if (widgets.empty()) widgets.push_back(&field.SourceDict());
  return widgets;
}

enum class ClickIs { kMainAction, kAdditional };

void AddAction(TPDFField& field, std::string_view trigger, const TPDFDictionary& action,
               ClickIs click = ClickIs::kMainAction) {
  for (TPDFDictionary* owner : OwnersOf(field, trigger)) {
    TPDFDictionary& additional = field.Form().Sharing().OwnDictionary(*owner, "AA");
    TPDFDictionary* copy = action.Owner().Clone(&action);
    trigger == kClick&& click == ClickIs::kMainAction ? owner->Add("A", copy) : additional.Add(trigger, copy);
  }
}

/// The text that `read` finds in the trigger's action or, failing that for a click, in the main action.
template <class Reader>
std::u16string ReadAction(TPDFField& field, std::string_view trigger, Reader read) {
  const TPDFDictionary* action = trigger.empty() ? nullptr : GetAction(field, trigger);
  std::u16string text = action ? read(action) : u"";
  const TPDFDictionary* main = text.empty() && trigger == kClick ? GetAction(field, "") : nullptr;
  return main ? read(main) : text;
}

}  // namespace

TPDFDictionary* GetAction(TPDFField& field, std::string_view trigger) {
  std::vector<TPDFDictionary*> owners = field.Widgets();
  owners.push_back(&field.SourceDict());
  if (IsValueTrigger(trigger)) owners.push_back(&field.Holder().SourceDict());
  for (const TPDFDictionary* owner : owners) {
    TPDFObject* action = trigger.empty() ? owner->Find("A") : owner->FindPath({"AA", trigger});
    if (auto* dictionary = As<TPDFDictionary>(action)) return dictionary;
  }
  return nullptr;
}

void AddJavaScriptAction(TPDFField& field, std::string_view trigger, std::u16string_view script,
                         ScriptStorage storage) {
  TPDFStructure& store = field.Form().Structure();
  TPDFDictionary* action = NewAction(store, "JavaScript");
  if (storage == ScriptStorage::kString) {
    action->AddText("JS", script);
  } else {
    action->Add("JS", store.MakeIndirect(store.NewTextStream(script, /*compress=*/true)));
  }
  AddAction(field, trigger, *action);
}

std::u16string GetJavaScriptAction(TPDFField& field, std::string_view trigger) {
  return ReadAction(field, trigger, GetActionScript);
}

void AddWebLinkAction(TPDFField& field, std::string_view trigger, std::u16string_view link) {
  AddAction(field, trigger, *NewWebAction(field.Form().Structure(), EncodeWebAddress(link)));
}

std::u16string GetWebLinkAction(TPDFField& field, std::string_view trigger) {
  return ReadAction(field, trigger, [](auto* action) { return DecodeWebAddress(action->StringValue("URI")); });
}

void AddSubmitAction(TPDFField& field, std::string_view trigger, std::u16string_view link, std::optional<int> flags) {
  TPDFDictionary* action = NewAction(field.Form().Structure(), "SubmitForm");
  if (flags) action->AddNumber("Flags", *flags);
  TPDFDictionary* target = action->AddDictionary("F");
  target->AddString("F", EncodeWebAddress(link));
  target->AddName("FS", "URL");
  AddAction(field, trigger, *action);
}

std::u16string GetSubmitActionString(TPDFField& field, std::string_view trigger) {
  const TPDFDictionary* action = trigger == kClick ? GetAction(field, "") : nullptr;
  const auto* address = action ? action->FindPath<TPDFString>({"F", "F"}) : nullptr;
  if (!address) return {};
  return address->AsString().starts_with("\xFE\xFF") ? address->AsTextString() : DecodeWebAddress(address->AsString());
}

void AddResetAction(TPDFField& field, std::string_view trigger) {
  AddAction(field, trigger, *NewAction(field.Form().Structure(), "ResetForm"), ClickIs::kAdditional);
}

void SetLockAction(TPDFField& field, LockAction action, std::span<const std::u16string> field_names) {
  TPDFDictionary& lock = *field.Holder().SourceDict().EnsureDictionary("Lock");
  lock.AddName("Type", "SigFieldLock");
  lock.AddName("Action", action == LockAction::kAll ? "All" : action == LockAction::kInclude ? "Include" : "Exclude");
  lock.PurgeKey("Fields");
  if (action == LockAction::kAll) return;
  TPDFArray* names = lock.AddArray("Fields");
  for (const std::u16string& name : field_names) names->Add(lock.Owner().NewTextString(name));
}

TPDFDictionary& GetSigValue(TPDFField& field) {
  constexpr size_t kSignatureBytes = 256;
  if (auto* existing = field.SourceDict().Find<TPDFDictionary>("V")) return *existing;
  TPDFStructure& store = field.Form().Structure();
  TPDFDictionary& signature = *store.MakeIndirect(store.NewDictionary());
  signature.AddName("Type", "Sig");
  signature.AddName("Filter", "Adobe.PPKLite");
  signature.AddName("SubFilter", "adbe.x509.rsa_sha1");
  signature.AddString("Contents", std::string(kSignatureBytes, '\0'), TPDFStringMode::kHex);
  signature.AddNumbers("ByteRange", {999999990, 999999991, 999999992, 999999993});
  signature.AddString("Cert", "");
  field.SourceDict().Add("V", &signature);
  return signature;
}

void SetSigKeyValue(TPDFField& field, std::string_view key, std::string_view value) {
  TPDFDictionary& signature = GetSigValue(field);
  if (key != "ExtraCert") return signature.AddString(key, value);
  if (auto* first = signature.Find<TPDFString>("Cert")) signature.AddArray("Cert")->Add(first);
  if (auto* chain = signature.Find<TPDFArray>("Cert")) chain->Add(signature.Owner().NewString(value));
}

}  // namespace veldomark
