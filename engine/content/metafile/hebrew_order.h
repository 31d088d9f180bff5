// Puts Hebrew text, which metafiles hold in logical order, into the order in which it is shown.
#pragma once

#include <string>
#include <vector>

namespace veldomark::metafile {

/// The advances, if there is one for each character, move with their characters. Other text is left alone.
void ReorderHebrewText(std::u16string& text, std::vector<double>& advances);

}  // namespace veldomark::metafile
