// The settings that steer the extraction of text.
#pragma once

#include <optional>

#include "platform/system/geometry.h"

namespace veldomark {

/// A run is what one text operator shows without a break; a block is one or more runs joined.
struct TZovExtractionOptions {
  double word_gap = 0.7;                 ///< At 0.7, runs less than one font size apart are joined.
  bool ignore_font = false;              ///< Join runs even when their fonts differ.
  bool ignore_color = false;             ///< Even when their colours differ.
  bool ignore_blocks = false;            ///< Even when their size or direction differs.
  bool sort_blocks = false;              ///< By top, then left, and not in the order of the content.
  bool command_blocks = false;           ///< Keep the runs of one operator together.
  bool split_on_double_space = false;    ///< Two blanks end a block.
  bool trim_chars_outside_area = false;  ///< Cut runs to the area, and do not only test their start.
  bool special_match = false;            ///< A run may touch only the latest block.
  bool ignore_rotated = false;
  bool trim_whitespace = false;
  bool output_non_ascii = false;  ///< Keep the control characters of composite fonts.
  bool remove_underscore_lines = false;
  bool output_cmyk = false;  ///< Report CMYK colours as such.
  bool ignore_descenders = false;
  bool ignore_overlaps = false;    ///< Drop a run whose centre lies in a block.
  bool ignore_duplicates = false;  ///< But only when it has that block's text.
  std::optional<Rect> area;        ///< In points.
  double horz_scale_factor = 5;    ///< Points to a column of text lines.
  double vert_scale_factor = 8;    ///< Points to a row.

  bool operator==(const TZovExtractionOptions&) const = default;
};

/// The caller's coordinates on a page.
struct OutputFrame {
  double page_width = 0;
  double page_height = 0;
  double scale = 1;  ///< Units to the point.
  bool from_right = false;
  bool from_top = false;

  double X(double x) const { return (from_right ? page_width - x : x) * scale; }
  double Y(double y) const { return (from_top ? page_height - y : y) * scale; }
};

}  // namespace veldomark
