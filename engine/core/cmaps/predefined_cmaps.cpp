#include "engine/core/cmaps/predefined_cmaps.h"

#include <map>
#include <mutex>

#include "engine/core/cmaps/cmap_parser.h"
#include "engine/core/encodings/font_data.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

std::unique_ptr<THalvikPDFLibraryCMap> BuildPredefinedCMap(std::string_view name) {
  std::unique_ptr<THalvikPDFLibraryCMap> cmap;
  if (name == "Identity-H" || name == "Identity-V") {
    cmap = std::make_unique<THalvikPDFLibraryCMap>();
    cmap->SetIdentityMapping();
    cmap->AddCodespaceRange({0, 2}, 0xFFFF);
    cmap->SetVertical(name.ends_with('V'));
  } else {
    const std::string text = LoadPredefinedCMap(name);
    if (text.empty()) return nullptr;
    cmap = ParseCMapString(text);
    cmap->SetUseCMap(GetPredefinedCMap(cmap->UseCMapName()));
  }
  cmap->SetCMapName(std::string(name));
  return cmap;
}

}  // namespace

std::string LoadPredefinedCMap(std::string_view name) { return LoadPackedResource("cmap/" + std::string(name)); }

std::shared_ptr<const THalvikPDFLibraryCMap> GetPredefinedCMap(std::string_view name) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const THalvikPDFLibraryCMap>, std::less<>> cache;
  {
    const std::lock_guard lock(mutex);
    if (const auto known = cache.find(name); known != cache.end()) return known->second;
  }
  // Built unlocked, since a CMap asks for the one it uses. Of two threads that build one, the first to finish wins.
  std::shared_ptr<const THalvikPDFLibraryCMap> cmap = BuildPredefinedCMap(name);
  if (!cmap) return nullptr;
  cmap->BuildIndexes();
  const std::lock_guard lock(mutex);
  return cache.emplace(name, cmap).first->second;
}

std::u16string_view GetCodePageUnicodeTable(CJKCodePage code_page) {
  static std::mutex mutex;
  static std::map<CJKCodePage, std::u16string> tables;  // A table, once loaded, never changes.
  const std::lock_guard lock(mutex);
  std::u16string& table = tables[code_page];
  if (table.empty()) table = Utf16LEToWide(LoadPackedResource("cid/" + std::to_string(static_cast<int>(code_page))));
  return table;
}

std::optional<CJKCodePage> CodePageOfOrdering(std::string_view ordering) {
  if (ordering == "Japan1") return CJKCodePage::kJapan1;
  if (ordering == "GB1") return CJKCodePage::kGB1;
  if (ordering == "Korea1") return CJKCodePage::kKorea1;
  if (ordering == "CNS1") return CJKCodePage::kCNS1;
  return std::nullopt;
}

}  // namespace veldomark
