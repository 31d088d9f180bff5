/*
 * Measures one line of styled text blocks and draws it on a shared baseline. The constructor
 * selects each block's style to find the line's height, descent and width, and settles the line's
 * end before the widths are added up. Draw then spreads or shifts the blocks within the column and
 * gives each its background, link and text, in that order. All of this goes through the painter's
 * state, so a style must be selected before anything is measured.
 */
#include "engine/content/html/html_line.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/content/html/html_colors.h"
#include "engine/content/html/html_host.h"
#include "engine/content/text/single_line_text.h"
#include "engine/content/text/text_metrics.h"
#include "engine/content/text/typesetter.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

void AddLink(HTMLHost& host, const PageBox& area, std::string_view target) {
  constexpr std::string_view kPageScheme = "page:";
  if (target.starts_with(kPageScheme)) {
    const std::vector<std::string_view> fields = Split(target.substr(kPageScheme.size()), ',');
    const int page = ParseInt(Trim(fields[0])).value_or(0);
    // Pages count from 1; a number that is missing or unreadable became 0 above and makes no link.
    if (page < 1) return;
    host.AddLinkToPage(area, page, fields.size() > 1 ? std::optional(ParseDecimalNumber(fields[1])) : std::nullopt);
  } else if (target.starts_with("http:") || target.starts_with("https:")) {
    host.AddLinkToWeb(area, target);
  }
  for (const std::string_view scheme : {"file:///", "file://", "file:"}) {
    if (target.starts_with(scheme)) return host.AddLinkToLocalFile(area, Utf8ToWide(target.substr(scheme.size())));
  }
}

void DrawBackground(TPDFPainter& painter, const THTMLStackItem& style, const PageBox& area) {
  // Without this, an empty colour would be read as black.
  if (style.back_color.empty()) return;
  painter.SetFillColor(ParseHTMLColor(style.back_color));
  if (style.flags & THTMLStackItem::kRoundBackground) {
    RoundedRectangle(painter, area, area.height / 3, kPaintFill);
  } else {
    Rectangle(painter, area, kPaintFill);
  }
}

}  // namespace

void SelectHTMLStyle(TPDFPainter& painter, const THTMLStackItem& style) {
  painter.SelectFont(style.font, style.size);
  painter.SetTextSpacing(style.spacing);
}

HTMLLine::HTMLLine(TPDFPainter& painter, std::vector<THTMLTextBlock> blocks)
    : painter_(painter), blocks_(std::move(blocks)) {
  if (!blocks_.empty() && blocks_.back().text.empty()) blocks_.pop_back();
  if (blocks_.empty()) return;
  for (const THTMLTextBlock& block : blocks_) {
    // Selected even for an empty block, so that the last block's font is current when SettleEnd
    // measures its text.
    SelectHTMLStyle(painter, block.style);
    if (block.text.empty()) continue;
    height_ = std::max(height_, TextHeight(painter));
    descent_ = std::max(descent_, std::abs(TextBound(painter, FontEdge::kBottom)));
  }
  SettleEnd();
  for (const THTMLTextBlock& block : blocks_) width_ += block.width;
}

// The blank at the line's end is cut so that it takes no part in alignment or justification. The
// width is then measured anew, because the text may have changed.
void HTMLLine::SettleEnd() {
  THTMLTextBlock& last = blocks_.back();
  if (last.soft_hyphen) last.text += u'-';
  if (last.text.ends_with(u' ')) last.text.pop_back();
  last.width = WideTextWidth(painter_, last.text);
}

HTMLLine::Stretch HTMLLine::Justification(double spare) const {
  int blanks = 0;
  double characters = 0;
  for (const THTMLTextBlock& block : blocks_) {
    blanks += CountSpaces(block.text);
    characters += static_cast<double>(block.text.size());
  }
  if (blanks == 0) return {};
  // A single blank would open too wide a gap, so the room goes to all characters: with 10 to
  // spare, "ab cd" gets 2 for each of its 5. With four blanks and 12 to spare, each blank gets 3.
  return blanks == 1 ? Stretch{.character = spare / characters} : Stretch{.word = spare / blanks};
}

void HTMLLine::SelectFormat(const THTMLStackItem& style, Stretch stretch) const {
  SelectHTMLStyle(painter_, style);
  painter_.SetTextAlign(TPDFAlignment::kLeft);
  painter_.SetTextScaling(100);
  painter_.SetTextRise(0);
  painter_.SetTextColor(ParseHTMLColor(style.color));
  painter_.SetTextUnderline(style.underline);
  painter_.SetTextWordSpacing(stretch.word);
  painter_.SetTextCharSpacing(stretch.character);
  if (style.flags & THTMLStackItem::kSuperscript) {
    // The underline stays that of the surrounding text, which is half as large again.
    painter_.SetUnderlineWidth(painter_.State().underline.width * 3 / 2);
    painter_.SetUnderlineDistance(style.size / 16);
    painter_.SetTextRise(style.size * 2 / 3);
  }
  // At size 12 a subscript is lowered by 4, while a superscript is raised by 8.
  if (style.flags & THTMLStackItem::kSubscript) {
    painter_.SetUnderlineDistance(style.size / 3);
    painter_.SetTextRise(-style.size / 3);
  }
}

void HTMLLine::Draw(double top, double column_width, TPDFAlignment align, std::u16string_view list_marker) const {
  const double spare = column_width - width_;
  const Stretch stretch = align >= TPDFAlignment::kJustified ? Justification(spare) : Stretch();
  // With a height of 12 and a descent of 3 the baseline lies 9 below the top, for small and large
  // blocks alike.
  const double baseline = top - (height_ - descent_);
  double offset = align == TPDFAlignment::kCenter ? spare / 2 : align == TPDFAlignment::kRight ? spare : 0;

  for (const THTMLTextBlock& block : blocks_) {
    const double growth =
        CountSpaces(block.text) * stretch.word + static_cast<double>(block.text.size()) * stretch.character;
    const PageBox area{offset + block.x, top, block.width + growth, height_};
    // Block positions come from the unstretched line, so each block moves by the growth of those
    // before it.
    offset += growth;
    SelectFormat(block.style, stretch);
    if (!block.text.empty()) {
      DrawBackground(painter_, block.style, area);
      if (HTMLHost* host = painter_.HTMLSettings().host) AddLink(*host, area, block.style.link);
      DrawWideText(painter_, {area.left, baseline}, block.text);
    }
    painter_.SetTextUnderline(TPDFUnderlineStyle::kNone);
    painter_.SetTextHighlight(TPDFHighlightStyle::kNone);
    painter_.SetTextWordSpacing(0);
    painter_.SetTextCharSpacing(0);
    if (!list_marker.empty()) {
      // The marker's width includes its blanks but it is drawn without them, so they become the
      // gap before the text. Clearing it keeps it to the first block.
      DrawWideText(painter_, {area.left - WideTextWidth(painter_, list_marker), baseline}, TrimSpaces(list_marker));
      list_marker = {};
    }
  }
}

}  // namespace veldomark
