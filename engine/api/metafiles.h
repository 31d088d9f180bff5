// How the methods that add images take a metafile. Only for the sources of this folder.
#pragma once

#include <string_view>

namespace veldomark {

class FacadeState;
class TPDFImage;

/// Adds the drawing to the selected document: as pixels with options -1, and with its fonts embedded with options 1.
/// Null on failure.
TPDFImage* NewImageFromMetafile(FacadeState& state, std::string_view file, int options);

}  // namespace veldomark
