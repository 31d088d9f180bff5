// JBIG2 (ITU-T T.88) as PDF embeds it: the segments of one page, and the global segments that pages share.
#pragma once

#include <optional>
#include <string_view>

#include "engine/images/codecs/jbig2/bilevel.h"

namespace veldomark {

/// The top left `width` x `height` pixels of the page. Damaged data gives the page as far as it could be read, or
/// nothing when that is no part of it. The caller vouches for the size; the rows that no segment paints take no
/// memory.
std::optional<jbig2::Bilevel> DecodeJbig2(std::string_view data, std::string_view globals, int width, int height);

/// Whether DecodeJbig2 gives a page, judged from the segments' headers without decoding a region: for sound data, what
/// decoding finds.
bool Jbig2HasPage(std::string_view data, std::string_view globals, int width, int height);

}  // namespace veldomark
