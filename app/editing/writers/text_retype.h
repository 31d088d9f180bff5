// Typing into a text line ends here: the line's text-showing operators are rewritten to show the new text in the
// line's own font.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "app/editing/content/content_edits.h"
#include "app/editing/content/content_store.h"
#include "app/editing/content/page_fonts.h"
#include "app/editing/writers/run_style.h"

namespace veldomark {
class TZaltoPDF;
struct PageObjectListing;
}  // namespace veldomark

namespace veldomark::app {

class ContentTree;
class ShowPlaces;
struct CharacterRestyle;
struct PageFrame;
struct PageObject;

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
/// keep their places, which `places` gives. With `restyle`, the characters that it takes of `text` go into fonts of
/// its style (`RestyleCharacters`); a line drawn from the right takes it only whole. `inherited`, for a form's
/// content, gives the colours it draws with until it sets its own, which runs of other colours give back after them.
RetypeEdits RetypeTextEdits(const ContentTree& tree, const PageObject& object, std::u16string_view text,
                            PageFonts& fonts, const ShowPlaces* places = nullptr,
                            const CharacterRestyle* restyle = nullptr, const InheritedColors* inherited = nullptr);

/// Retypes a listed text object on the engine's selected page and stores the page's content. The object's font is
/// the one in force at its first text-showing operator. With `follow_line`, the runs after it on its line, as the
/// engine lists the lines that a reader sees, move by as much as it grew or shrank (`LineFollowers`). `listing` is
/// the engine's listing of the page that `object` was read with, where the caller has it: the page is then not
/// listed again for the write. With `restyle`, the characters that it takes of `text` are written in its style. In
/// a form's content, the colours that the page draws the form in, which what follows a run of another colour gets
/// back, are `inherited` where the caller gives them, and enters the resources they share itself once all its writes
/// are stored (`KeepingSharedResources`); else they are read here and entered once this write is, so that a refusal
/// changes nothing.
ContentEditOutcome RetypeText(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                              const PageObject& object, const QString& text, bool follow_line = true,
                              const PageObjectListing* listing = nullptr, const CharacterRestyle* restyle = nullptr,
                              const InheritedColors* inherited = nullptr);

/// The colours that the content `tree` (a form's) inherits where the page draws it, as `listing` (or, when null, the
/// engine's listing now) has it; none for the page's own content.
InheritedColors FormColorsOf(TZaltoPDF& engine, const ContentTree& tree, const PageObjectListing* listing);

/// `written`, once the resources that `inherited` shares are entered; when they cannot be, the content that `tree`
/// was read from is put back and the write refused.
ContentEditOutcome KeepingSharedResources(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                          const InheritedColors& inherited, ContentEditOutcome written);

}  // namespace veldomark::app
