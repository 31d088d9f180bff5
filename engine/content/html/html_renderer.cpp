// The renderer's main loop, its line breaking and the cutting of text that does not fit.
#include "engine/content/html/html_renderer.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/content/html/html_state_marker.h"
#include "engine/content/text/text_metrics.h"
#include "engine/content/text/typesetter.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

constexpr double kSmallestHeightLimit = 0.1;
constexpr double kUnlimitedHeight = 999999;
constexpr double kFitTolerance = 0.05;

/// Words as markup again, each followed by a blank.
std::u16string WordsAsMarkup(std::u16string_view first, std::span<const std::u16string> others) {
  std::u16string text(first);
  if (!first.empty()) text += u' ';
  for (const std::u16string& word : others) text += word + u' ';
  return ReplaceAll(ReplaceAll(text, u"<", u"&lt;"), u">", u"&gt;");
}

}  // namespace

THTMLRenderer::THTMLRenderer(TPDFPainter& painter, const PageBox& column, Mode mode)
    : painter_(painter), column_(column), mode_(mode) {
  // Callers without a height limit pass 0; a huge height spares NextLineFits a special case.
  if (column_.height < kSmallestHeightLimit) column_.height = kUnlimitedHeight;
}

HTMLLayout THTMLRenderer::Render(std::u16string_view text) && {
  if (!painter_.HTMLSettings().normal_font) return {};
  // The order matters: tags are renamed before the loop compares names, and the saved formatting
  // is read from the full text because the parser has already dropped the marker.
  parser_.Parse(text);
  ApplyTagEquivalents();
  RestoreFormatting(text);
  for (; element_index_ < parser_.Elements().size(); ++element_index_) {
    const auto& content = parser_.Elements()[element_index_].content;
    if (const auto* tag = std::get_if<THTMLTag>(&content)) {
      after_paragraph_tag_ = tag->tag_type == "p" || tag->tag_type == "/p";
      if (!HandleStyleTag(*tag)) HandleBlockTag(*tag);
    } else {
      LayOutWords(std::get<THTMLWords>(content).words);
    }
    // Nothing is cut before the first words are laid out, so that a box too low for one line still shows that line.
    const bool laid_out = !blocks_.empty() || layout_.rendered_line_count > 0;
    if (!layout_.extra.empty() || (laid_out && !NextLineFits())) {
      CutAfterElement();
      break;
    }
  }
  FlushLine();
  return std::move(layout_);
}

void THTMLRenderer::ApplyTagEquivalents() {
  // An entry such as font:size=5:color=red gives the tag's new name, then its extra attributes.
  // These go behind the written ones, where Attribute prefers them.
  for (const auto& [new_tag, existing_tag] : painter_.HTMLSettings().equivalent_tags) {
    const std::vector<std::string_view> fields = Split(existing_tag, ':');
    for (THTMLElement& element : parser_.Elements()) {
      auto* tag = std::get_if<THTMLTag>(&element.content);
      if (!tag || tag->tag_type != new_tag) continue;
      tag->tag_type = fields.front();
      tag->attributes.insert(tag->attributes.end(), fields.begin() + 1, fields.end());
    }
  }
}

void THTMLRenderer::RestoreFormatting(std::u16string_view text) {
  HTMLFormatting restored = ReadStateMarker(text, painter_.HTMLSettings());
  // The base style lies below the restored ones, so the stack is never empty and Style stays
  // valid. StartList needs the text size that Push selected, and the pen comes last because it
  // depends on the indent.
  Push({.font = painter_.HTMLSettings().normal_font});
  for (THTMLStackItem& style : restored.stack) Push(std::move(style));
  formatting_.align = restored.align;
  if (restored.list != HTMLListType::kNone) StartList(restored.list);
  pen_x_ = LineStart();
}

bool THTMLRenderer::NextLineFits() const {
  // Adds one more line in the selected font to the height already used. With a limit of 30, 20
  // used, a text height of 10 and no spacing, 30.05 covers 30 and the line fits.
  return column_.height + kFitTolerance >= TextHeight(painter_) + layout_.height + painter_.State().text.line_spacing;
}

void THTMLRenderer::CutAfterElement() {
  // The marker goes in front of the words that LayOutWords left over. The source behind the
  // current element follows as written, so its tags pass through the equivalents again in the next
  // call.
  layout_.extra.insert(0, WriteStateMarker(formatting_));
  if (element_index_ + 1 == parser_.Elements().size()) return;
  layout_.extra += parser_.HTMLTextInput().substr(parser_.Elements()[element_index_ + 1].position);
}

void THTMLRenderer::Push(THTMLStackItem style) {
  painter_.SelectFont(style.font, style.size);
  formatting_.stack.push_back(std::move(style));
}

void THTMLRenderer::LayOutWords(const std::vector<std::u16string>& words) {
  const TextMeasurer measurer(painter_, TextForm::kWide);
  std::u16string run;
  TextExtent run_extent;
  for (size_t index = 0; index < words.size(); ++index) {
    std::u16string_view word = words[index];
    // A leading blank is dropped right after a paragraph tag or at the column's left edge. A blank
    // at the end was already added to the run with the word before it.
    if (word.empty() && (std::exchange(after_paragraph_tag_, false) || pen_x_ == column_.left)) continue;

    // Lines are closed until what is left of the word fits.
    while (!word.empty()) {
      const double room = column_.Right() - pen_x_;
      const bool starts_line = run.empty() && pen_x_ == LineStart();
      // Only a word that opens a line may be split. Elsewhere the run and the whole word are
      // tested together, and a word that does not fit moves to a new line, where the next pass may
      // split it.
      const size_t length = starts_line ? measurer.FittingLength(word, room) : word.size();
      if (length == word.size() && !(measurer.Width(run_extent + measurer.Extent(word)) > room)) break;
      if (starts_line) {
        run = word.substr(0, length);
        word.remove_prefix(length);
      }
      if (run.ends_with(u' ')) run.pop_back();
      AddBlock(std::exchange(run, {}));
      run_extent = {};
      const bool too_wide = blocks_.back().width > column_.width;
      FlushLine();
      // Layout stops when a block is wider than the whole column or the height is used up. The
      // rest of this word and the words behind it become markup again for the continuation.
      if (too_wide || !NextLineFits()) {
        layout_.extra = WordsAsMarkup(word, std::span(words).subspan(index + 1));
        return;
      }
    }
    // A word used up by the split must not add a blank to the next line, whereas a word that was
    // empty from the start still stands for one.
    if (word.empty() && !words[index].empty()) continue;  // It ended with the line.

    const size_t start = run.size();
    run += word;
    if (index + 1 < words.size()) run += u' ';
    run_extent = run_extent + measurer.Extent(std::u16string_view(run).substr(start));
  }
  AddBlock(std::move(run));
}

void THTMLRenderer::AddBlock(std::u16string text) {
  // The width is taken before the text is moved into the block, and the block keeps its own copy
  // of the style, so later tags do not change it.
  const double width = WideTextWidth(painter_, text);
  blocks_.push_back({Style(), std::move(text), pen_x_, width});
  pen_x_ += width;
}

void THTMLRenderer::FlushLine(TPDFAlignment align) {
  const HTMLLine line(painter_, std::exchange(blocks_, {}));
  // The list marker is taken only for a drawn line with blocks, so the empty flush at the start of
  // an item leaves it pending for the item's first text.
  if (mode_ == Mode::kDraw && !line.IsEmpty()) {
    line.Draw(column_.top - layout_.height, column_.width, align, TakeListMarker());
  }
  layout_.height += line.Advance();
  layout_.rendered_width = std::max(layout_.rendered_width, line.Width());
  layout_.rendered_line_count += line.Height() > 0;
  layout_.last_max_descent = line.Descent();
  // Selects the style in force again, whatever font the line left behind, because NextLineFits and
  // the next words are measured with the painter's font.
  painter_.SelectFont(Style().font, Style().size);
  pen_x_ = LineStart();
}

std::u16string THTMLRenderer::TakeListMarker() {
  if (!std::exchange(marker_pending_, false) || formatting_.list == HTMLListType::kNone) return {};
  if (formatting_.list == HTMLListType::kUnordered) return u"\u2022  ";
  return Latin1ToWide(std::to_string(list_counter_++)) + u". ";
}

}  // namespace veldomark
