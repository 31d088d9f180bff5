// Rewriting a page so that what it shows begins at 0,0 and stands upright.
#pragma once

namespace veldomark {

class TPDFDocument;

/// Gives the selected page no rotation and five equal boxes, and transforms its content, patterns and annotations so
/// that it looks the same. With `balance`, graphics states that the content leaves open are closed.
bool NormalizePage(TPDFDocument& document, bool balance);

}  // namespace veldomark
