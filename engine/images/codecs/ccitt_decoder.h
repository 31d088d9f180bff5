// CCITT Group 3 (one and two dimensions) and Group 4 fax decoding, after ITU-T T.4 and T.6.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/system/bit_reader.h"

namespace veldomark {

/// The parameters of the CCITTFaxDecode filter.
struct CcittOptions {
  int k = 0;  ///< Below 0: Group 4. 0: Group 3 in one dimension. Above 0: Group 3 with both kinds of rows.
  int columns = 1728;
  bool end_of_line = false;  ///< Every row is announced by an end-of-line code.
  bool encoded_byte_align = false;
  bool black_is_1 = false;
};

/// Delivers the rows of fax data one at a time. A damaged Group 3 row is completed from the row above, and decoding
/// resumes at the next end-of-line code; damaged Group 4 data ends the image, since nothing marks its rows.
class CcittDecoder {
 public:
  /// `options.columns` must be at least 1. The data is borrowed.
  CcittDecoder(std::string_view data, const CcittOptions& options);

  /// Writes (columns + 7) / 8 bytes. False, with `row` untouched, when there are no more rows.
  bool ReadRow(uint8_t* row);

  /// Skips the end-of-block code, if one follows, and gives the number of bytes that the rows read so far took.
  size_t Finish();

 private:
  enum class RowCoding { kOneDimension, kTwoDimensions, kEnd };

  bool StartsSoundly() const;
  RowCoding StartRow();
  bool DecodeRow(RowCoding coding);
  bool SkipEndOfLine();
  bool SeekEndOfLine();
  bool DecodeRuns();
  bool DecodeAgainstReference();
  int ReadRun(bool black);
  void AddChange(int position);
  void PaintRow(uint8_t* row) const;

  BitReader bits_;
  CcittOptions options_;
  bool ended_ = false;
  bool has_line_codes_ = false;
  bool has_bare_tags_ = true;
  int rows_started_ = 0;
  // The ascending positions where the colour changes, starting with white to black.
  std::vector<int> changes_;
  std::vector<int> reference_;
};

}  // namespace veldomark
