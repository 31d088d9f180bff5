// Reduces a document to some of its pages, for writing them as a file of their own.
#pragma once

#include <span>
#include <vector>

#include "engine/document/save.h"

namespace veldomark {

/// Makes the root of the page tree list just these pages, in this order, and returns the numbers of the objects that
/// the document then needs. Another page that something refers to is among them, but nothing of its content.
std::vector<int> ExtractObjects(TPDFDocument& document, std::span<const int> page_numbers,
                                const ProgressHandler& on_progress = {});

}  // namespace veldomark
