// Form XObjects that one page alone draws: their content is the page's own to edit, written to their own stream.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

class ContentTree;

/// The content trees of the form XObjects that `page`, the selected page's content, draws once with "Do" where
/// nothing else in the document refers to them or to the resources that name them: no other page, form, annotation
/// or second "Do". Each tree starts under the form's /Matrix and the matrix in force at its "Do", so that its nodes
/// are in page space, and is stored to the form's stream. `page_number` counts from 1.
std::vector<ContentTree> LoadPrivateForms(TZaltoPDF& engine, int page_number, const ContentTree& page);

/// The fonts of the form XObject `stream_object`'s own resources, by resource name with its slash, to the font's
/// object number; empty when the form has no resources of its own.
std::unordered_map<std::string, int> FormFontObjects(TZaltoPDF& engine, int stream_object);

}  // namespace veldomark::app
