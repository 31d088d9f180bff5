// JBIG2 (ITU-T T.88) as PDF embeds it: the segments of one page, and the global segments that pages share.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veldomark {

/// The top left `width` x `height` pixels of the page, in rows of whole bytes with 0 for black. Damaged data gives
/// the page as far as it could be read, or nothing when that is no part of it. The caller vouches for the size.
std::optional<std::string> DecodeJbig2(std::string_view data, std::string_view globals, int width, int height);

}  // namespace veldomark
