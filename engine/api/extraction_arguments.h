// The arguments of text extraction that loaded documents and direct access share.
#pragma once

#include <optional>

#include "engine/document/extraction/page_extraction.h"

namespace veldomark {

/// False for an unknown option, or a value other than 0 and 1.
bool SetExtractionSwitch(TZovExtractionOptions& options, int option_id, int value);
/// False unless both factors are at least 1.
bool SetExtractionScaling(TZovExtractionOptions& options, double horizontal, double vertical);
/// Nothing for the layouts that make no list of blocks.
std::optional<TPDFTextFunnel::Unit> TextBlockUnit(int layout);

}  // namespace veldomark
