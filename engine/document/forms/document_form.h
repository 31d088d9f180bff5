// Keeps a document's form loaded, and supplies it with fonts.
#pragma once

#include <string_view>

namespace veldomark {

class TPDFDocument;
class TPDFFont;
class TPDFForm;

/// Null when the document has no form. Pointers to the form and its fields last only until the document is changed
/// by other means than the form's.
TPDFForm* FindForm(TPDFDocument& document);
/// The same, made when there is none.
TPDFForm& EnsureForm(TPDFDocument& document);
/// Takes the form out of the catalog.
void RemoveForm(TPDFDocument& document);

/// The installed font, embedded as a subset, that has most of the text's characters, made on first need as the form
/// makes its own; null when none is installed.
TPDFFont* FallbackFont(TPDFDocument& document, std::u16string_view text);
/// Whether an installed font has every character of the text, blanks aside; nothing is made.
bool InstalledFontCovers(std::u16string_view text);
/// The document's font of an installed face like `like` (of its family, else of its kind, weight and slant) that has
/// every character of the text, blanks aside, which grows with what it shows; null when none has. What typing into a
/// line takes for the characters that its font lacks.
TPDFFont* LikeFontWithEvery(TPDFDocument& document, TPDFFont& like, std::u16string_view text);

}  // namespace veldomark
