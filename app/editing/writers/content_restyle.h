// An inspector row written into the content of the selected texts and paths: their graphics and text state.
#pragma once

#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "app/editing/properties/object_property_edits.h"
#include "app/editing/writers/state_keys.h"

namespace veldomark::app {

class ContentTree;

struct StateChange {
  StateKey key;
  StateValue value;
};

/// What the row writes into the content of a text or a path; empty when the kind has no such state or the value is
/// out of range. The font row writes none: a font is entered in the resources first (`EnterTextFont`).
std::optional<StateChange> StateChangeOf(const PropertyEdit& edit, ObjectKind kind);

/// Restyles every selected text and path with one rewrite of the content; gives the positions restyled. Why the
/// last object refused, if one did, goes to `refusal`.
std::vector<int> RestyleContent(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                PageObjectList& list, std::span<const int> positions, const PropertyEdit& edit,
                                QString& refusal);

}  // namespace veldomark::app
