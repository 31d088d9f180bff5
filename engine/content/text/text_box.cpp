/*
 * Places text in a box, either at the selected size or at a size searched for so that it fits.
 * TextBox wraps the text, drops lines that the height cannot hold, finds the first baseline and
 * leaves the drawing to DrawTextLines. Fitting selects trial sizes on the painter itself, measures
 * each, draws, and then selects the original size again. The rotated and matrix variants set up a
 * frame first and draw the same box inside it.
 */
#include "engine/content/text/text_box.h"

#include <algorithm>
#include <cmath>

#include "engine/content/text/multi_line_text.h"
#include "engine/content/text/text_metrics.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

constexpr int kMostFittingPasses = 31;
constexpr double kFirstSizeStep = 10;
constexpr double kFinestBisectionStep = 0.001;
// The steps run 10, 1, 0.1, 0.01. The limit is a little under 0.01 so that rounding in the
// repeated division cannot drop the last one.
constexpr double kFinestDecimalStep = 0.009;
constexpr double kSmallestSize = 0.00001;

LineMeasure MeasureFromDigit(int digit) {
  if (digit >= 4) return LineMeasure::kInterpunction;
  return digit == 3 ? LineMeasure::kDescend : digit == 2 ? LineMeasure::kAscend : LineMeasure::kBoundingBox;
}

/// One text in one box.
class TextBox {
 public:
  // The text and break string are kept as views. Callers may pass temporaries only because they
  // build the box and draw it within one statement.
  TextBox(TPDFPainter& painter, const PageBox& box, std::u16string_view text, TextBoxOptions options,
          std::u16string_view break_string, TextForm form)
      : painter_(painter), box_(box), text_(text), options_(options), break_string_(break_string), form_(form) {
    if (form == TextForm::kCodes) options_.measure = LineMeasure::kBoundingBox;
  }

  int Draw() const {
    if (!painter_.SelFont()) return 0;
    const TextLines lines = VisibleLines();
    // A single empty line draws nothing but still counts in the result.
    if (lines.size() > 1 || (lines.size() == 1 && !lines.front().text.empty())) {
      const Point anchor{box_.left + AlignmentOffset(painter_, box_.width), FirstBaseline(lines.size())};
      DrawTextLines(painter_, anchor, lines, box_.width, form_);
    }
    return static_cast<int>(lines.size());
  }

  void DrawFitted() {
    const double selected_size = painter_.TextSize();
    double size = form_ == TextForm::kWide ? BisectSize() : StepDownSize([&] { return Fits(); });
    // Only the bisection can go above the selected size; stepping down starts there and never
    // exceeds it.
    if (!options_.may_grow) size = std::min(size, selected_size);
    SetSize(size);
    if (options_.single_line) {
      // Fits() looks only at the height of a single line, so the width is handled here. The size
      // can only shrink further, which keeps the height within the box.
      SetSize(StepDownSize([&] { return TextMeasurer(painter_, form_).Width(text_) <= box_.width; }));
    }
    // With the flag still set, Draw would cut the text to its first line. Cleared, lines after a
    // break string can appear if the height allows.
    options_.single_line = false;
    Draw();
    SetSize(selected_size);
  }

 private:
  TextLines Wrap() const { return WrapWideText(painter_, box_.width, text_, break_string_, form_); }
  void SetSize(double size) const { painter_.SelectFont(painter_.SelFont(), size); }

  size_t LineCapacity() const {
    const double pitch = TextHeight(painter_) + painter_.State().text.line_spacing;
    if (!(pitch > 0)) return 0;
    const int whole_pitches = ClampToInt(box_.height / pitch, 0);
    // The last line needs no spacing after it, so one more may fit than there are whole pitches.
    // With text height 10, spacing 4 and box height 38, two pitches take 28 and the remaining 10
    // hold a third line.
    return static_cast<size_t>(whole_pitches) + (box_.height >= TextHeight(painter_) + whole_pitches * pitch);
  }

  TextLines VisibleLines() const {
    TextLines lines = Wrap();
    if (lines.size() < 2) return lines;
    if (options_.single_line) {
      lines.resize(1);
    } else if (LinesHeight(painter_, lines.size(), options_.measure) > box_.height) {
      // At least one line stays, however low the box, and at least one goes, since the chosen
      // measure found them too high together. The early return above keeps the upper bound from
      // falling below 1.
      lines.resize(std::clamp<size_t>(LineCapacity(), 1, lines.size() - 1));
    }
    while (lines.size() > 1 && lines.back().text.empty()) lines.pop_back();
    // Trailing empty lines are gone by now, so they do not affect the vertical alignment of lines
    // that show.
    return lines;
  }

  double FirstBaseline(size_t line_count) const {
    const bool from_ascent = options_.measure == LineMeasure::kAscend || options_.measure == LineMeasure::kDescend;
    const double baseline = box_.top - (from_ascent ? TextAscent(painter_) : TextBound(painter_, FontEdge::kTop));
    // With 100 points of height and 60 points of lines the spare is 40: centred text moves down 20
    // and bottom-aligned text 40. If the lines are too high, the spare is negative and the text
    // moves up.
    const double spare = box_.height - LinesHeight(painter_, line_count, options_.measure);
    if (options_.vertical == VerticalAlignment::kTop) return baseline;
    return baseline - (options_.vertical == VerticalAlignment::kBottom ? spare : spare / 2);
  }

  bool Fits() const {
    if (options_.single_line) return TextHeight(painter_) <= box_.height;
    const TextLines lines = Wrap();
    const auto is_cut = [](const TextLine& line) { return line.flags.word_break; };
    // The last line is not examined. The test for an empty list must come first, because `end() -
    // 1` needs an element.
    if (options_.keep_words_whole && !lines.empty() && std::any_of(lines.begin(), lines.end() - 1, is_cut))
      return false;
    return LinesHeight(painter_, lines.size(), options_.measure) <= box_.height;
  }

  /// Grows in fixed steps until a size fails to fit, then halves the gap between the two kinds of size.
  double BisectSize() const {
    double size = painter_.TextSize();
    double fitting = kSmallestSize;
    double too_large = 0;
    double step = kFirstSizeStep;
    for (int pass = 0; pass < kMostFittingPasses && step >= kFinestBisectionStep; ++pass) {
      const bool fits = Fits();
      (fits ? fitting : too_large) = size;
      // Zero means that nothing has failed yet, so the size keeps growing by 10. If 12 and 22 fit
      // and 32 fails, the step becomes 5 and 27 is tried next.
      if (too_large != 0) step = std::abs(too_large - fitting) / 2;
      size += fits ? step : -step;
      SetSize(size);
    }
    // The largest size that passed, or kSmallestSize if none did. The painter is left at another
    // trial size, so the caller has to select this one.
    return fitting;
  }

  /// Shrinks the selected size, one decimal place after another, until `fits` holds.
  template <typename Test>
  double StepDownSize(Test fits) const {
    const double largest = painter_.TextSize();
    double size = largest;
    double step = kFirstSizeStep;
    for (int pass = 0; pass < kMostFittingPasses; ++pass) {
      if (fits()) {
        if (size == largest || step / 10 < kFinestDecimalStep) break;
        // Goes back up one step and comes down again in steps a tenth as large. If 9.5 is the
        // largest fit below 12, the sizes run 12, 2, then 12 down to 9, then 10 down to 9.5, and
        // last in hundredths.
        size = std::min(size + step, largest);
        step /= 10;
      } else {
        // Keeps the size above zero: from 8, a step of 10 becomes 2 and the next size is 6.
        if (size - step <= 0) step = size / 4;
        size -= step;
      }
      SetSize(size);
    }
    return size;
  }

  TPDFPainter& painter_;
  PageBox box_;
  std::u16string_view text_;
  TextBoxOptions options_;
  std::u16string_view break_string_;
  TextForm form_;
};

// Returned as a prvalue, so the frame is built directly in the caller's variable and no second one
// is made or destroyed.
RotatedFrame FrameOf(TPDFPainter& painter, const PageBox& box, double angle) {
  return {painter, {box.left, box.top}, angle, RotatedFrame::Layout::kShiftThenTurn};
}

PageBox AtOrigin(const PageBox& box) { return {0, 0, box.width, box.height}; }

void DrawComb(TPDFPainter& painter, const PageBox& box, std::u16string_view text, int blocks, TextForm form) {
  std::vector<std::u16string_view> characters;
  // The signed comparison means that zero or negative `blocks` collects nothing, so the division
  // by `blocks` below is not reached.
  for (; !text.empty() && std::ssize(characters) < blocks; text.remove_prefix(characters.back().size())) {
    characters.push_back(FirstCharacter(text));
  }
  // Read before the alignment is overridden for the cells. Five characters in eight right-aligned
  // blocks start at cell 3.
  const bool fills_last_cells = form == TextForm::kWide && painter.TextAlign() == TPDFAlignment::kRight;
  int cell = fills_last_cells ? blocks - static_cast<int>(characters.size()) : 0;
  const ScopedAlignment centred(painter, TPDFAlignment::kCenter);
  for (const std::u16string_view character : characters) {
    const double width = box.width / blocks;
    TextBox(painter, {box.left + width * cell++, box.top, width, box.height}, character, {}, u"\r\n", form)
        .DrawFitted();
  }
}

}  // namespace

// The last digit gives the placement and the rest the measure: 24 means vertical value 1, single
// line and kAscend. Last digits above 5 and negative ones count as 0. The cast relies on the order
// of the VerticalAlignment enumerators.
TextBoxOptions TextBoxOptions::FromBoxCode(int code) {
  const int placement = code % 10;
  const bool is_known = placement >= 0 && placement <= 5;
  return {.vertical = static_cast<VerticalAlignment>(is_known ? placement % 3 : 0),
          .single_line = is_known && placement >= 3,
          .measure = MeasureFromDigit(code / 10)};
}

TextBoxOptions TextBoxOptions::FromFitCode(int code) {
  // Only the last digit is passed on, so the tens digit has no effect. Code 2104 gives placement
  // 4, kAscend, permission to grow and whole words.
  TextBoxOptions options = FromBoxCode(code % 10);
  options.measure = MeasureFromDigit(code / 1000);
  options.may_grow = code >= 1000;
  options.keep_words_whole = code / 100 % 10 == 1;
  return options;
}

int DrawWideTextBox(TPDFPainter& painter, const PageBox& box, std::u16string_view text, TextBoxOptions options,
                    std::u16string_view break_string) {
  return TextBox(painter, box, text, options, break_string, TextForm::kWide).Draw();
}

int DrawTextBox(TPDFPainter& painter, const PageBox& box, std::string_view codes, TextBoxOptions options,
                std::string_view break_string) {
  return TextBox(painter, box, CodesToUnits(painter, codes), options, Latin1ToWide(break_string), TextForm::kCodes)
      .Draw();
}

int DrawWideTextBoxMatrix(TPDFPainter& painter, double width, double height, std::u16string_view text,
                          TextBoxOptions options, std::u16string_view break_string, const Matrix& matrix) {
  if (width == 0 || height == 0) return 0;
  const MatrixFrame frame(painter, matrix, width, height);
  // Coordinates in the frame rise from the bottom, so the box's top is at `height`.
  return DrawWideTextBox(painter, {0, height, width, height}, text, options, break_string);
}

int DrawRotatedWideTextBox(TPDFPainter& painter, const PageBox& box, double angle, std::u16string_view text,
                           TextBoxOptions options, std::u16string_view break_string, const TextBoxBorder& border) {
  const RotatedFrame frame = FrameOf(painter, box, angle);
  // The border is painted before the text so that a fill cannot cover it.
  if (border.shape == TextBoxBorder::Shape::kRectangle) {
    Rectangle(painter, AtOrigin(box), border.paint);
  } else if (border.shape == TextBoxBorder::Shape::kRounded) {
    RoundedRectangle(painter, AtOrigin(box), border.radius, border.paint);
  }
  return DrawWideTextBox(painter, AtOrigin(box), text, options, break_string);
}

int DrawRotatedTextBox(TPDFPainter& painter, const PageBox& box, double angle, std::string_view codes,
                       TextBoxOptions options, std::string_view break_string) {
  const RotatedFrame frame = FrameOf(painter, box, angle);
  return DrawTextBox(painter, AtOrigin(box), codes, options, break_string);
}

void FitWideTextBox(TPDFPainter& painter, const PageBox& box, std::u16string_view text, TextBoxOptions options,
                    std::u16string_view break_string) {
  TextBox(painter, box, text, options, break_string, TextForm::kWide).DrawFitted();
}

void FitTextBox(TPDFPainter& painter, const PageBox& box, std::string_view codes, TextBoxOptions options,
                std::string_view break_string) {
  // The converted strings last until the end of this statement, which covers the whole search and
  // the drawing.
  TextBox(painter, box, CodesToUnits(painter, codes), options, Latin1ToWide(break_string), TextForm::kCodes)
      .DrawFitted();
}

void FitRotatedWideTextBox(TPDFPainter& painter, const PageBox& box, double angle, std::u16string_view text,
                           TextBoxOptions options, std::u16string_view break_string) {
  // The frame puts the origin at the box's top left corner, hence the box at (0, 0). It must stay
  // in scope until the text is drawn.
  const RotatedFrame frame = FrameOf(painter, box, angle);
  FitWideTextBox(painter, AtOrigin(box), text, options, break_string);
}

void FitRotatedTextBox(TPDFPainter& painter, const PageBox& box, double angle, std::string_view codes,
                       TextBoxOptions options, std::string_view break_string) {
  const RotatedFrame frame = FrameOf(painter, box, angle);
  FitTextBox(painter, AtOrigin(box), codes, options, break_string);
}

void WideComb(TPDFPainter& painter, const PageBox& box, std::u16string_view text, int blocks) {
  DrawComb(painter, box, text, blocks, TextForm::kWide);
}

void Comb(TPDFPainter& painter, const PageBox& box, std::string_view codes, int blocks) {
  DrawComb(painter, box, CodesToUnits(painter, codes), blocks, TextForm::kCodes);
}

}  // namespace veldomark
