// Prepares a form field for signing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldomark {

class TPDFDictionary;
class TPDFDocument;

/// A new top-level field with an invisible widget on the page.
TPDFDictionary& AddSignatureField(TPDFDocument& document, std::u16string_view name, TPDFDictionary& page, bool locked);

bool IsSignatureField(const TPDFDictionary& field);

/// The annotation that shows the field: its first kid when it has one, else the field itself.
TPDFDictionary& WidgetOf(TPDFDictionary& field);

/// Makes the fields that the signature field's Lock dictionary names read-only, and removes that dictionary.
void UpdateLocks(TPDFDocument& document, TPDFDictionary& field, bool lock_widget);

/// The top-level signature fields.
std::vector<TPDFDictionary*> GetSignatures(TPDFDocument& document);

enum class SignatureItem { kContents, kCert, kFilter, kSubFilter, kFirstRangeNumber = 11, kLastRangeNumber = 14 };

/// The bytes of an item of the field's signature dictionary, a number in decimal; empty when there is none.
std::string GetSignatureValue(const TPDFDictionary& field, SignatureItem item);

/// Tells viewers that the document is signed, and is only to be appended to.
void SetSignatureFlags(TPDFDocument& document);

/// Makes an indirect signature dictionary the one that certifies the document.
void SetDocMDP(TPDFDocument& document, TPDFDictionary& signature);

}  // namespace veldomark
