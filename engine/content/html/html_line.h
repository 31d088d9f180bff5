// One line of HTML-formatted text: its runs of differently formatted text, measured and drawn together.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/html/html_style.h"
#include "engine/content/painter.h"

namespace veldomark {

struct THTMLTextBlock {
  THTMLStackItem style;
  std::u16string text;
  double x = 0;  ///< The left edge before the line is aligned.
  double width = 0;
  bool soft_hyphen = false;
};

/// Selects the font, size and line spacing of a style.
void SelectHTMLStyle(TPDFPainter& painter, const THTMLStackItem& style);

class HTMLLine {
 public:
  /// Settles the line's end (an empty block, a soft hyphen, a final blank) and measures it.
  HTMLLine(TPDFPainter& painter, std::vector<THTMLTextBlock> blocks);

  bool IsEmpty() const { return blocks_.empty(); }
  double Width() const { return width_; }
  double Height() const { return height_; }
  double Descent() const { return descent_; }
  /// The distance from this line's top to the next one's.
  double Advance() const { return IsEmpty() ? 0 : height_ + blocks_.back().style.spacing; }

  /// Draws the line, aligned in a column of that width. `list_marker` ends just before the first block.
  void Draw(double top, double column_width, TPDFAlignment align, std::u16string_view list_marker) const;

 private:
  struct Stretch {
    double word = 0;
    double character = 0;
  };

  void SettleEnd();
  Stretch Justification(double spare) const;
  void SelectFormat(const THTMLStackItem& style, Stretch stretch) const;

  TPDFPainter& painter_;
  std::vector<THTMLTextBlock> blocks_;
  double width_ = 0;
  double height_ = 0;
  double descent_ = 0;
};

}  // namespace veldomark
