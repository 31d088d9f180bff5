// Which form XObjects a page may edit as its own: those that it alone draws, and that nothing else in the document
// names. A form drawn elsewhere too would change there as well.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace veldomark {

class TPDFDocument;
class TPDFStructure;

/// One drawing of a form by the page's content, or by the content of a form that the page draws.
struct FormDrawing {
  int object_number = 0;  ///< The form's stream.
  int parent = -1;        ///< The drawing whose form draws it, listed before it; -1 for the page's own content.
  /// The page draws the form once, and its content was gone through.
  bool sole = false;
};

/// For each drawing, whether its form is the page's alone: drawn once, by the page or by a form that is the page's
/// alone, and named by nothing else in the document (no other page, form, annotation, shared resources or second
/// name). The page's resources are its own or, without them, its nearest ancestor's in the page tree, shared when
/// another page inherits them too. A tagged file's structure tree pointing into a form's marked content with /Stm
/// draws nothing and does not count. Reads every object of the document once.
std::vector<bool> PageOwnedForms(TPDFDocument& document, int page_number, std::span<const FormDrawing> drawings);

/// The fonts that the resources of the object `holder` (a page or a form's stream) hold, by their names, to the fonts'
/// object numbers; none for an object without resources of its own. A font dictionary that they hold directly
/// becomes an indirect object in the store that `change` gives, called once before the first: a font is known by
/// its object, and the same dictionary reads the same to every reader.
std::vector<std::pair<std::string, int>> ResourceFontObjects(TPDFDocument& document, int holder,
                                                             const std::function<TPDFStructure&()>& change);

}  // namespace veldomark
