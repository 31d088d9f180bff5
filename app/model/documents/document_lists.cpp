/*
 * Decides by a switch over the list whether a document may be chosen there, from its rights and,
 * for three of the lists, also from a summary that shows whether there is something to work on.
 */
#include "app/model/documents/document_lists.h"

#include "app/model/summaries/comments.h"
#include "app/model/summaries/form_fields.h"
#include "app/model/summaries/properties.h"

namespace veldomark::app {

bool ListAccepts(DocumentList list, const TDocItem& document) {
  const auto allows = [&](Right right) { return document.Allows(right); };
  switch (list) {
    case DocumentList::kSave:
    case DocumentList::kClose:
      return true;
    case DocumentList::kSplit:
      // A document of one page is turned away whatever its rights; one of two pages still needs
      // kAssemble.
      return document.Summary<PropertiesSummary>().page_count > 1 && allows(Right::kAssemble);
    case DocumentList::kMerge:
      return allows(Right::kAssemble);
    case DocumentList::kEncrypt:
      return document.HasOwnerRights();
    case DocumentList::kPrint:
    case DocumentList::kExportImages:
    case DocumentList::kExportWeb:
      return allows(Right::kPrint);
    case DocumentList::kExportText:
    case DocumentList::kExtractFonts:
    case DocumentList::kExtractImages:
      // Either right is enough, so kAccessibility alone opens these lists.
      return allows(Right::kCopy) || allows(Right::kAccessibility);
    case DocumentList::kExtractFields:
      return !document.Summary<FormFieldsSummary>().fields.empty() &&
             (allows(Right::kComment) || allows(Right::kFillIn));
    case DocumentList::kExtractComments:
      return !document.Summary<AnnotatedPages>().pages.empty() && allows(Right::kComment);
    // No list of its own: it ends in false, like a value outside the enumeration.
    case DocumentList::kCount:
      break;
  }
  return false;
}

}  // namespace veldomark::app
