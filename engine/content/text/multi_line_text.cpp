/*
 * Turns a block of text into PDF text operators, one line at a time. The entry functions wrap or
 * split their text, or take lines as given, choose an anchor and pass both to TextBlockWriter. It
 * writes highlights, then one text object, then underlines, since later operators paint over
 * earlier ones. The lines are views, so the text they point into must live until drawing ends.
 */
#include "engine/content/text/multi_line_text.h"

#include "engine/content/text/text_metrics.h"
#include "engine/fonts/pdf_font.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

// How far wrapped wide text and its underlines lie below the given point, in line heights. Form fields and free-text
// annotations are laid out around these values.
constexpr double kLeftAlignedDrop = 1 - 1000.0 / 1280;
constexpr double kAnchoredDrop = 1000.0 / 4624;
constexpr double kUnderlineDrop = 0.25;

bool IsAnchored(TPDFAlignment align) { return align == TPDFAlignment::kCenter || align == TPDFAlignment::kRight; }

struct Spacing {
  double word = 0;
  double character = 0;
};

class TextBlockWriter {
 public:
  TextBlockWriter(TPDFPainter& painter, const TextLines& lines, Point at, double width, TextForm form)
      : painter_(painter),
        format_(painter.State().text),
        measurer_(painter, form),
        lines_(lines),
        at_(at),
        width_(width),
        form_(form),
        pitch_(TextHeight(painter) + format_.line_spacing) {}

  /// Underlines are placed from a baseline that is `underline_drop` below the text's.
  void Draw(double underline_drop = 0) {
    if (!painter_.SelFont()) return;
    if (format_.highlight != TPDFHighlightStyle::kNone) {
      ForEachLineWithText([&](Point start, double width) { DrawHighlight(painter_, start, width); });
    }
    BeginStyledText(painter_);
    IsAnchored(format_.align) ? ShowAnchoredLines() : ShowLeftAlignedLines();
    painter_.Add("ET");
    if (const UnderlineState& underline = painter_.State().underline; underline.style != TPDFUnderlineStyle::kNone) {
      ForEachLineWithText([&](Point start, double width) {
        DrawUnderline(painter_, start - Point{0, underline_drop}, width, underline.width);
      });
    }
    painter_.Changed();
  }

 private:
  bool IsJustified(size_t index) const {
    const bool forced_break = lines_[index].flags.forced_break;
    if (!(width_ > 0)) return false;
    // Plain justification leaves the last line and lines that end at a break string ragged.
    // kLastJustified stretches the last line too, and kForceJustified also those at break strings.
    if (format_.align == TPDFAlignment::kJustified) return !forced_break && index + 1 < lines_.size();
    if (format_.align == TPDFAlignment::kLastJustified) return !forced_break;
    return format_.align == TPDFAlignment::kForceJustified;
  }

  // A justified line counts as the full column width, so its highlight and underline reach the
  // column's edge.
  double LineWidth(size_t index) const { return IsJustified(index) ? width_ : measurer_.InkWidth(lines_[index].text); }

  Point LineStart(size_t index) const {
    return at_ - Point{AlignmentOffset(painter_, LineWidth(index)), pitch_ * static_cast<double>(index)};
  }

  template <typename Action>
  void ForEachLineWithText(Action action) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
      if (!lines_[i].text.empty()) action(LineStart(i), LineWidth(i));
    }
  }

  /// Justification widens the blanks, or the letters of a line that has none.
  Spacing LineSpacing(size_t index) const {
    Spacing spacing{format_.word_spacing, format_.char_spacing};
    if (!IsJustified(index) || format_.scaling == 0) return spacing;
    const TextLine& line = lines_[index];
    // Horizontal scaling also applies to the added spacing, so the slack is divided by it first. A
    // 180-point line in a 200-point column at 50% scaling has a slack of 40; with five words, each
    // of the four blanks gets 10, which shows as 5 points.
    const double slack = (width_ - measurer_.InkWidth(line.text)) / (format_.scaling / 100);
    if (line.flags.word_count >= 2) {
      spacing.word += slack / (line.flags.word_count - 1);
    } else if (line.text.size() > 1) {
      spacing.character += slack / static_cast<double>(line.text.size() - 1);
    }
    return spacing;
  }

  void ShowAnchoredLines() {
    for (size_t i = 0; i < lines_.size(); ++i) {
      AddTextMatrix(painter_, LineStart(i));
      painter_.AddTextString(EncodeText(painter_, lines_[i].text, form_), "Tj");
    }
  }

  void ShowLeftAlignedLines() {
    // Both T* and ' move down by the leading before text is shown, so the matrix starts one pitch
    // too high. For a first baseline at 700 and a pitch of 14 it is set at 714.
    AddTextMatrix(painter_, at_ + Point{0, pitch_});
    painter_.AddOperator({pitch_}, "TL");
    // The spacing now in force in the stream. Comparing with it also brings the format's own
    // values back when an unstretched line follows a stretched one.
    Spacing written{format_.word_spacing, format_.char_spacing};
    for (size_t i = 0; i < lines_.size(); ++i) {
      const Spacing spacing = LineSpacing(i);
      if (spacing.word != written.word) painter_.AddOperator({spacing.word}, "Tw");
      if (spacing.character != written.character) painter_.AddOperator({spacing.character}, "Tc");
      written = spacing;
      ShowOnNextLine(lines_[i].text, spacing.word);
    }
    // Tw and Tc outlast ET, so a stretched last line leaves values in the stream that differ from
    // the painter's state. Marking them makes that mismatch known.
    if (written.word != format_.word_spacing || written.character != format_.char_spacing) {
      painter_.MarkChanged(StateLine::kFontSpacing);
    }
  }

  void ShowOnNextLine(std::u16string_view text, double word_spacing) {
    // Tw acts only on the single-byte code 32 and so has no effect on the multi-byte codes of a
    // composite font. Such text goes through ShowWordSpacedText instead, and T* makes the line
    // move that ' would have included.
    if (word_spacing != 0 && form_ == TextForm::kWide && painter_.SelFont()->HasDescendantFont()) {
      painter_.Add("T*");
      ShowWordSpacedText(painter_, text, word_spacing);
    } else {
      painter_.AddTextString(EncodeText(painter_, text, form_), "'");
    }
  }

  TPDFPainter& painter_;
  const TextFormat& format_;
  TextMeasurer measurer_;
  const TextLines& lines_;
  Point at_;
  double width_;
  TextForm form_;
  double pitch_;
};

}  // namespace

void DrawWrappedWideText(TPDFPainter& painter, Point at, double width, std::u16string_view text,
                         std::u16string_view break_string) {
  const TextLines lines = WrapWideText(painter, width, text, break_string);
  const double drop = IsAnchored(painter.TextAlign()) ? kAnchoredDrop : kLeftAlignedDrop;
  // The column's offset is added here, and LineStart takes off each line's own. A centred
  // 120-point line in a 200-point column starts 100 - 60 = 40 points from the left edge.
  const Point anchor = at + Point{AlignmentOffset(painter, width), -drop * TextHeight(painter)};
  // Subtracting the text's drop again puts the underline's baseline a quarter of a line height
  // below `at`, whichever drop was chosen.
  TextBlockWriter(painter, lines, anchor, width, TextForm::kWide).Draw((kUnderlineDrop - drop) * TextHeight(painter));
}

void DrawWrappedText(TPDFPainter& painter, Point at, double width, std::string_view codes,
                     std::string_view break_string) {
  // Must be a named local, because the lines point into it until they are drawn.
  const std::u16string units = CodesToUnits(painter, codes);
  const TextLines lines = WrapWideText(painter, width, units, Latin1ToWide(break_string), TextForm::kCodes);
  DrawTextLines(painter, at + Point{AlignmentOffset(painter, width), 0}, lines, width, TextForm::kCodes);
}

void DrawTextLines(TPDFPainter& painter, Point at, const TextLines& lines, double width, TextForm form) {
  TextBlockWriter(painter, lines, at, width, form).Draw();
}

void DrawMultiLineWideText(TPDFPainter& painter, Point at, std::u16string_view delimiter, std::u16string_view text,
                           double width) {
  DrawTextLines(painter, at, SplitLines(text, delimiter), width, TextForm::kWide);
}

void DrawMultiLineText(TPDFPainter& painter, Point at, std::string_view delimiter, std::string_view codes,
                       double width) {
  const std::u16string units = CodesToUnits(painter, codes);
  DrawTextLines(painter, at, SplitLines(units, Latin1ToWide(delimiter)), width, TextForm::kCodes);
}

void DrawMultiLineWideTextMatrix(TPDFPainter& painter, double width, double height, std::u16string_view delimiter,
                                 std::u16string_view text, const Matrix& matrix) {
  if (width == 0 || height == 0) return;
  const MatrixFrame frame(painter, matrix, width, height);
  // The first baseline lies one text height below the top edge, which is at y = `height` in the
  // box's own coordinates.
  DrawMultiLineWideText(painter, {0, height - TextHeight(painter)}, delimiter, text);
}

void DrawRotatedMultiLineWideText(TPDFPainter& painter, Point at, double angle, std::u16string_view delimiter,
                                  std::u16string_view text) {
  const RotatedFrame frame(painter, at, angle, RotatedFrame::Layout::kOneMatrix);
  DrawMultiLineWideText(painter, {}, delimiter, text);
}

}  // namespace veldomark
