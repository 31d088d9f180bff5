/*
 * Turns a CMap name into a shared object that is ready for lookups. GetPredefinedCMap tries a
 * cache first; on a miss, BuildPredefinedCMap sets up an Identity CMap in code or decodes packed
 * bytes through PackedReader, then gets the parent through GetPredefinedCMap again. The CID
 * records are viewed in place, so the packed bytes must outlive the CMap.
 */
#include "engine/core/cmaps/predefined_cmaps.h"

#include <map>
#include <mutex>

#include "engine/core/cmaps/cmap.h"
#include "engine/core/encodings/font_data.h"

namespace veldomark {
namespace {

/// Reads the numbers of a packed CMap, each in 7-bit groups, least significant first.
class PackedReader {
 public:
  explicit PackedReader(std::string_view bytes) : rest_(bytes) {}

  bool Failed() const { return failed_; }

  uint8_t Byte() {
    if (rest_.empty()) return Fail();
    const auto byte = static_cast<uint8_t>(rest_[0]);
    rest_.remove_prefix(1);
    return byte;
  }

  uint64_t Number() {
    uint64_t value = 0;
    // Byte 0xAC then 0x02 gives 0x2C + (2 << 7) = 300. Input that runs out yields a 0 byte, which
    // ends the number, so the result counts only if Failed() is false. A tenth byte that still
    // asks for more is a failure.
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t byte = Byte();
      value |= uint64_t{byte & 0x7Fu} << shift;
      if (!(byte & 0x80)) return value;
    }
    return Fail();
  }

  std::string_view Bytes(size_t count) {
    if (count > rest_.size()) {
      Fail();
      return {};
    }
    const std::string_view bytes = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return bytes;
  }

  std::string_view Rest() const { return rest_; }

 private:
  // Dropping the remaining bytes makes a failure stick, so a caller may read several fields and
  // test Failed() once.
  uint8_t Fail() {
    failed_ = true;
    rest_ = {};
    return 0;
  }

  std::string_view rest_;
  bool failed_ = false;
};

// Indexed by the type byte of the packed form; 2 and anything above it mean kToUnicode.
constexpr TPDFHalvikPDFLibraryCMapType kPackedTypes[] = {TPDFHalvikPDFLibraryCMapType::kToCode,
                                                         TPDFHalvikPDFLibraryCMapType::kGIDToCID,
                                                         TPDFHalvikPDFLibraryCMapType::kToUnicode};

/// The form that scripts/pack_font_data.py gives a predefined CMap; null when it is damaged. The ranges of CIDs stay
/// where they lie.
std::unique_ptr<THalvikPDFLibraryCMap> ReadPackedCMap(std::string_view packed) {
  PackedReader reader(packed);
  auto cmap = std::make_unique<THalvikPDFLibraryCMap>();
  cmap->SetVertical(reader.Byte() != 0);
  cmap->SetCMapType(kPackedTypes[std::min<size_t>(reader.Byte(), std::size(kPackedTypes) - 1)]);
  cmap->SetUseCMapName(std::string(reader.Bytes(reader.Number())));
  // Testing Failed() here keeps a damaged, huge count from looping over zeros.
  for (uint64_t count = reader.Number(); count > 0 && !reader.Failed(); --count) {
    const uint8_t length = reader.Byte();
    // Read in a statement of its own, because the order in which call arguments are evaluated is
    // unspecified and the low bound comes first in the bytes.
    const auto low = static_cast<uint32_t>(reader.Number());
    cmap->AddCodespaceRange({low, length}, static_cast<uint32_t>(reader.Number()));
  }
  const bool has_one_byte_codes = reader.Byte() != 0;
  const uint64_t count = reader.Number();
  const std::string_view records = reader.Rest();
  // The records must fill the rest exactly: for a count of 3, 24 bytes pass, while 25 also divide
  // to 3 but leave a remainder. Dividing the size, not multiplying the count, avoids overflow.
  if (reader.Failed() || records.size() / PackedCIDRanges::kRecordSize != count ||
      records.size() % PackedCIDRanges::kRecordSize != 0) {
    return nullptr;
  }
  cmap->SetPackedCIDRanges(PackedCIDRanges(records), has_one_byte_codes);
  return cmap;
}

std::unique_ptr<THalvikPDFLibraryCMap> BuildPredefinedCMap(std::string_view name) {
  std::unique_ptr<THalvikPDFLibraryCMap> cmap;
  if (name == "Identity-H" || name == "Identity-V") {
    cmap = std::make_unique<THalvikPDFLibraryCMap>();
    cmap->SetIdentityMapping();
    cmap->AddCodespaceRange({0, 2}, 0xFFFF);
    cmap->SetVertical(name.ends_with('V'));
  } else {
    const std::string_view packed = LoadPredefinedCMap(name);
    if (packed.empty() || !(cmap = ReadPackedCMap(packed))) return nullptr;
    // A parent that cannot be built arrives as null and does not fail this CMap.
    cmap->SetUseCMap(GetPredefinedCMap(cmap->UseCMapName()));
  }
  cmap->SetCMapName(std::string(name));
  return cmap;
}

}  // namespace

std::string_view LoadPredefinedCMap(std::string_view name) { return FindPackedResource("cmap/" + std::string(name)); }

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
  // Done before the CMap enters the cache, while no other thread can see it.
  cmap->BuildIndexes();
  const std::lock_guard lock(mutex);
  return cache.emplace(name, cmap).first->second;
}

CIDCharacterTable GetCodePageUnicodeTable(CJKCodePage code_page) {
  // The resource is named by the enum's number, so kJapan1 reads "cid/932".
  return CIDCharacterTable(FindPackedResource("cid/" + std::to_string(static_cast<int>(code_page))));
}

std::optional<CJKCodePage> CodePageOfOrdering(std::string_view ordering) {
  if (ordering == "Japan1") return CJKCodePage::kJapan1;
  if (ordering == "GB1") return CJKCodePage::kGB1;
  if (ordering == "Korea1") return CJKCodePage::kKorea1;
  if (ordering == "CNS1") return CJKCodePage::kCNS1;
  return std::nullopt;
}

}  // namespace veldomark
