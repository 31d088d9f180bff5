// Lays out HTML-formatted text in a column, and draws or only measures it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/html/html_line.h"
#include "engine/content/html/html_parser.h"
#include "engine/content/shapes.h"

namespace veldomark {

struct HTMLLayout {
  double height = 0;
  double rendered_width = 0;  ///< Of the widest line.
  int rendered_line_count = 0;
  double last_max_descent = 0;
  std::u16string extra;  ///< A state marker and the text that did not fit; empty when all did.
};

/// Renders one text with the painter's HTML settings.
class THTMLRenderer {
 public:
  enum class Mode { kDraw, kMeasure };

  /// A column lower than 0.1 has no limit.
  THTMLRenderer(TPDFPainter& painter, const PageBox& column, Mode mode);

  HTMLLayout Render(std::u16string_view text) &&;

 private:
  void ApplyTagEquivalents();
  void RestoreFormatting(std::u16string_view text);
  bool NextLineFits() const;
  void CutAfterElement();

  bool HandleStyleTag(const THTMLTag& tag);
  void HandleBlockTag(const THTMLTag& tag);
  void StartParagraph(const THTMLTag& tag);
  void BreakLine();
  void StartList(HTMLListType type);
  void MarkSoftHyphen();

  void LayOutWords(const std::vector<std::u16string>& words);
  void AddBlock(std::u16string text);
  void FlushLine(TPDFAlignment align);
  void FlushLine() { FlushLine(formatting_.align); }
  std::u16string TakeListMarker();

  const THTMLStackItem& Style() const { return formatting_.stack.back(); }
  void Push(THTMLStackItem style);
  double LineStart() const { return column_.left + indent_; }

  TPDFPainter& painter_;
  PageBox column_;
  Mode mode_;
  THTMLParser parser_;
  size_t element_index_ = 0;
  HTMLLayout layout_;

  HTMLFormatting formatting_;
  std::vector<THTMLTextBlock> blocks_;
  double pen_x_ = 0;
  double indent_ = 0;
  int list_counter_ = 1;
  bool marker_pending_ = false;
  bool first_paragraph_ = true;
  bool after_paragraph_tag_ = false;
};

}  // namespace veldomark
