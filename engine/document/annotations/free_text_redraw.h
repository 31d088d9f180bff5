// The appearance of a free-text annotation, written anew once what it shows has changed.
#pragma once

#include <string>
#include <string_view>

namespace veldomark {

class TPDFDictionary;
class TPDFDocument;

/// Whether the annotation is a free text, whose appearance follows its Contents, DA, Q, colours and border.
bool IsFreeText(const TPDFDictionary& annotation);

/// Replaces the free text's normal appearance by the one that the renderer draws for a free text without any, so that
/// every reader shows what its entries now say. The font is the one that DA names, in the old appearance's resources
/// or else the form's default resources; a standard font's customary name, or none found, gives that standard font.
/// Where it lacks some of the text's characters, a font of the old appearance that has them all draws it, else one of
/// the form's or an installed font, embedded as a subset, that has more of them. False, changing nothing, when the
/// annotation is no free text or its rectangle has no area.
bool RedrawFreeText(TPDFDocument& document, TPDFDictionary& annotation);

/// The characters of `text`, blanks aside, that the free text's appearance drawn again with `text` as its contents
/// would show by stand-ins, as no font that it may take has them; empty when it can show them all, or for another
/// annotation. Changes nothing.
std::u16string FreeTextMissingCharacters(TPDFDocument& document, const TPDFDictionary& annotation,
                                         std::u16string_view text);

}  // namespace veldomark
