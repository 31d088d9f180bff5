// The codes that a content's string operands hold, as bytes.
#pragma once

#include <string>

#include "app/editing/content/content_tokenizer.h"

namespace veldomark::app {

class ContentTree;

/// The bytes that a literal or hexadecimal string token holds.
std::string StringCodes(const ContentTokenItem& token);

/// The bytes of every string that a text-showing node shows, in order.
std::string ShownCodes(const ContentTree& tree, int show);

}  // namespace veldomark::app
