// The picture of each annotation subtype, shared by every list that shows annotations.
#pragma once

#include <string_view>

#include "app/model/icon.h"

namespace veldomark::app {

/// The picture of an annotation by its PDF subtype name, in any letter case; "annot-other" for a subtype not listed.
Icon AnnotationIcon(std::string_view subtype);

}  // namespace veldomark::app
