// The metrics that a CID font's dictionary gives its glyphs: "W" and "DW", and "W2" and "DW2" for vertical writing.
#pragma once

#include "engine/core/cmaps/code_range_map.h"
#include "engine/fonts/font_collection_data.h"

namespace veldomark {

class CIDMetrics {
 public:
  CIDMetrics(const TPDFDictionary& cid_font, bool vertical);

  GlyphMetrics Find(uint16_t cid) const;
  /// What the ranges take in memory.
  size_t Bytes() const {
    return widths_.Ranges().capacity() * sizeof(Range<1>) + vertical_.Ranges().capacity() * sizeof(Range<3>);
  }

  /// One width, or the advance and origin for vertical writing, that consecutive CIDs share.
  template <size_t kCount>
  struct Range {
    uint32_t start_code;
    uint32_t end_code;
    std::array<double, kCount> values;
  };

 private:
  // Where entries overlap, as when a wide range gives most CIDs one width and later entries the exceptions, other
  // readers take the entry that starts nearest below the CID.
  CodeRangeMap<Range<1>> widths_{RangeOverlap::kLatestStartWins};
  CodeRangeMap<Range<3>> vertical_{RangeOverlap::kLatestStartWins};
  double default_width_;
  double default_origin_y_ = 880;
  double default_vertical_advance_ = -1000;
};

}  // namespace veldomark
