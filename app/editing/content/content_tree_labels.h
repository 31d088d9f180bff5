// One line that shows a content node's operator and the state recorded for it, for inspecting a tree.
#pragma once

#include <QString>

#include "app/editing/content/content_tree.h"

namespace veldomark::app {

/// Begins with the operator between brackets; decimals take the user's separator.
QString ContentNodeLabel(const ContentTree& tree, const ContentNode& node);

}  // namespace veldomark::app
