// Rewrites a document with its objects numbered from 1 without gaps, all of generation 0.
#pragma once

#include <span>

#include "engine/document/save.h"

namespace veldomark {

/// Writes a file of just the objects with these numbers, in this order. References to others become null.
bool SaveRenumbered(TPDFDocument& document, std::span<const int> numbers, XRefForm form, Stream& output,
                    const ProgressHandler& on_progress = {});

/// Writes every object that can be read, in the order of their numbers, without the file's earlier revisions.
bool TransformDocument(TPDFDocument& document, XRefForm form, Stream& output);

}  // namespace veldomark
