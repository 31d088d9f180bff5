// Typing into a line as a reader sees it: an edit of its characters may change several of its texts at once, each in
// its own font, as selecting across them and typing over the selection does.
#pragma once

#include <QString>
#include <span>

#include "app/editing/content/content_store.h"

namespace veldomark {
class TZaltoPDF;
struct PageObjectListing;
}  // namespace veldomark

namespace veldomark::app {

class ContentTree;
struct PageFrame;
struct PageObject;
struct PropertyEdit;

/// Makes each of `parts`, texts of one line in order along it with their nodes in `tree`, show the text of `texts`
/// at its place, on the engine's selected page, as one edit: each is retyped as typing into it alone retypes it
/// (`RetypeText`), the rest of the line moving along with it, from the last to the first, so that each write keeps
/// the bytes of the parts before it. When one part cannot be written, the content is put back as it was and the
/// refusal says why. The outcome's message gathers what each write had to say. `listing`, where the caller has it,
/// is the engine's listing that `parts` were read with, which the first write takes (`RetypeText`).
ContentEditOutcome RetypeLineParts(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                   std::span<const PageObject> parts, std::span<const QString> texts,
                                   const PageObjectListing* listing = nullptr);

/// Some characters of one text of a line: places in its own, from the first to past the last.
struct CharacterRange {
  qsizetype from = 0;
  qsizetype to = 0;

  bool operator==(const CharacterRange&) const = default;
};

/// Whether selected characters take the value of `edit`: a font by its name, a size, the text's fill or stroke
/// colour, or its render mode, as the inspector and the palette give them.
bool IsCharacterEdit(const PropertyEdit& edit);

/// Gives the characters `ranges` of `parts` (texts of one line, in order along it, with their nodes in `tree`) the
/// value of a character row of `edit`, as one edit: each part is written again with its own characters, those of its
/// range in fonts of the new style (a font, the document's or a standard one by its name, entered in the resources
/// that the content reads), the state after them as it was, its show thus parted where the range starts and ends.
/// What the new font cannot draw goes into a face like it, and the rest of the line moves by as much as the part grew
/// or shrank, as typing does (`RetypeLineParts`). When one part cannot be written, the content is put back as it was
/// and the refusal says why; an edit that selected characters do not take writes nothing.
ContentEditOutcome RestyleLineParts(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                    std::span<const PageObject> parts, std::span<const CharacterRange> ranges,
                                    const PropertyEdit& edit, const PageObjectListing* listing = nullptr);

}  // namespace veldomark::app
