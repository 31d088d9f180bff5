// A text line given another of the document's fonts from the inspector.
#pragma once

#include <QString>
#include <span>
#include <string>
#include <vector>

#include "app/editing/content/content_store.h"
#include "app/editing/content/page_object_list.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

class ContentTree;
struct ExtractionSettings;
struct PageFrame;

/// Enters the document's font named `name`, or the standard font of that name, in the resources that the content of
/// `object` reads (the page's, or a form XObject's own), where it is not already; gives its name there, or nothing
/// and why in `refusal`. `added` tells whether the entry went in for it.
std::string EnterTextFont(TZaltoPDF& engine, const PageObject& object, const QString& name, QString& refusal,
                          bool* added = nullptr);

/// Takes out of the resources that the content of `object` reads the font entry `resource` that `EnterTextFont`
/// added for an edit that was then refused, so that they are as they were.
void TakeBackTextFont(TZaltoPDF& engine, const PageObject& object, const std::string& resource);

/// Shows the listed text line `object` in the document's font named `name`, or in the standard font of that name:
/// its font operators name that font, entered in the resources that its content reads (the page's, or a form
/// XObject's own), and its text is written again in that font's codes, so that it reads as before. When the text
/// cannot be written again, its content is left as it was. `list` follows the page. With `follow_line`, the rest of
/// the line moves by as much as the text grew or shrank.
ContentEditOutcome ChangeTextFont(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                  const PageObject& object, const QString& name, const ExtractionSettings& extraction,
                                  PageObjectList& list, bool follow_line = true);

/// Shows each of the listed texts `objects` in the font named `name` as `ChangeTextFont` does, the rest of each one's
/// line moving along, from the last in its content to the first: each change moves only what stands after it, so
/// that the texts still to come are found where the listing had them, and the runs after them, changed or not, move
/// by as much as each grew or shrank. Gives the outcome of each text, in the order of `objects`.
std::vector<ContentEditOutcome> ChangeTextFonts(TZaltoPDF& engine, const PageFrame& frame,
                                                std::span<const PageObject> objects, const QString& name,
                                                const ExtractionSettings& extraction, PageObjectList& list);

}  // namespace veldomark::app
