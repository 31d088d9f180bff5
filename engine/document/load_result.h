// How an attempt to open a file ended.
#pragma once

namespace veldomark {

enum class LoadResult { kLoaded, kWrongPassword, kUnknownEncryption, kUnreadable };

}  // namespace veldomark
