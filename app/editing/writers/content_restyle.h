// An inspector row written into the content of the selected texts and paths: their graphics and text state.
#pragma once

#include <QString>
#include <span>
#include <vector>

#include "app/editing/properties/object_property_edits.h"

namespace veldomark::app {

class ContentTree;

/// Restyles every selected text and path with one rewrite of the content; gives the positions restyled. Why the
/// last object refused, if one did, goes to `refusal`.
std::vector<int> RestyleContent(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                PageObjectList& list, std::span<const int> positions, const PropertyEdit& edit,
                                QString& refusal);

}  // namespace veldomark::app
