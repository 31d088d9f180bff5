/*
 * Turns the width arrays of a CID font into code ranges once, at construction, so that a lookup
 * afterwards is only a search in one or two maps. ReadRanges fills both maps with the same code,
 * one value to a range for widths and three for vertical writing. Find falls back on the defaults
 * for a CID that no range covers.
 */
#include "engine/fonts/reading/cid_metrics.h"

#include "engine/core/objects.h"

namespace veldomark {
namespace {

constexpr int kMaxCID = 0xFFFF;
/// Every CID twice. An array that names one long list again and again could ask for any number.
constexpr size_t kMaxRanges = 2 * kMaxCID;

template <size_t kCount>
std::array<double, kCount> ValuesAt(const TPDFArray& array, int index) {
  std::array<double, kCount> values;
  for (double& value : values) value = array.NumberAt(index++);
  return values;
}

/// Reads groups of the forms "first [values of first, values of the next, ...]" and "first last values".
template <size_t kCount>
void ReadRanges(const TPDFArray* array, CodeRangeMap<CIDMetrics::Range<kCount>>& ranges) {
  constexpr int kStep = kCount;
  // The limit is tested once a group, so a last long list may carry the count past it. [10 [500
  // 600] 20 30 700] gives CID 10 the width 500, CID 11 600, and CIDs 20 to 30 700.
  for (int i = 0; array && i + 1 < array->Count() && ranges.Ranges().size() < kMaxRanges;) {
    auto cid = static_cast<uint32_t>(array->IntAt(i));
    if (const auto* list = array->At<TPDFArray>(i + 1)) {
      for (int item = 0; item + kStep <= list->Count() && cid <= kMaxCID; item += kStep, ++cid) {
        ranges.Add({cid, cid, ValuesAt<kCount>(*list, item)});
      }
      i += 2;
    } else {
      ranges.Add({cid, static_cast<uint32_t>(array->IntAt(i + 1)), ValuesAt<kCount>(*array, i + 2)});
      i += 2 + kStep;
    }
  }
}

}  // namespace

CIDMetrics::CIDMetrics(const TPDFDictionary& cid_font, bool vertical)
    : default_width_(cid_font.NumberValue("DW", 1000)) {
  ReadRanges(cid_font.Find<TPDFArray>("W"), widths_);
  // `vertical_` stays empty for a horizontal font, and Find then skips its search.
  if (!vertical) return;
  ReadRanges(cid_font.Find<TPDFArray>("W2"), vertical_);
  if (const auto* defaults = cid_font.Find<TPDFArray>("DW2")) {
    default_origin_y_ = defaults->NumberAt(0, default_origin_y_);
    default_vertical_advance_ = defaults->NumberAt(1, default_vertical_advance_);
  }
}

GlyphMetrics CIDMetrics::Find(uint16_t cid) const {
  const auto* horizontal = widths_.Find(cid);
  const double width = horizontal ? horizontal->values[0] : default_width_;
  if (const auto* own = vertical_.Empty() ? nullptr : vertical_.Find(cid)) {
    return {width, own->values[0], own->values[1], own->values[2]};
  }
  return {width, default_vertical_advance_, width / 2, default_origin_y_};
}

}  // namespace veldomark
