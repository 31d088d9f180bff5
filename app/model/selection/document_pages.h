// The pages of several documents that one command works on: the exports, and the extraction of annotations and
// form fields into a table.
#pragma once

#include <vector>

#include "app/model/documents/document_id.h"
#include "app/model/util/integer_list.h"

namespace veldomark::app {

struct Workspace;

/// A document and the pages of it that a command works on.
struct DocumentPages {
  DocumentId document;
  TIntegerList pages;
};

/// Every page of each of these open documents, in their order.
std::vector<DocumentPages> AllPagesOf(const Workspace& workspace, const DocumentIds& documents);

}  // namespace veldomark::app
