/*
 * Breaks text into lines meant to fit a width, or splits it at a delimiter, and joins, counts or
 * measures the resulting lines. Wrapping is one pass of LineBreaker: it adds words while they fit,
 * ends the line at a break string or before a word that no longer fits, and cuts a word that is
 * too wide for a line of its own. Functions that take codes turn them into units first and wrap
 * those as TextForm::kCodes. Each joining, counting or height function for wrapped text wraps it
 * anew, so results match only under the same painter state and arguments.
 */
#include "engine/content/text/line_breaker.h"

#include <algorithm>

#include "engine/content/text/text_metrics.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

TextLine MakeLine(std::u16string_view text, TPDFLineFlags flags = {}) {
  flags.word_count = text.empty() ? 0 : 1 + CountSpaces(text);
  return {text, flags};
}

// The line being built runs from `line_start_` to `position_`, and `line_extent_` is its measure,
// so the three must change together. Text and break string are held as views and have to outlive
// Run().
class LineBreaker {
 public:
  LineBreaker(const TPDFPainter& painter, double width, std::u16string_view text, std::u16string_view break_string,
              TextForm form)
      : measurer_(painter, form),
        width_(width),
        text_(text),
        break_string_(break_string),
        keeps_indent_(form == TextForm::kWide),
        last_blank_(text.rfind(u' ')) {}

  // Moves the lines out, so it works once, on a temporary. Text that ends with a break string gets
  // no empty line after it, while two breaks in a row give one between them.
  TextLines Run() && {
    while (position_ < text_.size()) {
      if (IsBreakAt(position_)) {
        EndLine({.forced_break = true}, position_ + break_string_.size());
      } else {
        TakeWord();
      }
    }
    if (!IsLineEmpty()) EndLine({}, position_);
    return std::move(lines_);
  }

 private:
  bool IsLineEmpty() const { return line_start_ == position_; }
  bool IsBreakAt(size_t position) const {
    // An empty break string must not match, or Run() would end lines forever without moving on.
    return !break_string_.empty() && text_.substr(position).starts_with(break_string_);
  }
  std::u16string_view Between(size_t start, size_t end) const { return text_.substr(start, end - start); }

  /// A word ends before a blank or a break string, and after a semicolon when a blank comes somewhere later.
  size_t WordEnd(size_t start) const {
    size_t end = start;
    while (end < text_.size() && text_[end] != u' ' && !IsBreakAt(end)) {
      // In "a;b c" the words are "a;", "b" and "c", but "a;b" stays whole. The test for `npos` is
      // needed because that is the largest value, so every position would lie below it.
      const bool ends_word = text_[end] == u';' && end > start && last_blank_ != text_.npos && end < last_blank_;
      ++end;
      if (ends_word) break;
    }
    return end;
  }

  void TakeWord() {
    const size_t word_start = std::min(text_.find_first_not_of(u' ', position_), text_.size());
    const size_t word_end = WordEnd(word_start);
    if (IsLineEmpty() && !keeps_indent_) line_start_ = position_ = word_start;
    const TextExtent extent = line_extent_ + measurer_.Extent(Between(position_, word_end));
    // A line of fewer than two units is taken whatever its width, so a very small width cannot
    // keep the loop from advancing.
    if (word_end - line_start_ < 2 || !(measurer_.InkWidth(extent) > width_)) {
      line_extent_ = extent;
      position_ = word_end;
    } else if (IsLineEmpty()) {
      CutWord(word_start, word_end);
    } else {
      // The blanks before the word belong to neither line. The word is not taken here: Run() comes
      // back to it with an empty line.
      EndLine({}, word_start);
    }
  }

  /// Makes lines of a word's pieces, until what is left of it can start an ordinary line.
  void CutWord(size_t start, size_t end) {
    size_t length = measurer_.FittingLength(Between(start, end), width_);
    // With 10 units of which 4 fit at a time, this makes two lines of 4 and stops with 2 left at
    // `start`, so the words after them can share their line.
    do {
      line_start_ = start;
      position_ = start += length;
      EndLine({.word_break = true}, start);
      length = measurer_.FittingLength(Between(start, end), width_);
    } while (start + length < end);
  }

  void EndLine(TPDFLineFlags flags, size_t next_line_start) {
    lines_.push_back(MakeLine(Between(line_start_, position_), flags));
    line_start_ = position_ = next_line_start;
    line_extent_ = {};
  }

  TextMeasurer measurer_;
  double width_;
  std::u16string_view text_;
  std::u16string_view break_string_;
  bool keeps_indent_;
  size_t last_blank_;

  size_t line_start_ = 0;
  size_t position_ = 0;  ///< The end of the line so far.
  TextExtent line_extent_;
  TextLines lines_;
};

std::u16string JoinLines(const TextLines& lines, std::u16string_view delimiter, std::u16string_view forced_break) {
  std::u16string text;
  // The delimiter follows the last line too, and a forced break comes before it: "ab" with a
  // forced break and then "c", joined with "/" and "|", give "ab|/c/".
  for (const TextLine& line : lines) {
    text += line.text;
    if (line.flags.forced_break) text += forced_break;
    text += delimiter;
  }
  return text;
}

std::string JoinWrappedCodes(const TPDFPainter& painter, double width, std::string_view codes,
                             std::string_view delimiter, std::string_view break_string, std::string_view forced_break) {
  const std::u16string units = CodesToUnits(painter, codes);
  const TextLines lines = WrapWideText(painter, width, units, Latin1ToWide(break_string), TextForm::kCodes);
  return UnitsToCodes(painter, JoinLines(lines, Latin1ToWide(delimiter), Latin1ToWide(forced_break)));
}

double LineHeight(const TPDFPainter& painter, LineMeasure measure) {
  switch (measure) {
    case LineMeasure::kAscend:
      return TextAscent(painter);
    case LineMeasure::kDescend:
      return TextAscent(painter) - TextDescent(painter);
    case LineMeasure::kInterpunction:
      return TextBound(painter, FontEdge::kTop);
    case LineMeasure::kBoundingBox:
      break;
  }
  return TextHeight(painter);
}

}  // namespace

TextLines WrapWideText(const TPDFPainter& painter, double width, std::u16string_view text,
                       std::u16string_view break_string, TextForm form) {
  return LineBreaker(painter, width, text, break_string, form).Run();
}

TextLines SplitLines(std::u16string_view text, std::u16string_view delimiter) {
  TextLines lines;
  while (!text.empty()) {
    // Without a delimiter the whole text is one line. A delimiter at the very end adds no empty
    // line, but "a||b" split at "|" gives "a", an empty line and "b".
    const size_t end = delimiter.empty() ? text.size() : std::min(text.find(delimiter), text.size());
    lines.push_back(MakeLine(text.substr(0, end)));
    text.remove_prefix(std::min(end + delimiter.size(), text.size()));
  }
  return lines;
}

double LinesHeight(const TPDFPainter& painter, size_t line_count, LineMeasure measure) {
  const auto count = static_cast<double>(line_count);
  // Spacing lies between lines only: 3 lines of 12 with a spacing of 2 are 40 high.
  return count * LineHeight(painter, measure) + (count - 1) * painter.State().text.line_spacing;
}

std::u16string GetWrappedWideText(const TPDFPainter& painter, double width, std::u16string_view text,
                                  std::u16string_view delimiter, std::u16string_view break_string) {
  return JoinLines(WrapWideText(painter, width, text, break_string), delimiter, {});
}

std::string GetWrappedText(const TPDFPainter& painter, double width, std::string_view codes, std::string_view delimiter,
                           std::string_view break_string) {
  return JoinWrappedCodes(painter, width, codes, delimiter, break_string, {});
}

std::u16string GetWrappedWideTextBreakString(const TPDFPainter& painter, double width, std::u16string_view text,
                                             std::u16string_view delimiter, std::u16string_view break_string) {
  // Puts the break string back where it forced a break, unlike GetWrappedWideText(), which drops
  // it.
  return JoinLines(WrapWideText(painter, width, text, break_string), delimiter, break_string);
}

std::string GetWrappedTextBreakString(const TPDFPainter& painter, double width, std::string_view codes,
                                      std::string_view delimiter, std::string_view break_string) {
  return JoinWrappedCodes(painter, width, codes, delimiter, break_string, break_string);
}

int GetWrappedWideTextLineCount(const TPDFPainter& painter, double width, std::u16string_view text,
                                std::u16string_view break_string) {
  return static_cast<int>(WrapWideText(painter, width, text, break_string).size());
}

int GetWrappedTextLineCount(const TPDFPainter& painter, double width, std::string_view codes,
                            std::string_view break_string) {
  const std::u16string units = CodesToUnits(painter, codes);
  // Wraps in the same form as GetWrappedText(), so that the count matches its lines.
  return static_cast<int>(WrapWideText(painter, width, units, Latin1ToWide(break_string), TextForm::kCodes).size());
}

double GetWrappedWideTextHeight(const TPDFPainter& painter, double width, std::u16string_view text,
                                std::u16string_view break_string, LineMeasure measure) {
  return LinesHeight(painter, GetWrappedWideTextLineCount(painter, width, text, break_string), measure);
}

double GetWrappedTextHeight(const TPDFPainter& painter, double width, std::string_view codes,
                            std::string_view break_string) {
  return LinesHeight(painter, GetWrappedTextLineCount(painter, width, codes, break_string));
}

}  // namespace veldomark
