// Breaking text into lines that fit a width, and what can be asked about the result. A break string in the text forces
// a line break. The wide functions take characters; their 8-bit twins take the font's codes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/text/typesetter.h"

namespace veldomark {

struct TPDFLineFlags {
  int word_count = 0;
  bool forced_break = false;  ///< The line ended at a break string.
  bool word_break = false;    ///< The line is part of a word that was too wide for one.
};

struct TextLine {
  std::u16string_view text;  ///< Part of the text that was broken.
  TPDFLineFlags flags;
};
using TextLines = std::vector<TextLine>;

/// The height that a line counts for.
enum class LineMeasure {
  kBoundingBox,
  kAscend,        ///< The ascent.
  kDescend,       ///< From the ascent to the descent.
  kInterpunction  ///< From the top of the bounding box to the baseline.
};

/// Every line takes at least one character, however small the width.
TextLines WrapWideText(const TPDFPainter& painter, double width, std::u16string_view text,
                       std::u16string_view break_string, TextForm form = TextForm::kWide);
/// The pieces between delimiters, as they stand. A delimiter at the very end starts no further line.
TextLines SplitLines(std::u16string_view text, std::u16string_view delimiter);
/// The height of that many lines with the painter's line spacing between them.
double LinesHeight(const TPDFPainter& painter, size_t line_count, LineMeasure measure = LineMeasure::kBoundingBox);

/// The lines, each followed by `delimiter`.
std::u16string GetWrappedWideText(const TPDFPainter& painter, double width, std::u16string_view text,
                                  std::u16string_view delimiter, std::u16string_view break_string);
std::string GetWrappedText(const TPDFPainter& painter, double width, std::string_view codes, std::string_view delimiter,
                           std::string_view break_string);
/// The same, with the break string kept before the delimiter where it ended a line.
std::u16string GetWrappedWideTextBreakString(const TPDFPainter& painter, double width, std::u16string_view text,
                                             std::u16string_view delimiter, std::u16string_view break_string);
std::string GetWrappedTextBreakString(const TPDFPainter& painter, double width, std::string_view codes,
                                      std::string_view delimiter, std::string_view break_string);

int GetWrappedWideTextLineCount(const TPDFPainter& painter, double width, std::u16string_view text,
                                std::u16string_view break_string);
int GetWrappedTextLineCount(const TPDFPainter& painter, double width, std::string_view codes,
                            std::string_view break_string);
double GetWrappedWideTextHeight(const TPDFPainter& painter, double width, std::u16string_view text,
                                std::u16string_view break_string, LineMeasure measure = LineMeasure::kBoundingBox);
double GetWrappedTextHeight(const TPDFPainter& painter, double width, std::string_view codes,
                            std::string_view break_string);

}  // namespace veldomark
