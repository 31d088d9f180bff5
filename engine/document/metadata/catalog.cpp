/*
 * Reads and edits single entries of the catalog, which is reached through the document's
 * RootDict(). Raw values travel as bytes whether a string or a stream holds them:
 * BytesOfStringOrStream reads both forms, and EraseCustomStream empties a stream before its entry
 * is replaced or removed. Setters of nested entries call EnsureDictionary first, so that the
 * parent is there to take the value. The two form functions share FindAcroForm, which settles the
 * key's spelling before NewAcroForm decides whether a form is missing.
 */
#include "engine/document/metadata/catalog.h"

#include <algorithm>

#include "engine/document/document.h"

namespace veldomark {
namespace {

constexpr std::string_view kStandardKeys[] = {
    "Type",       "Version",      "Pages",          "PageLabels", "Names",      "Dests",      "ViewerPreferences",
    "PageLayout", "PageMode",     "Outlines",       "Threads",    "OpenAction", "AA",         "URI",
    "AcroForm",   "Metadata",     "StructTreeRoot", "MarkInfo",   "Lang",       "SpiderInfo", "OutputIntents",
    "PieceInfo",  "OCProperties", "Perms",          "Legal"};

}  // namespace

std::string BytesOfStringOrStream(const TPDFObject* value) {
  if (const auto* string = As<TPDFString>(value)) return std::string(string->AsString());
  const auto* stream = As<TPDFStream>(value);
  return stream ? stream->GetDecodedStream() : "";
}

void EraseCustomStream(const TPDFDictionary& dictionary, std::string_view key) {
  if (auto* stream = dictionary.Find<TPDFStream>(key)) stream->SetTo("", /*compress=*/false);
}

std::string GetRawCatalogInfo(TPDFDocument& document, std::string_view key) {
  return BytesOfStringOrStream(document.RootDict().Find(key));
}

bool SetRawCatalogInfo(TPDFDocument& document, std::string_view key, std::string_view value, TPDFStorageMode mode) {
  if (document.Security().Crypt()) return false;
  TPDFDictionary& catalog = document.RootDict();
  // Comes before the branches because storing a string or removing the entry only drops the
  // reference to an old stream, whose object would otherwise keep the data.
  EraseCustomStream(catalog, key);
  const bool compress = mode == TPDFStorageMode::kCompressedStream;
  if (value.empty()) {
    catalog.PurgeKey(key);
  } else if (mode == TPDFStorageMode::kString) {
    catalog.AddString(key, value);
  } else if (auto* stream = catalog.Find<TPDFStream>(key)) {
    // The stream object is reused, so anything else that refers to it sees the new value too.
    stream->SetTo(std::string(value), compress);
  } else {
    // PDF allows streams only as indirect objects, so the catalog gets a reference.
    catalog.Add(key, document.Structure().NewObjRef(document.Structure().NewStream(std::string(value), compress)));
  }
  return true;
}

bool IsStandardCatalogKey(std::string_view key) { return std::ranges::count(kStandardKeys, key) > 0; }

std::vector<std::string> GetCatalogKeys(TPDFDocument& document) {
  std::vector<std::string> keys;
  for (const TPDFEntry& entry : document.RootDict().Entries()) {
    // "Extensions", which SetExtensionLevel writes, is newer than the table and is therefore
    // listed here.
    if (!IsStandardCatalogKey(entry.key)) keys.emplace_back(entry.key);
  }
  return keys;
}

bool IsTaggedPDF(TPDFDocument& document) {
  const auto* mark_info = document.RootDict().Find<TPDFDictionary>("MarkInfo");
  return mark_info && mark_info->BoolValue("Marked");
}

void SetMarkInfo(TPDFDocument& document, bool marked) {
  document.RootDict().EnsureDictionary("MarkInfo")->AddBool("Marked", marked);
}

std::string GetBaseURL(TPDFDocument& document) {
  return BytesOfStringOrStream(document.RootDict().FindPath<TPDFString>({"URI", "Base"}));
}

void SetBaseURL(TPDFDocument& document, std::string_view url) {
  document.RootDict().EnsureDictionary("URI")->AddString("Base", url);
}

void SetExtensionLevel(TPDFDocument& document, int level) {
  TPDFDictionary* extension = document.RootDict().EnsureDictionary("Extensions")->AddDictionary("ADBE");
  extension->AddName("BaseVersion", "1.7");
  extension->AddNumber("ExtensionLevel", level);
}

bool RemoveUsageRights(TPDFDocument& document) {
  auto* permissions = document.RootDict().Find<TPDFDictionary>("Perms");
  if (!permissions) return false;
  permissions->PurgeKey("UR");
  permissions->PurgeKey("UR3");
  // Other permissions keep the dictionary alive; it goes only when the two usage rights were all
  // it held.
  if (permissions->IsEmpty()) document.RootDict().PurgeKey("Perms");
  return true;
}

TPDFDictionary* FindAcroForm(TPDFDocument& document) {
  TPDFDictionary& catalog = document.RootDict();
  // A dictionary under the right key wins, and a misspelt one beside it is then left alone.
  if (!catalog.Find<TPDFDictionary>("AcroForm") && catalog.Find<TPDFDictionary>("Acroform")) {
    // Clears a value that is no dictionary, so that the renamed entry does not meet another with
    // the same key.
    catalog.PurgeKey("AcroForm");
    catalog.RenameKey("Acroform", "AcroForm");
  }
  return catalog.Find<TPDFDictionary>("AcroForm");
}

TPDFDictionary& NewAcroForm(TPDFDocument& document) {
  if (TPDFDictionary* existing = FindAcroForm(document)) return *existing;
  TPDFDictionary* form = document.Structure().MakeIndirect(document.Structure().NewDictionary());
  form->AddArray("Fields");
  document.RootDict().Add("AcroForm", form);
  // Sent only for a new form, and after the catalog holds it, so that a listener can already find
  // it.
  document.Notify(DocumentEvent::kFormChanged);
  return *form;
}

}  // namespace veldomark
