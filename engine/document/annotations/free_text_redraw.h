// The appearance of a free-text annotation, written anew once what it shows has changed.
#pragma once

namespace veldomark {

class TPDFDictionary;
class TPDFDocument;

/// Whether the annotation is a free text, whose appearance follows its Contents, DA, Q, colours and border.
bool IsFreeText(const TPDFDictionary& annotation);

/// Replaces the free text's normal appearance by the one that the renderer draws for a free text without any, so that
/// every reader shows what its entries now say. The font is the one that DA names, in the old appearance's resources
/// or else the form's default resources; a standard font's customary name, or none found, gives that standard font.
/// Where the form can give a font that has more of the text's characters, that one draws it. False, changing nothing,
/// when the annotation is no free text or its rectangle has no area.
bool RedrawFreeText(TPDFDocument& document, TPDFDictionary& annotation);

}  // namespace veldomark
