// The editor's list of a page's objects, as a fresh reading of an open document gives it.
#pragma once

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/model/workspace.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

inline PageObjectList ListedObjects(const Workspace& workspace, TDocItem& document, int page = 1) {
  const EditorContext context(document, page);
  PageObjectList list;
  if (!context) return list;
  ContentTree tree = ContentTree::Load(context.Engine().GetPageContentToString());
  GetObjectsList(list, context.Engine(), context.Page(), workspace.settings->extraction, tree, true);
  return list;
}

}  // namespace veldomark::app
