// The information dictionary, custom entries of the catalog, and the initial view.
#include "engine/document/metadata/information.h"

#include <algorithm>
#include <span>

#include "engine/api/facade_codes.h"
#include "engine/api/facade_state.h"
#include "engine/core/text_strings.h"
#include "engine/document/drawing/paint_resources.h"
#include "engine/document/metadata/catalog.h"
#include "engine/document/metadata/document_metadata.h"
#include "engine/document/metadata/initial_view.h"
#include "platform/system/files.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

enum InformationKey { kVersion = 0, kCreationDate = 7, kModDate = 8, kLastWritableKey = 10 };

enum Location { kInInformation = custom_location::kInformation, kInCatalog = custom_location::kCatalog };

bool IsCustomInformationKey(std::string_view key) {
  return std::ranges::count(std::span(kInformationKeys).first(kCreationDate), key) == 0;
}

bool IsCustomCatalogKey(std::string_view key) {
  constexpr std::string_view kLaterKeys[] = {"", "Extensions", "Requirements", "Collection", "NeedsRendering"};
  return !IsStandardCatalogKey(key) && std::ranges::count(kLaterKeys, key) == 0;
}

bool IsKnownVersion(std::u16string_view text) {
  return text.size() == 3 && text.starts_with(u"1.") && text[2] >= u'0' && text[2] <= u'7';
}

/// Each key in quotes, followed by a comma.
std::u16string QuotedList(const std::vector<std::string>& keys) {
  std::string list;
  for (const std::string& key : keys) list += '"' + key + "\",";
  return AnsiToWide(list);
}

}  // namespace

std::u16string TZaltoPDF::GetInformation(int key) {
  state_->ClearError();
  if (key == kVersion) return Latin1ToWide(state_->Document().Version());
  if (key < 0 || key > kModDate) return {};
  const std::u16string value = GetInfo(state_->Document(), kInformationKeys[key]);
  if (key < kCreationDate) return value;

  const std::u16string date = NormalizeInfoDate(value);
  if (date.empty()) state_->Fail(ErrorCode::kNoData);
  return date;
}

int TZaltoPDF::SetInformation(int key, std::u16string_view new_value) {
  TPDFDocument& document = state_->ChangeDocument();
  state_->ClearError();
  if (key < 0 || key > kLastWritableKey) return state_->Fail(ErrorCode::kUnknownInformationKey);
  if (key != kVersion) {
    SetInfo(document, kInformationKeys[key], new_value);
  } else if (IsKnownVersion(new_value)) {
    document.SetVersion(WideLowBytes(new_value));
  }
  if (key == kModDate) document.Settings().user_mod_date = true;
  return key > kModDate || GetInformation(key) == new_value;
}

int TZaltoPDF::SetCustomInformation(std::u16string_view key, std::u16string_view new_value) {
  TPDFDocument& document = state_->ChangeDocument();
  const std::string name = WideToAnsi(key);
  if (!IsCustomInformationKey(name)) return 0;
  SetInfo(document, name, new_value);
  return 1;
}

std::u16string TZaltoPDF::GetCustomInformation(std::u16string_view key) {
  return DecodePDFTextString(RetrieveCustomDataToString(WideToAnsi(key), kInInformation));
}

int TZaltoPDF::RemoveCustomInformation(std::u16string_view key) {
  RemoveInfo(state_->ChangeDocument(), WideToAnsi(key));
  return 1;
}

int TZaltoPDF::SetCatalogInformation(std::u16string_view key, std::u16string_view new_value) {
  return StoreCustomDataFromString(WideToAnsi(key), EncodePDFTextString(new_value), kInCatalog, 0);
}

std::u16string TZaltoPDF::GetCatalogInformation(std::u16string_view key) {
  const std::string name = WideToAnsi(key);
  return IsCustomCatalogKey(name) ? DecodePDFTextString(GetRawCatalogInfo(state_->Document(), name)) : u"";
}

int TZaltoPDF::StoreCustomDataFromString(std::string_view key, std::string_view new_value, int location, int options) {
  TPDFDocument& document = state_->ChangeDocument();
  if (location == kInInformation && IsCustomInformationKey(key)) {
    SetRawInfo(document, key, new_value);
    return 1;
  }
  const TPDFStorageMode mode = ToEnum(options, TPDFStorageMode::kCompressedStream).value_or(TPDFStorageMode::kString);
  return location == kInCatalog && IsCustomCatalogKey(key) && SetRawCatalogInfo(document, key, new_value, mode);
}

std::string TZaltoPDF::RetrieveCustomDataToString(std::string_view key, int location) {
  return Guarded([&] {
    if (location == kInCatalog) return GetRawCatalogInfo(state_->Document(), key);
    return location == kInInformation && IsCustomInformationKey(key) ? GetRawInfo(state_->Document(), key) : "";
  });
}

int TZaltoPDF::StoreCustomDataFromFile(std::u16string_view key, std::u16string_view file_name, int location,
                                       int options) {
  return Guarded([&] {
    const std::optional<std::string> data = ReadFile(WideToPath(file_name));
    return data ? StoreCustomDataFromString(WideToAnsi(key), *data, location, options) : 0;
  });
}

int TZaltoPDF::RetrieveCustomDataToFile(std::u16string_view key, std::u16string_view file_name, int location) {
  const std::string data = RetrieveCustomDataToString(WideToAnsi(key), location);
  return !data.empty() && ReplaceFile(WideToPath(file_name), data);
}

std::u16string TZaltoPDF::GetCustomKeys(int location) {
  if (location == kInCatalog) return QuotedList(GetCatalogKeys(state_->Document()));
  if (location != kInInformation) return {};
  std::u16string list = QuotedList(GetInfoKeys(state_->Document()));
  if (!list.empty()) list.pop_back();
  return list;
}

int TZaltoPDF::SetPageMode(int new_page_mode) {
  veldomark::SetPageMode(state_->ChangeDocument(),
                         ToEnum(new_page_mode, TPDFPageMode::kUseAttachments).value_or(TPDFPageMode::kUseNone));
  return 1;
}

int TZaltoPDF::GetPageMode() { return static_cast<int>(veldomark::GetPageMode(state_->Document())); }

int TZaltoPDF::SetPageLayout(int new_page_layout) {
  veldomark::SetPageLayout(state_->ChangeDocument(),
                           ToEnum(new_page_layout, TPDFPageLayout::kNone).value_or(TPDFPageLayout::kSinglePage));
  return 1;
}

int TZaltoPDF::GetPageLayout() { return static_cast<int>(veldomark::GetPageLayout(state_->Document())); }

int TZaltoPDF::SetViewerPreferences(int option, int new_value) {
  return SetViewerPreference(state_->ChangeDocument(), static_cast<ViewerPreference>(option), new_value);
}

int TZaltoPDF::GetViewerPreferences(int option) {
  return GetViewerPreference(state_->Document(), static_cast<ViewerPreference>(option));
}

int TZaltoPDF::SetBaseURL(std::u16string_view new_base_url) {
  veldomark::SetBaseURL(state_->Document(), WideToAnsi(new_base_url));
  return 1;
}

std::u16string TZaltoPDF::GetBaseURL() { return AnsiToWide(veldomark::GetBaseURL(state_->Document())); }

int TZaltoPDF::IsTaggedPDF() { return veldomark::IsTaggedPDF(state_->Document()); }

int TZaltoPDF::RemoveUsageRights() { return veldomark::RemoveUsageRights(state_->ChangeDocument()); }

int TZaltoPDF::SetPDFAMode(int new_mode) {
  const auto mode = static_cast<PDFAMode>(new_mode);
  if (!state_->Document().Component<DocumentMetadata>().SetPDFAMode(mode)) return 0;
  if (mode == PDFAMode::k1b || mode == PDFAMode::k3b) AddOutputIntent(state_->Document());
  return 1;
}

int TZaltoPDF::SetHeaderCommentsFromString(std::string_view source) {
  state_->ChangeDocument().Settings().header_comments = source;
  return 1;
}

}  // namespace veldomark
