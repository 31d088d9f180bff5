// The picture of each kind of form field, shared by every list that shows fields.
#pragma once

#include "app/model/icon.h"
#include "app/model/summaries/form_fields.h"

namespace veldomark::app {

/// "annot-other" for an unknown field and for a choice of no known kind.
Icon FieldIcon(FieldKind kind);

}  // namespace veldomark::app
