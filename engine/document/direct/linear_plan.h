// The order and the new numbers of the objects of a linearized file.
#pragma once

#include <vector>

#include "engine/document/file/number_map.h"

namespace veldomark {

class TPDFDocument;

/// The lists hold old numbers. Each object goes where a viewer first needs it: the document's objects are those that
/// opening it needs, the first page holds all it uses, a later page what it alone uses, and what several later pages
/// use is shared.
struct LinearPlan {
  struct Page {
    std::vector<int> objects;   ///< The page's dictionary first.
    std::vector<int> contents;  ///< Those of the objects that are its content streams.
    std::vector<int> shared;    ///< For later pages: what it uses of the first page's and of the shared objects.
  };

  std::vector<int> document_objects;  ///< The catalog first.
  std::vector<Page> pages;
  std::vector<int> shared_objects;   ///< Written after the pages.
  std::vector<int> outline_objects;  ///< The outline dictionary first; in the first page when it opens with them.
  bool outlines_in_first_page = false;
  std::vector<int> other_objects;

  /// The shared, outline and other objects come first, then the parameter dictionary, the document's objects, the
  /// pages and the hints.
  NumberMap<int> new_numbers;
  int parameters_number = 0;
  int hint_stream_number = 0;
};

/// Also moves inherited attributes down into each page, since a viewer sees it before the page tree.
LinearPlan PlanLinearization(TPDFDocument& document);

}  // namespace veldomark
