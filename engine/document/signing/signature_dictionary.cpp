#include "engine/document/signing/signature_dictionary.h"

#include "engine/core/dates.h"
#include "engine/core/structure.h"

namespace veldomark {
namespace {

void AddPlaceholders(TPDFDictionary& signature, size_t signature_size) {
  constexpr size_t kByteRangeBytes = 100;
  signature.AddString("Contents", std::string(signature_size, '\0'), TPDFStringMode::kHex);
  signature.AddArray("ByteRange")
      ->Add(signature.Owner().NewString(std::string(kByteRangeBytes, '\0'), TPDFStringMode::kHex));
}

}  // namespace

TPDFDictionary& NewSignatureDictionary(TPDFStructure& structure, const SignatureDetails& details, size_t signature_size,
                                       const TPDFDictionary* earlier) {
  TPDFDictionary& signature = *structure.MakeIndirect(structure.NewDictionary());
  signature.AddName("Type", "Sig");
  signature.AddName("Filter", "Adobe.PPKLite");
  signature.AddName("SubFilter", details.sub_filter);
  AddPlaceholders(signature, 0);  // Takes their places, ahead of any sub-dictionary with the same keys.
  signature.AddString("M", NowAsPDFDate());
  signature.AddText("Reason", details.reason);
  signature.AddText("Location", details.location);
  signature.AddText("ContactInfo", details.contact_info);
  if (earlier) signature.AddDict(*structure.Clone(earlier));
  for (const TCustomDictItem& item : details.custom_entries) SetCustomDict(signature, item);
  AddPlaceholders(signature, signature_size);
  return signature;
}

Placeholder FindPlaceholder(std::string_view text, std::string_view key) {
  // Each entry is written on a line of its own, and a string never holds a raw line feed.
  const size_t start = text.find('<', text.find("\n/" + std::string(key) + " "));
  const size_t end = text.find('>', start);
  return end == text.npos ? Placeholder() : Placeholder{start, end + 1 - start};
}

}  // namespace veldomark
