#pragma once

#include <vector>

namespace veldomark::app {

/// Names an open document, and is never given to another. Hold this, not a pointer, across anything that may close it.
/// The default value names none.
enum class DocumentId {};

using DocumentIds = std::vector<DocumentId>;

}  // namespace veldomark::app
