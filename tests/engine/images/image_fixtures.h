// Pictures made by ImageMagick, and ways to compare ours with those of other programs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/structure.h"
#include "platform/gdi/bitmap.h"
#include "tests/support/picture.h"

namespace veldomark::test {

inline constexpr int kRoseWidth = 70;
inline constexpr int kRoseHeight = 46;

/// ImageMagick's built-in photograph after the given blank-separated arguments, the last of which names the format.
std::string Rose(std::string_view arguments);

/// Always the same bytes for one seed; none is 0xFF, which has a meaning to several codecs.
std::string Noise(size_t size, unsigned seed = 1);

/// Alpha is laid over white.
Picture PictureOf(const Bitmap& bitmap);

/// No channel of any pixel differs by more than `tolerance`.
testing::AssertionResult LooksLike(const Picture& actual, const Picture& expected, int tolerance = 0);

TPDFStream* NewStream(TPDFStructure& store, const std::string& entries, std::string data);

/// What our decoder makes of an image, on white; an empty picture when it fails.
Picture Decoded(const TPDFStream& image);

/// What mutool draws of an image at one pixel for each sample.
Picture DrawnByMutool(const std::string& entries, std::string_view data, int width, int height);

}  // namespace veldomark::test
