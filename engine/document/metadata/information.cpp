/*
 * Reads and writes the information dictionary that the trailer names as Info. Reading and removing
 * go without a missing dictionary, while writing passes through GetInfoDict, which makes one. The
 * raw functions carry bytes; GetInfo and SetInfo convert them from and to wide text. SetInfo also
 * hands the value to DocumentMetadata, so a value written with SetRawInfo alone does not reach the
 * XMP packet.
 */
#include "engine/document/metadata/information.h"

#include <algorithm>

#include "engine/core/dates.h"
#include "engine/core/text_strings.h"
#include "engine/document/document.h"
#include "engine/document/metadata/catalog.h"
#include "engine/document/metadata/document_metadata.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

constexpr std::string_view kStandardKeys[] = {"Author",  "Title",    "Subject",      "Keywords",
                                              "Creator", "Producer", "CreationDate", "ModDate"};

TPDFDictionary* FindInfoDict(TPDFDocument& document) { return document.Trailer().Find<TPDFDictionary>("Info"); }

}  // namespace

TPDFDictionary& GetInfoDict(TPDFDocument& document) {
  TPDFStructure& structure = document.Structure();
  TPDFDictionary* info = FindInfoDict(document);
  // Also when it stands in the trailer itself, where its strings would escape encryption.
  if (!info || !info->IsIndirect())
    document.Trailer().Add("Info", structure.NewObjRef(info ? info : structure.NewDictionary()));
  // Looked up again because `info` is still null when the dictionary has just been made.
  return *FindInfoDict(document);
}

std::string GetRawInfo(TPDFDocument& document, std::string_view key) {
  return BytesOfStringOrStream(document.Trailer().FindPath({"Info", key}));
}

std::u16string GetInfo(TPDFDocument& document, std::string_view key) {
  return DecodePDFTextString(GetRawInfo(document, key));
}

void SetRawInfo(TPDFDocument& document, std::string_view key, std::string_view bytes) {
  TPDFDictionary& info = GetInfoDict(document);
  EraseCustomStream(info, key);
  // An indirect string is changed in place, so that other references to it follow; any other value
  // is replaced by a new string.
  if (auto* string = info.Find<TPDFString>(key); string && string->IsIndirect()) return string->SetTo(bytes);
  info.AddString(key, bytes);
}

void SetInfo(TPDFDocument& document, std::string_view key, std::u16string_view value) {
  if (key != "dc:subject" && key != "xmpMM:subject") SetRawInfo(document, key, EncodePDFTextString(value));
  // Called for every key, since MirrorInfo itself ignores those that have no XMP property.
  document.Component<DocumentMetadata>().MirrorInfo(key, value);
}

void RemoveInfo(TPDFDocument& document, std::string_view key) {
  TPDFDictionary* info = FindInfoDict(document);
  if (!info || document.Security().Crypt()) return;
  EraseCustomStream(*info, key);
  info->PurgeKey(key);
}

std::vector<std::string> GetInfoKeys(TPDFDocument& document) {
  std::vector<std::string> keys;
  const TPDFDictionary* info = FindInfoDict(document);
  if (!info) return keys;
  for (const TPDFEntry& entry : info->Entries()) {
    if (std::ranges::count(kStandardKeys, entry.key) == 0) keys.emplace_back(entry.key);
  }
  return keys;
}

std::u16string NowAsInfoDate() { return Latin1ToWide(NowAsPDFDate()); }

std::u16string NormalizeInfoDate(std::u16string_view date) {
  // The template fills in what the date lacks, by position: "2024" becomes "D:2024", 6 characters,
  // and takes the rest from index 6 to give "D:20240101000000-00'00'".
  constexpr std::u16string_view kDefaults = u"D:YYYY0101000000-00'00'";
  constexpr size_t kShortest = std::u16string_view(u"D:YYYY").size();
  std::u16string full = date.starts_with(u"D:") ? u"" : u"D:";
  full += date;
  // Only the length is checked, from 6 to 23 characters. The upper bound also keeps substr below
  // within the template, beyond whose end it would throw.
  if (full.size() < kShortest || full.size() > kDefaults.size()) return {};
  return full.append(kDefaults.substr(full.size()));
}

void UpdateModDate(TPDFDocument& document) {
  if (!document.Settings().user_mod_date) SetInfo(document, "ModDate", NowAsInfoDate());
}

}  // namespace veldomark
