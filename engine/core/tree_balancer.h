// Builds a page tree of even depth.
#pragma once

#include "engine/core/objects.h"

namespace veldomark {

constexpr int kPageTreeFanOut = 10;

/// Hangs the pages, in order, under new Pages nodes of at most `node_size` kids, and returns the reference of the new
/// root; null without pages. Each page first takes over the attributes that it inherited from its old ancestors.
TPDFIndRef* BalancePageTree(TPDFStructure& store, std::span<TPDFIndRef* const> pages, int node_size = kPageTreeFanOut);

}  // namespace veldomark
