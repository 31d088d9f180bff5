// The text blocks of a page, as the facade hands them out.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/extract/text_funnel.h"

namespace veldomark {

/// Items, and the things in them, are numbered from 1. For a number out of range, a text is empty and a number is -1.
class TPDFTextList {
 public:
  /// The blocks of the funnel in their output order. Corners and widths stay in points.
  TPDFTextList(const TPDFTextFunnel& funnel, double page_height);

  int TextCount() const { return static_cast<int>(items_.size()); }
  std::u16string TextString(int index) const;
  /// 1 to 8: x and y of the bottom left, bottom right, top right and top left corners.
  double TextBounds(int index, int bounds_index) const;
  std::u16string TextFontName(int index) const;
  int TextObjNumber(int index) const;
  double TextFontSize(int index) const;
  double TextDescent(int index) const;
  bool TextDrawnLeftward(int index) const { return Find(index) && Find(index)->block.drawn_leftward; }
  int TextFirstShow(int index) const { return Find(index) ? Find(index)->block.first_show : -1; }
  int TextFirstGlyphShow(int index) const { return Find(index) ? Find(index)->block.first_glyph_show : -1; }
  int TextLastShow(int index) const { return Find(index) ? Find(index)->block.last_show : -1; }
  /// The number of colour components.
  int TextColorType(int index) const;
  double TextColor(int index, int component) const;
  double TextCharWidth(int index, int position) const;
  /// The corners of each character of TextString, in points: bottom left, bottom right, top right, top left.
  std::vector<std::array<Point, 4>> TextCharBoxes(int index) const;
  /// All of an item, in lines such as "FNT:Helvetica".
  std::u16string TextBlockAsString(int index, const OutputFrame& frame) const;

 private:
  struct TPDFTextListItem {
    TPDFTextFunnelBlock block;
    std::vector<double> widths;
    /// For each character of a text turned into reading order, the drawn one it came from, or -1 for an added mark;
    /// empty when the text is as drawn.
    std::vector<int> sources;
  };

  const TPDFTextListItem* Find(int index) const {
    return index >= 1 && index <= TextCount() ? &items_[index - 1] : nullptr;
  }

  std::vector<TPDFTextListItem> items_;
};

}  // namespace veldomark
