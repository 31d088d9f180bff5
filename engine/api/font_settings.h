// What the font and text families of the facade share.
#pragma once

#include "engine/api/facade_state.h"

namespace veldomark {

enum class TKernSupport { kLoadNoUse, kLoadAndUse, kNoLoad };

struct FontSettings : FamilyState {
  TKernSupport kern_support = TKernSupport::kLoadNoUse;
};

}  // namespace veldomark
