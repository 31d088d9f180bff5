// Deleting and flattening the selected objects of a page, each as one recorded change.
#pragma once

#include <span>

#include "app/editing/content/page_object_list.h"
#include "app/model/workspace.h"

namespace veldomark::app {

/// Deletes the objects at `positions` of `list` (on `page`): the operators that draw texts, images and path segments,
/// and the fields and annotations themselves. Which engine objects go is settled before anything is removed, so that
/// removing one never shifts another onto its number. An image is also blanked wherever the document uses it.
/// Records "Suppression d'objets" once; the list is read again. False when nothing was deleted.
bool DeleteSelectedObjects(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                           std::span<const int> positions);

/// Draws the selected fields and annotations into the page and removes them; other objects stay. Records
/// "Aplanissement d'objets" once; the list is read again. False when nothing was flattened.
bool FlattenSelectedObjects(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                            std::span<const int> positions);

}  // namespace veldomark::app
