#include "engine/api/extraction_arguments.h"

namespace veldomark {
namespace {

using Options = TZovExtractionOptions;

/// In the order of their option numbers, from 1.
constexpr bool Options::*kSwitches[] = {
    &Options::ignore_font,
    &Options::ignore_color,
    &Options::ignore_blocks,
    &Options::output_cmyk,
    &Options::sort_blocks,
    &Options::ignore_descenders,
    &Options::ignore_overlaps,
    &Options::ignore_duplicates,
    &Options::split_on_double_space,
    &Options::trim_chars_outside_area,
    &Options::special_match,
    &Options::ignore_rotated,
    &Options::trim_whitespace,
    &Options::output_non_ascii,
    &Options::remove_underscore_lines,
};

}  // namespace

bool SetExtractionSwitch(Options& options, int option_id, int value) {
  if (option_id < 1 || option_id > std::ssize(kSwitches) || value < 0 || value > 1) return false;
  options.*kSwitches[option_id - 1] = value == 1;
  return true;
}

bool SetExtractionScaling(Options& options, double horizontal, double vertical) {
  if (!(horizontal >= 1 && vertical >= 1)) return false;
  options.horz_scale_factor = horizontal;
  options.vert_scale_factor = vertical;
  return true;
}

std::optional<TPDFTextFunnel::Unit> TextBlockUnit(int layout) {
  if (layout == static_cast<int>(TextLayout::kBlockCSV)) return TPDFTextFunnel::Unit::kPhrases;
  if (layout == static_cast<int>(TextLayout::kWordCSV)) return TPDFTextFunnel::Unit::kWords;
  return std::nullopt;
}

}  // namespace veldomark
