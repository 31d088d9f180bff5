// The page operations of direct access, which name pages by their dictionaries and keep no selection.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/system/geometry.h"

namespace veldomark {

class TPDFDictionary;
class TPDFDocument;
class TPDFStream;

/// Appends blank pages of 612 by 792 points, and returns the last of them; null when `count` is below 1.
TPDFDictionary* AppendBlankPages(TPDFDocument& document, int count);

/// Takes a page out of the tree, leaving its objects in the file. False when it is not in the tree.
bool HidePage(TPDFDocument& document, TPDFDictionary& page);

enum class Placement { kBefore, kAfter };

/// Also brings back a hidden page. False, changing nothing, when the target is the page itself or is not in the tree.
bool MovePageNextTo(TPDFDocument& document, TPDFDictionary& page, const TPDFDictionary& target, Placement placement);

/// The page's content streams, decoded, with a line feed between each two.
std::string GetPageContents(const TPDFDictionary& page);

/// Moves a page's content into a form XObject bounded by the page box of that name, and hides the page.
TPDFStream* CapturePage(TPDFDocument& document, TPDFDictionary& page, std::string_view box_name);

/// Draws a captured page scaled into `area`, and then turned about that area's first corner when `degrees` is given.
void DrawCapturedPage(TPDFDictionary& page, TPDFStream& captured, const Rect& area, std::optional<double> degrees);

/// Gives a page no rotation and boxes that start at the origin, while it looks as before.
void NormalizeDirectPage(TPDFDictionary& page);

}  // namespace veldomark
