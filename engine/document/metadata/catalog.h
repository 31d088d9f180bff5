// Entries of the catalog that have no larger structure behind them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/document/document_settings.h"

namespace veldomark {

class TPDFDictionary;
class TPDFDocument;
class TPDFObject;

/// A string's bytes or a stream's decoded data; empty for anything else.
std::string BytesOfStringOrStream(const TPDFObject* value);

/// Empties the stream, if any, that holds custom data under the key, so that the data leave the file with their entry.
void EraseCustomStream(const TPDFDictionary& dictionary, std::string_view key);

std::string GetRawCatalogInfo(TPDFDocument& document, std::string_view key);
/// An empty value removes the entry. False, changing nothing, for an encrypted document.
bool SetRawCatalogInfo(TPDFDocument& document, std::string_view key, std::string_view value, TPDFStorageMode mode);

/// Whether PDF 1.5 defines the key.
bool IsStandardCatalogKey(std::string_view key);
/// The catalog's other keys.
std::vector<std::string> GetCatalogKeys(TPDFDocument& document);

bool IsTaggedPDF(TPDFDocument& document);
void SetMarkInfo(TPDFDocument& document, bool marked);

std::string GetBaseURL(TPDFDocument& document);
void SetBaseURL(TPDFDocument& document, std::string_view url);

/// Declares the vendor extension level of PDF 1.7 that the document relies on.
void SetExtensionLevel(TPDFDocument& document, int level);

/// False when the catalog has no Perms dictionary.
bool RemoveUsageRights(TPDFDocument& document);

/// The interactive form's dictionary, or null. The key's misspelling "Acroform" is corrected.
TPDFDictionary* FindAcroForm(TPDFDocument& document);
/// The same, made with an empty Fields array when there is none.
TPDFDictionary& NewAcroForm(TPDFDocument& document);

}  // namespace veldomark
