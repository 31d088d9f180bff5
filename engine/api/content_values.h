// The operands of content operators as typed values, read and written by the engine's own rules: what a writer of
// content builds its operators from.
#pragma once

#include "engine/content/content_values.h"
