/*
 * Gives objects names in a resource dictionary, keeping names that are already in use from
 * changing their meaning. The methods of `PageResources` find the dictionary through inheritance,
 * and the `Use` family ends in `UseResource`, which writes the entry. `NameFor` must come before
 * `Use` wherever a clash is possible, because `Use` replaces a reference to another object. The
 * field functions do similar work on a page's Annots array.
 */
#include "engine/document/pages/page_resources.h"

#include "engine/core/inheritance.h"
#include "engine/core/structure.h"
#include "engine/core/visited_set.h"
#include "engine/fonts/pdf_font.h"
#include "platform/crypto/digest.h"
#include "platform/system/random.h"

namespace veldomark {
namespace {

constexpr size_t kGroupNameDigits = 8;

std::string ReplaceXObjectIn(const TPDFDictionary* resources, const TPDFIndRef& original, TPDFIndRef* replacement,
                             VisitedSet& visited) {
  // Each dictionary is entered once, so forms that contain each other cannot recurse forever.
  const auto level = visited.EnterOnce(resources);
  auto* xobjects = level ? resources->Find<TPDFDictionary>("XObject") : nullptr;
  if (!xobjects) return {};
  for (const auto [name, value] : xobjects->Entries()) {
    // Object numbers are compared, as two reference objects may stand for the same object.
    if (const auto* reference = As<TPDFIndRef>(value); reference && reference->ObjNum() == original.ObjNum()) {
      xobjects->Add(name, replacement);
      return std::string(name);
    }
    const auto* form = Resolve<TPDFStream>(value);
    if (!form) continue;
    const auto* nested = form->Dictionary()->Find<TPDFDictionary>("Resources");
    // The search goes into a form before it looks at the next entry, and stops at the first match.
    // The name returned may therefore belong to a nested form's resources, not to the owner's.
    if (std::string found = ReplaceXObjectIn(nested, original, replacement, visited); !found.empty()) return found;
  }
  return {};
}

}  // namespace

TPDFDictionary* PageResources::GetResources() const {
  if (!owner_) return nullptr;
  auto* resources = FindInheritedValue<TPDFDictionary>(owner_, "Resources");
  return resources ? resources : owner_->AddDictionary("Resources");
}

void PageResources::Use(std::string_view category, std::string_view name, TPDFIndRef* reference) const {
  if (owner_ && reference) UseResource(*GetResources(), category, name, reference);
}

std::string PageResources::NameFor(std::string_view category, std::string name, const TPDFIndRef& reference,
                                   std::string_view prefix) const {
  // Asking for a name can already add an empty Resources dictionary to the owner.
  const TPDFDictionary* resources = owner_ ? GetResources() : nullptr;
  const auto* entries = resources ? resources->Find<TPDFDictionary>(category) : nullptr;
  const auto taken = [&](std::string_view key) {
    if (!entries || !entries->Has(key)) return false;
    const TPDFIndRef* held = entries->FindRef(key);
    // A value held directly counts as taken, since it cannot be the referenced object. A reference
    // to the same object leaves the name free to use again.
    return !held || held->Target() != reference.Target();
  };
  while (taken(name)) name = std::string(prefix) + NewUniqueName();
  return name;
}

void PageResources::UseFont(TPDFFont& font) const {
  if (!owner_ || !font.IndRef()) return;
  // Renaming comes before `Use`, which would otherwise replace the other font's entry and change
  // text already shown with it.
  if (std::string name = NameFor("Font", font.Name(), *font.IndRef(), kFontNamePrefix); name != font.Name())
    font.SetName(std::move(name));
  Use("Font", font.Name(), font.IndRef());
}

std::string PageResources::UseOCG(TPDFIndRef& group) const {
  if (!owner_) return {};
  const TPDFDictionary* dictionary = DictionaryOf(&group);
  const auto* title = dictionary ? dictionary->Find<TPDFString>("Name") : nullptr;
  // The reference is part of the digest, so two groups with the same title get different names. A
  // group whose title changes gets a new name as well.
  const std::string digest = MD5Digest(std::string(title ? title->AsString() : "") + group.Output());
  const std::string name = "ZaltoPDFOCG" + MD5DigestToHex(digest).substr(0, kGroupNameDigits);
  Use("Properties", name, &group);
  return name;
}

std::string PageResources::ReplaceXObject(const TPDFIndRef& original, TPDFIndRef* replacement) const {
  VisitedSet visited;
  return ReplaceXObjectIn(FindInheritedValue<TPDFDictionary>(owner_, "Resources"), original, replacement, visited);
}

void UseResource(TPDFDictionary& resources, std::string_view category, std::string_view name, TPDFIndRef* reference) {
  TPDFDictionary* entries = resources.EnsureDictionary(category);
  if (entries->Has(name)) {
    const TPDFIndRef* existing = entries->FindRef(name);
    // A value held directly is kept, and the new reference is then not entered; `NameFor` avoids
    // this by treating such a name as taken.
    if (!existing || existing->Target() == reference->Target()) return;
    entries->PurgeKey(name);
  }
  entries->Add(name, resources.Owner().NewIndirectRef(reference->Target()));
}

void UseField(TPDFDictionary* page, TPDFIndRef& field) {
  if (!page) return;
  TPDFArray* annotations = page->EnsureArray("Annots");
  // A new reference to the same target is added, not the caller's own reference object.
  if (annotations->IndexOf(&field) < 0) annotations->Add(page->Owner().NewIndirectRef(field.Target()));
}

void ReleaseField(TPDFDictionary* page, TPDFIndRef& field) {
  auto* annotations = page ? page->Find<TPDFArray>("Annots") : nullptr;
  if (!annotations) return;
  // `IndexOf` is negative for an entry that is not listed, and the code counts on `Delete` to
  // ignore that.
  annotations->Delete(annotations->IndexOf(&field));
  const TPDFDictionary* dictionary = DictionaryOf(&field);
  // Deleting from the array being looped over would upset the loop, hence the check that the two
  // differ. Only direct kids are taken out, not their own kids.
  if (const auto* kids = dictionary ? dictionary->Find<TPDFArray>("Kids") : nullptr; kids && kids != annotations) {
    for (TPDFObject* kid : kids->Items()) annotations->Delete(annotations->IndexOf(kid));
  }
}

TPDFDictionary* NewDefaultResources(TPDFStructure& store) {
  TPDFDictionary* resources = store.NewDictionary();
  TPDFArray* sets = resources->AddArray("ProcSet");
  for (const std::string_view name : {"PDF", "Text", "ImageB", "ImageC", "ImageI"}) sets->AddName(name);
  return resources;
}

}  // namespace veldomark
