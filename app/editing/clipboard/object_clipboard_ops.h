// Copying the selected page objects into the object clipboard and pasting them back onto a page, in the same
// document or in another one.
#pragma once

#include <span>
#include <vector>

#include "app/editing/content/page_object_list.h"
#include "app/model/workspace.h"
#include "engine/api/page_object_listing.h"

namespace veldomark::app {

/// Empties the clipboard and adds one entry for each copied object at `positions` of `list`, in the list's order.
/// Texts, images, the parts of paths, form fields and annotations are copied; the count of entries is returned.
int CopySelectedObjects(Workspace& workspace, TDocItem& document, int page, const PageObjectList& list,
                        std::span<const int> positions);

/// What a paste added to its page: what the page's content draws from `content_from` on, the fields numbered above
/// `fields` and the page's annotations numbered above `annotations`.
struct PastedPart {
  std::size_t content_from = 0;
  int fields = 0;
  int annotations = 0;

  /// Whether the paste made `object`, as the page listed after it has it; a text pasted over an equal one is listed
  /// as one of its shows, and holds it.
  bool Holds(const PageObject& object) const;
  /// The positions in `objects`, read with `listing`, of what the paste made: those it holds, and the text that stands
  /// for a text the paste laid exactly over an equal one in another font, which the page lists once, as readers read
  /// one of the two.
  std::vector<int> Made(std::span<const PageObject> objects, const PageObjectListing& listing) const;
};

/// Makes every entry of the clipboard again at the place it had on its own page, as one recorded
/// change, "Copie d'objets". An entry that cannot be read pastes nothing at all and is told the user. The clipboard
/// stays as it is. `pasted`, when given, learns what the paste added.
bool PasteClipObjects(Workspace& workspace, TDocItem& document, int page, PastedPart* pasted = nullptr);

}  // namespace veldomark::app
