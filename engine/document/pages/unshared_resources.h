// Emptying the images and forms that only deleted pages use, so that their data leaves the file with those pages.
#pragma once

namespace veldomark {

class TPDFPageTree;

/// Empties the streams that the resources of a run of pages name, unless anything else that can be drawn reaches them:
/// another page, with its forms, patterns and annotations, the interactive form, or a captured page.
void RemoveUnsharedResources(TPDFPageTree& tree, int first_page, int count);

}  // namespace veldomark
