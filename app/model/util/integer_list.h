// Lists of page numbers and identifiers, and their texts.
#pragma once

#include <QString>
#include <vector>

namespace veldomark::app {

using TIntegerList = std::vector<int>;

/// Appends `first` to `last`; nothing when `last` is smaller.
void AddRange(TIntegerList& list, int first, int last);
/// "1, 12, -3".
QString CommaText(const TIntegerList& list);
/// Turns a stored page selection ("-" for all pages, or "1,2,3,5") into "Pages 1-3,5".
QString GetPageSelectionText(const QString& selection);

}  // namespace veldomark::app
