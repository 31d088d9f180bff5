// Keeps a document's form loaded, and supplies it with fonts.
#pragma once

namespace veldomark {

class TPDFDocument;
class TPDFForm;

/// Null when the document has no form. Pointers to the form and its fields last only until the document is changed
/// by other means than the form's.
TPDFForm* FindForm(TPDFDocument& document);
/// The same, made when there is none.
TPDFForm& EnsureForm(TPDFDocument& document);
/// Takes the form out of the catalog.
void RemoveForm(TPDFDocument& document);

}  // namespace veldomark
