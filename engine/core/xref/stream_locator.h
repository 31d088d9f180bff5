// Finds the data that follow a stream's dictionary, also when its Length is wrong.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/xref/byte_source.h"

namespace veldomark {

struct StreamExtent {
  int64_t start = 0;
  int64_t length = 0;
  int64_t end = 0;           ///< Just after "endstream".
  bool well_formed = false;  ///< The stated length was right and the keywords stand as the standard wants them.
};

/// Nothing when no "stream" keyword follows the dictionary. Unless "endstream" stands where `stated_length` says, the
/// data run to the next "endstream", or failing that to the next "endobj" or to `search_limit`.
std::optional<StreamExtent> LocateStreamData(const ByteSource& source, int64_t dictionary_end,
                                             std::optional<int64_t> stated_length, int64_t search_limit);

}  // namespace veldomark
