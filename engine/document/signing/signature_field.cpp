/*
 * Makes, finds and marks the signature fields of a document's form. When signing, a new name goes
 * through AddSignatureField and an existing field through UpdateLocks, after which
 * SetSignatureFlags marks the form; the caller puts in the signature value itself. GetSignatures
 * and GetSignatureValue only read. A field and its visible widget may be one dictionary or two,
 * and WidgetOf hides that difference.
 */
#include "engine/document/signing/signature_field.h"

#include <set>

#include "engine/core/inheritance.h"
#include "engine/document/direct/field_lookup.h"
#include "engine/document/document.h"
#include "engine/document/metadata/catalog.h"

namespace veldomark {
namespace {

constexpr int kPrintAnnotation = 4;
constexpr int kLockedAnnotation = 128;
// A bit of the field's Ff entry, whereas the two above belong to the annotation's F.
constexpr int kReadOnlyField = 1;

// Starts from the inherited flags, because an Ff of the field's own hides its parent's. An
// inherited 4096 becomes 4097 here, not 1.
void SetReadOnly(TPDFDictionary& field) {
  const auto* flags = FindInheritedValue<TPDFNumeric>(&field, "Ff");
  field.AddNumber("Ff", (flags ? flags->AsInteger() : 0) | kReadOnlyField);
}

void ApplyLock(TPDFDocument& document, const TPDFDictionary& lock) {
  std::set<std::u16string> listed;
  if (const auto* names = lock.Find<TPDFArray>("Fields")) {
    for (TPDFObject* name : names->Items()) listed.insert(TextOf(name));
  }
  const std::string_view action = lock.NameValue("Action");
  for (TPDFDictionary* field : NamedFields(document)) {
    const bool is_listed = listed.contains(GetFieldName(*field));
    // With "A" listed, Include locks A alone and Exclude locks every named field but A. A missing
    // or unknown action locks nothing.
    if (action == "All" || action == (is_listed ? "Include" : "Exclude")) SetReadOnly(*field);
  }
}

}  // namespace

// One dictionary serves as both field and widget, which is why it is listed in the form's Fields
// as well as in the page's Annots.
TPDFDictionary& AddSignatureField(TPDFDocument& document, std::u16string_view name, TPDFDictionary& page, bool locked) {
  TPDFDictionary& form = NewAcroForm(document);
  TPDFDictionary* field = document.Structure().MakeIndirect(document.Structure().NewDictionary());
  field->AddText("T", name);
  field->AddName("Type", "Annot");
  field->AddName("Subtype", "Widget");
  field->AddName("FT", "Sig");
  field->AddNumber("F", kPrintAnnotation | (locked ? kLockedAnnotation : 0));
  // An empty rectangle shows nothing; a visible signature gets its bounds later.
  field->AddRect("Rect", {});
  field->Add("P", &page);
  form.EnsureArray("Fields")->Add(field);
  page.EnsureArray("Annots")->Add(field);
  return *field;
}

// The type may stand in a parent field, so it is looked up through inheritance.
bool IsSignatureField(const TPDFDictionary& field) { return NameOf(FindInheritedValue(&field, "FT")) == "Sig"; }

// Only the first of several widgets is returned. A field without Kids is its own widget.
TPDFDictionary& WidgetOf(TPDFDictionary& field) {
  const auto* kids = field.Find<TPDFArray>("Kids");
  auto* kid = kids ? kids->At<TPDFDictionary>(0) : nullptr;
  return kid ? *kid : field;
}

void UpdateLocks(TPDFDocument& document, TPDFDictionary& field, bool lock_widget) {
  if (lock_widget) WidgetOf(field).AddNumber("F", WidgetOf(field).IntValue("F") | kLockedAnnotation);
  if (const auto* lock = field.Find<TPDFDictionary>("Lock")) ApplyLock(document, *lock);
  // Removed once it has been applied, so the lock does not take effect a second time.
  field.PurgeKey("Lock");
}

// Fields that are still unsigned are included, since only the type is tested.
std::vector<TPDFDictionary*> GetSignatures(TPDFDocument& document) {
  std::vector<TPDFDictionary*> fields = TopLevelFields(document);
  std::erase_if(fields, [](const TPDFDictionary* field) { return !IsSignatureField(*field); });
  return fields;
}

std::string GetSignatureValue(const TPDFDictionary& field, SignatureItem item) {
  // The order must match the first values of SignatureItem, which index this table. Later values
  // pick a number from the ByteRange.
  constexpr std::string_view kKeys[] = {"Contents", "Cert", "Filter", "SubFilter"};
  const auto* signature = field.Find<TPDFDictionary>("V");
  const int index = static_cast<int>(item);
  if (!signature || index < 0) return {};
  if (index < std::ssize(kKeys)) return signature->StringValue(kKeys[index]);
  const auto* range = signature->Find<TPDFArray>("ByteRange");
  // Anything but four entries gives an empty result, as does the single placeholder string of a
  // signature not yet filled in.
  if (!range || range->Count() != 4) return {};
  const auto* number = range->At<TPDFNumeric>(index - static_cast<int>(SignatureItem::kFirstRangeNumber));
  return number ? std::to_string(number->AsInt64()) : "";
}

void SetSignatureFlags(TPDFDocument& document) {
  constexpr int kSignaturesExistAndAppendOnly = 3;
  TPDFDictionary& form = NewAcroForm(document);
  // Written only when it differs, so that a form which already says 3 is not changed for nothing.
  if (form.IntValue("SigFlags") != kSignaturesExistAndAppendOnly)
    form.AddNumber("SigFlags", kSignaturesExistAndAppendOnly);
}

// Perms refers to the same dictionary as the field's V entry, not to a copy.
void SetDocMDP(TPDFDocument& document, TPDFDictionary& signature) {
  document.RootDict().EnsureDictionary("Perms")->Add("DocMDP", &signature);
}

}  // namespace veldomark
