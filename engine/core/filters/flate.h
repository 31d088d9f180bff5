// The engine's one entry to zlib, and to libdeflate, which decodes a sound stream whole. Empty input gives an empty
// result.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/filters/size_limit.h"

namespace veldomark {

std::string FlateCompressString(std::string_view data);
/// A valid zlib stream that holds the data uncompressed.
std::string FlateEncodeStored(std::string_view data);

/// Damaged or truncated data gives the bytes before the damage; no more than `limit` bytes are produced.
std::string FlateDecompressString(std::string_view data, size_t limit = kMaxDecodedSize);

}  // namespace veldomark
