// The text of a page in reading order, with the place of each of its characters: what a search marks and a selection
// of text runs along.
#pragma once

#include <QRectF>
#include <QString>
#include <compare>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "app/model/util/geometry.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

struct ExtractionSettings;

/// A place in the text: a line, and a character of it or the gap before one.
struct TextPosition {
  auto operator<=>(const TextPosition&) const = default;

  int line = 0;
  int at = 0;  ///< Characters of the line before it.
};

struct PageTextLine {
  QString text;
  /// One for each character of the text, in page coordinates.
  std::vector<Quad> boxes;
};

/// The places of the characters of a block of a text list of the engine, in its unit and origin.
std::vector<Quad> TextCharacterBoxes(TZaltoPDF& engine, int list, int block);

/// The area of some characters of one line, from the first along the baseline to the last: in a right-to-left word
/// these are not the ones read first and last. Empty for no characters.
Quad CharactersArea(std::span<const Quad> boxes);

class PageText {
 public:
  PageText() = default;
  explicit PageText(std::vector<PageTextLine> lines) : lines_(std::move(lines)) {}

  /// The lines of the engine's selected page, which stays current in points from the bottom-left corner. The
  /// user's own text extraction settings are in force again afterwards.
  static PageText Read(TZaltoPDF& engine, const ExtractionSettings& restored);

  const std::vector<PageTextLine>& Lines() const { return lines_; }
  bool Empty() const { return lines_.empty(); }

  /// The character under a point, within its line's box widened by a quarter of the line's height; none beside the
  /// text.
  std::optional<TextPosition> CharacterAt(TPointEx point) const;
  /// The gap between characters nearest to a point, on the line nearest to it; none on a page without text.
  std::optional<TextPosition> GapNearest(TPointEx point) const;
  /// The word around a character, from its first character to the gap after its last: the run of letters and digits,
  /// or the character alone when it is neither.
  std::pair<TextPosition, TextPosition> WordAt(TextPosition character) const;

  /// The characters between two gaps, given in either order; lines in one row are joined by a blank, others by a
  /// line break.
  QString Text(TextPosition from, TextPosition to) const;
  /// One area for each line that the characters between two gaps cover.
  std::vector<Quad> Areas(TextPosition from, TextPosition to) const;
  /// The characters whose middle lies in an area of the page, in reading order, joined as Text joins them.
  QString TextIn(const QRectF& area) const;

 private:
  /// The pieces of lines, in order, joined by a blank or a line break.
  QString Joined(const std::vector<std::pair<int, QString>>& pieces) const;

  std::vector<PageTextLine> lines_;
};

}  // namespace veldomark::app
