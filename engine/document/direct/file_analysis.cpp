#include "engine/document/direct/file_analysis.h"

#include "engine/core/security/security_handler.h"
#include "engine/core/security/security_info.h"
#include "engine/document/direct/field_lookup.h"
#include "engine/document/direct/link.h"
#include "engine/document/file/reader.h"
#include "engine/document/metadata/information.h"
#include "engine/document/pages/page_tree.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

constexpr size_t kFirstSecurityItem = 20;
constexpr size_t kFirstLaterSecurityItem = 41;
constexpr int kEarlySecurityItems = 11;
constexpr int kSecurityItems = 14;

std::u16string Decimal(int64_t number) { return Latin1ToWide(std::to_string(number)); }

}  // namespace

std::vector<std::u16string> AnalyseFile(TSmartPDFLink& file, std::u16string path) {
  TPDFDocument& document = file.Document();
  const TSmartPDFCrypt* crypt = document.Reader()->Crypt();
  std::vector<std::u16string> items = {std::move(path), Decimal(file.Input().Size())};
  for (const std::string_view key : {"Author", "Title", "Subject", "Keywords", "Creator", "Producer"}) {
    items.push_back(GetInfo(document, key));
  }
  const auto* usage_rights = document.RootDict().FindPath<TPDFDictionary>({"Perms", "UR3"});
  items.insert(items.end(), {
                                Latin1ToWide(document.Version()),
                                Decimal(PageTree(document).PageCount()),
                                GetInfo(document, "CreationDate"),
                                GetInfo(document, "ModDate"),
                                Latin1ToWide(BytesToHex(document.GetDocID(0))),
                                !crypt                      ? u"None"
                                : crypt->OpenedWith().owner ? u"Owner"
                                                            : u"User",
                                usage_rights ? u"Yes" : u"No",
                                usage_rights ? usage_rights->TextValue("Name") : u"",
                            });

  items.resize(kFirstSecurityItem);
  for (int item = 0; item < kEarlySecurityItems; ++item) items.push_back(Decimal(SecurityInfo(crypt, item)));
  items.push_back(Decimal(std::ssize(TopLevelFields(document))));
  items.resize(kFirstLaterSecurityItem);
  for (int item = kEarlySecurityItems; item < kSecurityItems; ++item)
    items.push_back(Decimal(SecurityInfo(crypt, item)));
  return items;
}

}  // namespace veldomark
