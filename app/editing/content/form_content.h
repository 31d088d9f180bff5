// Form XObjects that one page alone draws: their content is the page's own to edit, written to their own stream.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "app/editing/content/content_tree.h"

namespace veldomark {
class TZaltoPDF;
struct PageObjectListing;
}  // namespace veldomark

namespace veldomark::app {

/// The form XObjects that the page `page_number` (from 1), as the engine's listing `page` has it, draws once with "Do",
/// and how the page names them. Each tree starts under the form's /Matrix and the matrix in force at its "Do", so that
/// its nodes are in page space, and is stored to the form's stream. Whether anything else uses them is not yet known.
struct PageForms {
  std::vector<ContentTree> trees;
  /// The page's object, and those of its resources and of their XObject dictionary; 0 for one held directly.
  int page_object = 0;
  int resources_object = 0;
  int xobjects_object = 0;
};
PageForms LoadFormsDrawnOnce(TZaltoPDF& engine, int page_number, const PageObjectListing& page);

/// Each drawing of the form XObjects that `page` draws more than once with "Do": the form's content under the matrix
/// in force at that "Do", in page space as above. Such a form is not the page's to edit, since a change would show
/// in every drawing; these trees only tell which of the page's texts come from one.
std::vector<ContentTree> LoadFormsDrawnRepeatedly(TZaltoPDF& engine, int page_number, const PageObjectListing& page);

/// Keeps of `forms` those that nothing else in the document refers to, nor to the resources that name them: no other
/// page, form, annotation or second "Do" draws them. Reads every object of the document once.
void KeepPrivateForms(TZaltoPDF& engine, PageForms& forms);

/// The fonts of the form XObject `stream_object`'s own resources, by resource name with its slash, to the font's
/// object number; empty when the form has no resources of its own.
std::unordered_map<std::string, int> FormFontObjects(TZaltoPDF& engine, int stream_object);

}  // namespace veldomark::app
