// How a text line spaces its glyphs and words apart beyond their widths, so that a new text spaced alike keeps the
// line's length and does not run into what follows it.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "app/editing/writers/line_fonts.h"

namespace veldomark::app {

class ContentTree;
class PageFonts;
struct TextState;

/// The kerning that a line drawn by "TJ" arrays puts between its glyphs on average, as a "TJ" number. Numbers of a
/// blank's width or more stand for blanks, and are left out; 0 when the line has no kerning.
int MeanKerning(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts);

/// The gap by which a line drawn by "TJ" arrays sets its words apart, on average, in text space: a writer that places
/// each word (a PostScript "show" per word) leaves the blank out of its strings. None when the line shows a blank of
/// its own, or no gap as wide as a blank.
std::optional<double> WordGap(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts);

/// The kerning that a line placed piece by piece (a writer that moves to each kerned pair with a "Td") puts between
/// its glyphs on average, as a "TJ" number: how much shorter the line is drawn, `length` in its text space, than its
/// characters' widths make it. 0 when a width is unknown, when the line is drawn wider (its words spread by moves: no
/// kerning), and when the difference is too small to tell from how the line's box is measured.
/// How a line that draws fewer blank glyphs than its text holds blanks sets its words apart: by moves (each word or
/// glyph placed by its own operator), or by a character spacing that widens some of its pieces, where the extraction
/// finds the blanks.
struct LineGaps {
  /// The gap that stands for each blank, in text space: what the line's length leaves of its letters' advances,
  /// shared among its blanks.
  double gap = 0;
  /// The character spacing of its letters within their words.
  double char_spacing = 0;
};

/// The gaps of a line `length` long in its text space; none when the line draws a code for each character of its
/// text, or when a width is unknown.
std::optional<LineGaps> GapsOfLength(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts,
                                     std::u32string_view old_text, std::span<const std::size_t> old_runs,
                                     const std::vector<LineFont>& line_fonts, const TextState& spacing, double length);

/// The gaps of a line down the page whose glyphs its spacing alone sets apart (no blank glyph, no "TJ" number), where
/// the extraction reads blanks in the gaps: each blank is a gap of nothing, as the spacing keeps the glyphs apart.
/// None for any other line.
std::optional<LineGaps> GapsOfSpacing(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts,
                                      std::u32string_view old_text, const TextState& spacing);

/// The characters' widths are those of the codes that draw them where the shows' codes read as `old_text`, one
/// after another: a blank drawn by another code than the font's blank may have another width, or none.
/// The gaps of a line `length` long in its text space whose words stand further apart than its blanks set them, by
/// more than twice a blank (a table's row drawn as one line, its columns placed by "TJ" numbers past its blanks): each
/// blank is a gap of what the line's length leaves of its letters' advances. None for any other line: one whose own
/// "TJ" numbers move it on by less than a blank, or that begins or ends with a blank.
std::optional<LineGaps> WideGapsOfLength(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts,
                                         std::u32string_view old_text, std::span<const std::size_t> old_runs,
                                         const std::vector<LineFont>& line_fonts, const TextState& spacing,
                                         double length);

int KerningOfLength(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts, std::u32string_view old_text,
                    std::span<const std::size_t> old_runs, const std::vector<LineFont>& line_fonts,
                    const TextState& spacing, double length);

}  // namespace veldomark::app
