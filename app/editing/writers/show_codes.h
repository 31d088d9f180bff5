// What a text-showing operator shows, from its operands as the engine decodes them.
#pragma once

#include <string>
#include <vector>

#include "engine/api/content_values.h"

namespace veldomark::app {

class ContentTree;

/// What a text-showing node shows, in order: its strings and, for a "TJ", the numbers between them.
std::vector<ContentValue> ShownElements(const ContentTree& tree, int show);

/// The bytes of every string that a text-showing node shows, in order.
std::string ShownCodes(const ContentTree& tree, int show);

}  // namespace veldomark::app
