// The tables that have been made for a document.
#pragma once

#include <deque>

#include "engine/content/tables/table.h"
#include "engine/document/document_component.h"

namespace veldomark {

class TPDFDocument;

class DocumentTables : public DocumentComponent {
 public:
  explicit DocumentTables(TPDFDocument&) {}

  /// The table lives as long as the document. Null when the size is not valid.
  TPDFTable* CreateTable(int row_count, int column_count) {
    return TPDFTable::IsValidSize(row_count, column_count) ? &tables_.emplace_back(row_count, column_count) : nullptr;
  }

 private:
  std::deque<TPDFTable> tables_;
};

}  // namespace veldomark
