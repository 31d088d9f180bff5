// The commands that add, remove, move and transform pages. Each takes its targets, tests the document's rights, runs
// with no window, and ends in at most one change of each document it touches. A page that fails is reported; what was
// done before it is still recorded, and can be undone.
#pragma once

#include "app/model/workspace.h"

namespace veldomark::app {

/// Reordering, copying, inserting, cloning, deleting, rotating and normalising pages.
bool CanAssemblePages(const TDocItem& document);
/// Flattening asks instead for the rights to change the content and the comments.
bool CanFlattenPages(const TDocItem& document);

/// Remembers pages for a paste, in the workspace's page clipboard; `cut` moves them when they are pasted.
void CopyPages(Workspace& workspace, const TDocItem& document, const TIntegerList& pages, bool cut);
/// Puts the clipboard's pages into `target` behind page `after` (0 for the front). Pages cut from the same document
/// move there; pages cut from another one leave it, which always keeps one page.
bool PastePages(Workspace& workspace, TDocItem& target, int after);
/// Moves the pages where they were dropped: in front of page `onto` when they came from behind it, behind it
/// otherwise. They keep their order and stand together.
bool DropPages(Workspace& workspace, TDocItem& document, const TIntegerList& pages, int onto);

enum class PageMove { kFirst, kBackward, kForward, kLast };
bool CanMovePages(int page_count, const TIntegerList& pages, PageMove move, int gap = 1);
bool MovePages(Workspace& workspace, TDocItem& document, const TIntegerList& pages, PageMove move, int gap = 1);

/// Asks how many pages of page `page`'s size, and whether they go in front of it.
bool InsertBlankPages(Workspace& workspace, TDocItem& document, int page);
/// One page of page `page`'s size for each image, and for each page of a TIFF file, with the image in its top-left
/// corner as large as fits. After a file that cannot be read nothing is kept.
bool InsertImagePages(Workspace& workspace, TDocItem& document, int page, const QStringList& files, bool before);

bool ClonePages(Workspace& workspace, TDocItem& document, const TIntegerList& pages);
bool DeletePages(Workspace& workspace, TDocItem& document, const TIntegerList& pages);
bool RotatePages(Workspace& workspace, TDocItem& document, const TIntegerList& pages, bool clockwise);
bool NormalizePages(Workspace& workspace, TDocItem& document, const TIntegerList& pages);
/// The rotation that follows a quarter turn; one that is no multiple of 90 counts as 0.
int QuarterTurn(int rotation, bool clockwise);

}  // namespace veldomark::app
