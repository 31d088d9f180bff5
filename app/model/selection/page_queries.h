// Which pages of a document have some property, for the selection commands.
#pragma once

#include "app/model/util/integer_list.h"

namespace veldomark::app {

class TDocItem;

enum class PageKind { kPortrait, kLandscape, kFormFields, kAnnotations, kBlank };

/// The pages of that kind, ascending. A square page is neither portrait nor landscape, and a page whose content is at
/// most 40 bytes long is blank. Empty when the document cannot be loaded.
TIntegerList FindPages(const TDocItem& document, PageKind kind);

}  // namespace veldomark::app
