// Turns Windows metafiles into form XObjects.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/text.h"

namespace veldomark {

class TPDFFont;
class TPDFStream;
class TPDFStructure;

/// Ways to make up for fonts that differ from those with which a picture was recorded.
enum class MetafileMode {
  kNormal,
  kFitTextToBounds,  ///< Ignores recorded advances, and shrinks text to its recorded bounds.
  kCondensedText,    ///< Narrows all text by a tenth.
};

struct MetafileOptions {
  MetafileMode mode = MetafileMode::kNormal;
  bool embed_fonts = false;  ///< As subsets. Text beyond Windows-1252 gets such a font in any case.
  bool compress_fonts = false;
  std::vector<std::string> no_embed_fonts;  ///< With their style, as in "Arial [Bold]".
};

/// The fonts of a document's conversions, which later ones use again.
struct MetafileFonts {
  /// Makes a font of the document and has `make` fill it; null when that fails.
  std::function<TPDFFont*(const std::function<bool(TPDFFont&)>& make)> new_font;
  StringMap<TPDFFont*> by_name;
};

struct ConvertedMetafile {
  TPDFStream* form;  ///< Direct, and scaled so that its shorter side is one unit long.
  int width;         ///< In pixels of the device that the picture was recorded for.
  int height;
};

/// Takes an enhanced metafile or one of the older kind; nothing when it is neither, or has no size. Records that are
/// malformed are dropped, and a truncated file converts as far as it goes.
std::optional<ConvertedMetafile> ConvertMetafile(TPDFStructure& store, std::string_view file,
                                                 const MetafileOptions& options, MetafileFonts& fonts);

}  // namespace veldomark
