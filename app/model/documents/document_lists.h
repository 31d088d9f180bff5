// The lists of open documents that the file menu's commands work on, and which documents each of them accepts.
#pragma once

#include "app/model/documents/doc_item.h"

namespace veldomark::app {

/// In the order in which the file menu fills them.
enum class DocumentList {
  kSave,
  kClose,
  kSplit,
  kMerge,
  kEncrypt,
  kPrint,
  kExportImages,
  kExportWeb,
  kExportText,
  kExtractFonts,
  kExtractImages,
  kExtractFields,
  kExtractComments,
  kCount
};

/// Whether the document's row in `list` may be chosen: its rights allow the list's command, and it has what the command
/// works on. Reads only the document's summaries.
bool ListAccepts(DocumentList list, const TDocItem& document);

/// Whether a list's rows carry the mark of a modified document.
inline bool ShowsModifiedMark(DocumentList list) { return list == DocumentList::kSave || list == DocumentList::kClose; }

}  // namespace veldomark::app
