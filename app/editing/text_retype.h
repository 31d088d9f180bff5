// Typing into a text line ends here: the line's text-showing operators are rewritten to show the new text in the
// line's own font.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "app/editing/content_edits.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

class ContentTree;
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
};

/// The fonts that a page's content names, by their resource names ("/F1").
class PageFonts {
 public:
  virtual ~PageFonts() = default;
  /// Null when the page has no such font, or it cannot be read.
  virtual TextEncoding* Encoding(std::string_view resource_name) = 0;
};

struct RetypeEdits {
  ContentEdits edits;
  /// What stopped the edit, for the user; empty when there are edits.
  QString refusal;
};

/// The edits that make the text line `object`, bound to its positioning operator, show `text`: the text is written in
/// the place of the line's first text-showing operator, and the line's other text-showing operators, up to its next
/// positioning operator or "ET", are removed with their operands. Positioning operators that only go on along the
/// line, within its box, do not end it. Each character is written in the line's first font
/// that has it, trying the fonts in the order in which the line uses them; the line's state after the edit is as it
/// was. A blank that no font shows becomes a gap in a "TJ" array. Refused on a tree that failed to load, and when no
/// font of the line shows a character.
RetypeEdits RetypeTextEdits(const ContentTree& tree, const PageObject& object, std::u16string_view text,
                            PageFonts& fonts);

/// The outcome of an edit that stores a page's content.
struct ContentEditOutcome {
  bool stored = false;
  /// Why nothing was stored, for the user.
  QString message;
};

/// Retypes a listed text object on the engine's selected page and stores the page's content. The object's font is
/// the one in force at its first text-showing operator.
ContentEditOutcome RetypeText(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                              const PageObject& object, const QString& text);

/// The literal or hexadecimal string operand that holds `codes`.
std::string StringOperand(std::string_view codes, bool hexadecimal);

}  // namespace veldomark::app
