#include "engine/images/codecs/jbig2_decoder.h"

#include <algorithm>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>
#include <variant>

#include "engine/images/codecs/jbig2/generic_region.h"
#include "engine/images/codecs/jbig2/halftone.h"
#include "engine/images/codecs/jbig2/symbol_dictionary.h"
#include "engine/images/codecs/jbig2/text_region.h"

namespace veldomark {
namespace jbig2 {
namespace {

enum class SegmentType {
  kSymbolDictionary = 0,
  kIntermediateText = 4,
  kText = 6,
  kLosslessText = 7,
  kPatternDictionary = 16,
  kIntermediateHalftone = 20,
  kHalftone = 22,
  kLosslessHalftone = 23,
  kIntermediateGeneric = 36,
  kGeneric = 38,
  kLosslessGeneric = 39,
  kIntermediateRefinement = 40,
  kRefinement = 42,
  kLosslessRefinement = 43,
  kPageInformation = 48,
  kCodeTable = 53,
};

constexpr size_t kShortestHeader = 11;
constexpr size_t kRegionHeaderSize = 17;
constexpr size_t kRowCountSize = 4;
constexpr uint32_t kUnknownLength = 0xFFFFFFFF;
constexpr int kMostErrors = 16;  // In one stream; later segments are still read after an error.
// Sound files decode each pixel of the page a few times at most; shared dictionaries come on top.
constexpr int64_t kBudgetPerPixel = 8;
constexpr int64_t kBaseBudget = 100'000'000;

struct Segment {
  uint32_t number = 0;
  SegmentType type{};
  std::vector<uint32_t> referred;
  std::string_view data;
  std::optional<uint32_t> row_count;  // Of a generic region that was written before its height was known.

  bool IsIntermediate() const { return (static_cast<int>(type) & 3) == 0; }
  bool IsRegion() const {
    using enum SegmentType;
    return type == kText || type == kLosslessText || type == kHalftone || type == kLosslessHalftone ||
           type == kGeneric || type == kLosslessGeneric || type == kRefinement || type == kLosslessRefinement;
  }
  /// Its result is only kept for segments that refer to it.
  bool ServesOthers() const {
    using enum SegmentType;
    return type == kSymbolDictionary || type == kPatternDictionary || type == kCodeTable || type == kIntermediateText ||
           type == kIntermediateHalftone || type == kIntermediateGeneric || type == kIntermediateRefinement;
  }
};

/// A generic region of unknown length ends with a marker and its real number of rows.
void FindEndOfRegion(std::string_view rest, Segment& segment) {
  Require(rest.size() > kRegionHeaderSize, "region cut short");
  const bool mmr = rest[kRegionHeaderSize] & 1;
  const std::string_view marker(mmr ? "\0\0" : "\xFF\xAC", 2);
  const size_t position = rest.find(marker, kRegionHeaderSize + 1);
  Require(position != std::string_view::npos, "region without an end");
  segment.data = rest.substr(0, position + marker.size());
  segment.row_count = BitReader(rest.substr(segment.data.size())).Read(32);
}

Segment ReadSegment(BitReader& bits) {
  Segment segment;
  segment.number = bits.Read(32);
  bits.Skip(1);
  const bool long_page_number = bits.ReadBit();
  segment.type = static_cast<SegmentType>(bits.Read(6));

  size_t referred_count = bits.Read(3);
  if (referred_count == 7) {
    referred_count = bits.Read(29);
    bits.Skip(referred_count + 1);  // Retention flags.
  }
  bits.AlignToByte();
  Require(referred_count <= bits.RemainingBytes().size(), "header cut short");
  const int number_bits = segment.number <= 256 ? 8 : segment.number <= 65536 ? 16 : 32;
  for (size_t i = 0; i < referred_count; ++i) segment.referred.push_back(bits.Read(number_bits));
  bits.Skip(long_page_number ? 32 : 8);

  if (const uint32_t length = bits.Read(32); length != kUnknownLength) {
    segment.data = bits.RemainingBytes().substr(0, length);
  } else {
    FindEndOfRegion(bits.RemainingBytes(), segment);
  }
  bits.Skip((segment.data.size() + (segment.row_count ? kRowCountSize : 0)) * 8);
  return segment;
}

class PageDecoder {
 public:
  PageDecoder(int width, int height)
      : page_(width, height), budget_(kBaseBudget + kBudgetPerPixel * width * int64_t{height}) {}

  /// False when a segment was damaged. Later segments are still read: they often do not depend on it.
  bool ReadSegments(std::string_view data) {
    BitReader bits(data);
    int errors = 0;
    while (bits.RemainingBytes().size() >= kShortestHeader && errors < kMostErrors) {
      try {
        const Segment segment = ReadSegment(bits);
        Process(segment, segments_read_++);
      } catch (const DataError&) {
        ++errors;
      }
    }
    return errors == 0;
  }

  /// Notes where each segment number is referred to last. Dictionaries, tables and intermediate regions reach the
  /// page only through later segments that refer to them, so the others need not be decoded. The segments are seen,
  /// and counted, as ReadSegments sees them.
  void FindReferredSegments(std::string_view data) {
    BitReader bits(data);
    for (int errors = 0; bits.RemainingBytes().size() >= kShortestHeader && errors < kMostErrors;) {
      try {
        const Segment segment = ReadSegment(bits);
        for (const uint32_t number : segment.referred) last_referred_[number] = segments_found_;
        ++segments_found_;
      } catch (const DataError&) {
        ++errors;
      }
    }
  }

  const Bilevel& Page() const { return page_; }
  Bilevel TakePage() && { return std::move(page_); }
  bool HasPageInformation() const { return has_page_information_; }
  bool HasRegions() const { return has_regions_; }

 private:
  using Result = std::variant<SymbolDictionary, PatternDictionary, HuffmanTable, Bilevel>;

  struct Region {
    Bilevel pixels;  ///< May have fewer rows than the segment states: see ReadRegion.
    int64_t x;
    int64_t y;
    Combination combination;
    int64_t stated_height;
  };
  using RegionReader = void (PageDecoder::*)(const Segment&, BitReader&, Region&);

  void Process(const Segment& segment, int64_t position) {
    constexpr int64_t kItemsPerSegment = 64;  // What setting up contexts and tables is worth.
    budget_.SpendOnItems(kItemsPerSegment);
    if (segment.ServesOthers() && !IsReferredAfter(segment.number, position)) return;
    BitReader bits(segment.data);
    switch (segment.type) {
      using enum SegmentType;
      case kSymbolDictionary:
        return Keep(segment, ReadSymbolDictionarySegment(bits, JoinDictionaries(segment), Tables(segment), budget_));
      case kPatternDictionary:
        return Keep(segment, ReadPatternDictionarySegment(bits, budget_));
      case kCodeTable:
        return Keep(segment, HuffmanTable::Read(bits));
      case kPageInformation:
        return ReadPageInformation(bits);
      case kIntermediateText:
      case kText:
      case kLosslessText:
        return ReadRegion(segment, bits, &PageDecoder::ReadText);
      case kIntermediateHalftone:
      case kHalftone:
      case kLosslessHalftone:
        return ReadRegion(segment, bits, &PageDecoder::ReadHalftone);
      case kIntermediateGeneric:
      case kGeneric:
      case kLosslessGeneric:
        return ReadRegion(segment, bits, &PageDecoder::ReadGeneric);
      case kIntermediateRefinement:
      case kRefinement:
      case kLosslessRefinement:
        return ReadRegion(segment, bits, &PageDecoder::ReadRefinement);
    }
  }

  /// The size is the image dictionary's, which also settles the height of a striped page.
  void ReadPageInformation(BitReader& bits) {
    if (std::exchange(has_page_information_, true)) return;
    bits.Skip(4 * 32);  // Size and resolution.
    const bool black = bits.Read(8) >> 2 & 1;
    if (black) page_ = Bilevel(page_.Width(), page_.Height(), true);
    black_page_ = black;
  }

  void ReadRegion(const Segment& segment, BitReader& bits, RegionReader read) {
    const uint32_t width = bits.Read(32);
    const uint32_t height = std::min(bits.Read(32), segment.row_count.value_or(kUnknownLength));
    budget_.SpendOnDecoding(width, height);
    const int32_t x = static_cast<int32_t>(bits.Read(32));
    const int32_t y = static_cast<int32_t>(bits.Read(32));
    const auto combination = static_cast<Combination>(bits.Read(8) & 7);
    // A row of a generic or refinement region depends on the rows above it alone. So when the region goes straight
    // onto the page, the rows below the page, or all of them when the region misses the page, are never needed.
    int64_t rows = height;
    if (!segment.IsIntermediate() && (read == &PageDecoder::ReadGeneric || read == &PageDecoder::ReadRefinement)) {
      const bool misses = x >= page_.Width() || x + int64_t{width} <= 0 || y + int64_t{height} <= 0;
      rows = misses ? 0 : std::clamp<int64_t>(page_.Height() - int64_t{y}, 0, height);
    }
    Region region{Bilevel(static_cast<int>(width), static_cast<int>(rows)), x, y, combination, height};
    try {
      std::invoke(read, this, segment, bits, region);
    } catch (const DataError&) {
      Deliver(segment, std::move(region));  // The symbols placed before the damage.
      throw;
    }
    Deliver(segment, std::move(region));
  }

  void Deliver(const Segment& segment, Region region) {
    if (segment.IsIntermediate()) return Keep(segment, std::move(region.pixels));
    if (TakesWholePage(region)) {
      page_ = std::move(region.pixels);  // Rather than a second copy of a page that can take hundreds of megabytes.
    } else {
      page_.Combine(region.pixels, region.x, region.y, region.combination);
    }
    has_regions_ = true;
  }

  /// Whether combining the region gives the page exactly the region's pixels: it covers all of it, and it replaces the
  /// page or lies over a page that is still white.
  bool TakesWholePage(const Region& region) const {
    const bool covers = region.x == 0 && region.y == 0 && region.pixels.Width() == page_.Width() &&
                        region.pixels.Height() == page_.Height();
    const bool over_white = !has_regions_ && !black_page_ &&
                            (region.combination == Combination::kOr || region.combination == Combination::kXor);
    return covers && (region.combination == Combination::kReplace || over_white);
  }

  void ReadText(const Segment& segment, BitReader& bits, Region& region) {
    ReadTextRegionSegment(bits, JoinDictionaries(segment).symbols, Tables(segment), budget_, region.pixels);
  }

  void ReadHalftone(const Segment& segment, BitReader& bits, Region& region) {
    const auto dictionaries = Referred<PatternDictionary>(segment);
    Require(!dictionaries.empty(), "missing pattern dictionary");
    ReadHalftoneRegionSegment(bits, *dictionaries.front(), budget_, region.pixels);
  }

  void ReadGeneric(const Segment&, BitReader& bits, Region& region) {
    const unsigned flags = bits.Read(8);
    if (flags & 1) {
      DecodeMmrRegion(bits.RemainingBytes(), region.pixels);
      return;
    }
    GenericCoding coding{.template_number = static_cast<int>(flags >> 1 & 3), .typical_prediction = (flags & 8) != 0};
    coding.ReadAdaptivePixels(bits);
    ArithmeticDecoder decoder(bits.RemainingBytes());
    Contexts contexts = coding.NewContexts();
    DecodeGenericRegion(coding, decoder, contexts, region.pixels);
  }

  /// Refines an intermediate region or, without one, the part of the page that it covers.
  void ReadRefinement(const Segment& segment, BitReader& bits, Region& region) {
    const unsigned flags = bits.Read(8);
    RefinementCoding coding{.template_number = static_cast<int>(flags & 1), .typical_prediction = (flags & 2) != 0};
    coding.ReadAdaptivePixels(bits);
    if (region.pixels.Height() == 0) return;  // No row to decode, so no reference is needed.
    const auto intermediate = Referred<Bilevel>(segment);
    // Below the page, the page gives white; an intermediate region gives all its rows, which the last rows decoded
    // may look at.
    const Bilevel reference =
        intermediate.empty()
            ? page_.Extract(region.x, region.y, region.pixels.Width(), region.pixels.Height())
            : intermediate.front()->Extract(
                  0, 0, region.pixels.Width(),
                  static_cast<int>(std::min<int64_t>(region.stated_height, intermediate.front()->Height())));
    ArithmeticDecoder decoder(bits.RemainingBytes());
    Contexts contexts = coding.NewContexts();
    DecodeRefinementRegion(coding, {reference}, decoder, contexts, region.pixels);
  }

  bool IsReferredAfter(uint32_t number, int64_t position) const {
    const auto last = last_referred_.find(number);
    return last != last_referred_.end() && last->second > position;
  }

  void Keep(const Segment& segment, Result result) { results_.insert_or_assign(segment.number, std::move(result)); }

  template <typename T>
  std::vector<const T*> Referred(const Segment& segment) const {
    std::vector<const T*> found;
    for (const uint32_t number : segment.referred) {
      const auto result = results_.find(number);
      if (result != results_.end() && std::holds_alternative<T>(result->second)) {
        found.push_back(&std::get<T>(result->second));
      }
    }
    return found;
  }

  TableSelector Tables(const Segment& segment) const { return TableSelector(Referred<HuffmanTable>(segment)); }

  SymbolDictionary JoinDictionaries(const Segment& segment) {
    SymbolDictionary joined;
    const auto dictionaries = Referred<SymbolDictionary>(segment);
    for (const SymbolDictionary* dictionary : dictionaries) {
      budget_.SpendOnItems(std::ssize(dictionary->symbols));
      joined.symbols.insert(joined.symbols.end(), dictionary->symbols.begin(), dictionary->symbols.end());
    }
    if (!dictionaries.empty()) {
      joined.generic_contexts = dictionaries.back()->generic_contexts;
      joined.refinement_contexts = dictionaries.back()->refinement_contexts;
    }
    return joined;
  }

  Bilevel page_;
  WorkBudget budget_;
  std::map<uint32_t, Result> results_;
  bool has_page_information_ = false;
  bool has_regions_ = false;
  bool black_page_ = false;  ///< As the page information makes it, before any region.
  std::unordered_map<uint32_t, int64_t> last_referred_;
  int64_t segments_found_ = 0;
  int64_t segments_read_ = 0;
};

}  // namespace
}  // namespace jbig2

std::optional<jbig2::Bilevel> DecodeJbig2(std::string_view data, std::string_view globals, int width, int height) {
  jbig2::PageDecoder decoder(width, height);
  decoder.FindReferredSegments(globals);
  decoder.FindReferredSegments(data);
  decoder.ReadSegments(globals);
  const bool sound = decoder.ReadSegments(data);
  if (!decoder.HasRegions() && !(sound && decoder.HasPageInformation())) return std::nullopt;

  return std::move(decoder).TakePage();
}

// Follows DecodeJbig2: a region that goes onto the page gives one, and so does page information in sound data.
bool Jbig2HasPage(std::string_view data, std::string_view globals, int width, int height) {
  using namespace jbig2;
  WorkBudget budget(kBaseBudget + kBudgetPerPixel * width * int64_t{height});
  bool has_page_information = false;
  bool sound = true;
  const auto has_region = [&](std::string_view stream, bool is_page) {
    BitReader bits(stream);
    for (int errors = 0; bits.RemainingBytes().size() >= kShortestHeader && errors < kMostErrors;) {
      try {
        const Segment segment = ReadSegment(bits);
        if (segment.IsRegion()) {
          BitReader region(segment.data);
          const uint32_t region_width = region.Read(32);
          budget.SpendOnDecoding(region_width, region.Read(32));  // What refuses a region before it is decoded.
          return true;
        }
        has_page_information |= segment.type == SegmentType::kPageInformation;
      } catch (const DataError&) {
        ++errors;
        if (is_page) sound = false;
      }
    }
    return false;
  };
  if (has_region(globals, false) || has_region(data, true)) return true;
  return sound && has_page_information;
}

}  // namespace veldomark
