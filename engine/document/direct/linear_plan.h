// The order and the new numbers of the objects of a linearized file.
#pragma once

#include <vector>

#include "engine/document/file/number_map.h"

namespace veldomark {

class TPDFDocument;

/// The lists hold old numbers. An object that several pages use goes with the first of them.
struct LinearPlan {
  struct Page {
    std::vector<int> objects;   ///< The page's dictionary first.
    std::vector<int> contents;  ///< Those of the objects that are its content streams.
  };

  std::vector<int> document_objects;  ///< The catalog first.
  std::vector<Page> pages;
  std::vector<int> other_objects;

  /// The other objects come first, then the parameter dictionary, the document's objects, the pages and the hints.
  NumberMap<int> new_numbers;
  int parameters_number = 0;
  int hint_stream_number = 0;
};

/// Also moves inherited attributes down into each page, since a viewer sees it before the page tree.
LinearPlan PlanLinearization(TPDFDocument& document);

}  // namespace veldomark
