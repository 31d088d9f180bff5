// The tiling patterns that stand for a metafile's hatch and bitmap brushes.
#pragma once

#include <map>
#include <string>

#include "platform/gdi/bitmap.h"

namespace veldomark {

class TPDFDictionary;

class TPDFPattern {
 public:
  explicit TPDFPattern(Bitmap bitmap) : bitmap_(std::move(bitmap)) {}
  TPDFPattern(int hatch_style, TColor color) : hatch_style_(hatch_style), hatch_color_(color) {}

  /// The name under which `resources` lists this pattern with the black pixels of its bitmap in `ink`. The pattern is
  /// written the first time that a colour is asked for.
  const std::string& NameInColor(TColor ink, TPDFDictionary& resources);

 private:
  Bitmap bitmap_;
  int hatch_style_ = 0;
  TColor hatch_color_ = kBlackColor;
  std::string base_name_;
  std::map<TColor, std::string> names_;
};

/// An 8 x 8 cell with the lines of a hatch style in `color`, on white.
Bitmap HatchBitmap(int hatch_style, TColor color);

}  // namespace veldomark
