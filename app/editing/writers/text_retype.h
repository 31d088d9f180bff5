// Typing into a text line ends here: the line's text-showing operators are rewritten to show the new text in the
// line's own font.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "app/editing/content/content_edits.h"
#include "app/editing/content/content_store.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

class ContentTree;
class ShowPlaces;
struct PageFrame;
struct PageObject;

/// The character codes of one font.
class TextEncoding {
 public:
  virtual ~TextEncoding() = default;
  /// The codes that show `character`; empty when the font has no code or no glyph for it.
  virtual std::optional<std::string> Codes(char32_t character) = 0;
  /// Codes of two bytes, as composite fonts have.
  virtual bool TwoByteCodes() const = 0;
  /// Whether its text goes down the page, where a "TJ" number that moves the next glyph away is positive.
  virtual bool Vertical() const { return false; }
  /// How far `character` moves the pen, in thousandths of the size; none when the font does not say.
  virtual std::optional<double> Width(char32_t /*character*/) { return std::nullopt; }
};

/// The fonts that a page's content names, by their resource names ("/F1").
/// An installed font that shows what the page's own fonts cannot, entered in the page's resources.
struct FallbackFont {
  std::string resource_name;
  QString family;
  TextEncoding* encoding = nullptr;
};

class PageFonts {
 public:
  virtual ~PageFonts() = default;
  /// Null when the page has no such font, or it cannot be read.
  virtual TextEncoding* Encoding(std::string_view resource_name) = 0;
  /// An installed font that draws `character` and looks like the page's font `like` (its family where one is
  /// installed, else its kind, weight and slant), embedded as a subset of what it shows; empty when no installed font
  /// draws it.
  virtual std::optional<FallbackFont> Fallback(char32_t character, std::string_view like) = 0;
};

struct RetypeEdits {
  ContentEdits edits;
  /// What stopped the edit, for the user; empty when there are edits.
  QString refusal;
  /// Which installed fonts show what the line's own could not, for the status bar; empty when none had to.
  QString notice;
  /// The line's text object draws other texts after its first show, which keep their places only with where the
  /// engine draws them: without them, the edits leave those texts to follow the new one.
  bool needs_places = false;
};

/// The edits that make the text line `object`, bound to its positioning operator, show `text`: the text is written in
/// the place of the line's first text-showing operator, and the line's other text-showing operators, up to its next
/// positioning operator or "ET", are removed with their operands. Positioning operators that only go on along the
/// line, within its box, do not end it. A character that no font of the line has is written in an installed font
/// like the font of the run it goes into, at the same size and on the same baseline. Each character is written in the
/// line's first font that has it, trying the fonts in the order in which the line uses them; the line's state after the
/// edit is as it was. A blank that no font shows becomes a gap in a "TJ" array. Refused on a tree that failed to load,
/// and when no font at all shows a character. Other texts that the line's text object draws after it (a raised mark)
/// keep their places, which `places` gives.
RetypeEdits RetypeTextEdits(const ContentTree& tree, const PageObject& object, std::u16string_view text,
                            PageFonts& fonts, const ShowPlaces* places = nullptr);

/// Retypes a listed text object on the engine's selected page and stores the page's content. The object's font is
/// the one in force at its first text-showing operator.
ContentEditOutcome RetypeText(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                              const PageObject& object, const QString& text);

/// The literal or hexadecimal string operand that holds `codes`.
std::string StringOperand(std::string_view codes, bool hexadecimal);

}  // namespace veldomark::app
