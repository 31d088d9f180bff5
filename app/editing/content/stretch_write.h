// A write to one object of a long page that reads its content only as far as the write needs.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "app/editing/content/content_store.h"

namespace veldomark {
class TZaltoPDF;
struct PageObjectListing;
}  // namespace veldomark

namespace veldomark::app {

class ContentTree;
struct PageObject;

/// What writes to `object` with the tree that holds its operators and stores the result.
using ContentWriteFn = std::function<ContentEditOutcome(const ContentTree& tree, const PageObject& object)>;

/// Writes to the object `id` of `objects` with the tree of the stretch of the page's content that the write needs
/// (`LoadStretchFor`), and again with the tree of the whole content where that tree cannot make the edit: the edit
/// would change what follows the stretch, or the write refused it. The objects' nodes are then those of the last
/// tree read. Nothing is written when no content holds the object.
ContentEditOutcome WriteWithStretch(TZaltoPDF& engine, std::vector<PageObject>& objects, std::string_view id,
                                    const PageObjectListing* listing, const ContentWriteFn& write);

}  // namespace veldomark::app
