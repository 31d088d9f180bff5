// Draws a metafile into pixels.
#pragma once

#include <string>
#include <string_view>

#include "engine/content/metafile/metafile.h"

namespace veldomark {

struct TGDIPlusSettings;

/// A BMP file with a pixel for each of the metafile's own, drawn on white by the built-in renderer. Empty when the file
/// is no metafile or is too large.
std::string RasterizeMetafile(std::string_view file, MetafileMode mode, const TGDIPlusSettings& settings);

}  // namespace veldomark
