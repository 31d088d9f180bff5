// The document information dictionary.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldomark {

class TPDFDictionary;
class TPDFDocument;

/// The entries that the facade's information keys stand for, by number: 0 is the file's version, which no entry holds,
/// and the last two are written into the metadata alone.
inline constexpr std::string_view kInformationKeys[] = {"",         "Author",     "Title",        "Subject",
                                                        "Keywords", "Creator",    "Producer",     "CreationDate",
                                                        "ModDate",  "dc:subject", "xmpMM:subject"};

/// Made when missing.
TPDFDictionary& GetInfoDict(TPDFDocument& document);

/// A string's bytes or a stream's decoded data; empty for anything else.
std::string GetRawInfo(TPDFDocument& document, std::string_view key);
std::u16string GetInfo(TPDFDocument& document, std::string_view key);

void SetRawInfo(TPDFDocument& document, std::string_view key, std::string_view bytes);
/// Also mirrors the standard entries into the XMP packet. "dc:subject" and "xmpMM:subject" go there alone.
void SetInfo(TPDFDocument& document, std::string_view key, std::u16string_view value);
/// Does nothing to an encrypted document.
void RemoveInfo(TPDFDocument& document, std::string_view key);

/// The keys other than the six standard texts and the two dates.
std::vector<std::string> GetInfoKeys(TPDFDocument& document);

/// The local time as the two date entries hold it.
std::u16string NowAsInfoDate();
/// A date completed to the full form, "D:YYYYMMDDHHmmSS+HH'mm'"; empty when it is too short or too long for that.
std::u16string NormalizeInfoDate(std::u16string_view date);
/// Sets ModDate to now, unless the caller has chosen it.
void UpdateModDate(TPDFDocument& document);

}  // namespace veldomark
