// A text line given another of the document's fonts from the inspector.
#pragma once

#include <QString>

#include "app/editing/content/content_store.h"
#include "app/editing/content/page_object_list.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

class ContentTree;
struct ExtractionSettings;
struct PageFrame;

/// Shows the listed text line `object` in the document's font named `name`, or in the standard font of that name:
/// its font operators name that font, entered in the resources that its content reads (the page's, or a form
/// XObject's own), and its text is written again in that font's codes, so that it reads as before. When the text
/// cannot be written again, its content is left as it was. `list` follows the page. With `follow_line`, the rest of
/// the line moves by as much as the text grew or shrank.
ContentEditOutcome ChangeTextFont(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                  const PageObject& object, const QString& name, const ExtractionSettings& extraction,
                                  PageObjectList& list, bool follow_line = true);

}  // namespace veldomark::app
