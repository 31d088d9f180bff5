// A page's background: a content stream of its own, drawn first, under the document's one "Background" group, with
// hidden marker texts from which its style and colours are read back.
#pragma once

#include <optional>
#include <string>

#include "app/tools/layout/layout_settings.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

/// The shading of a gradient, made once for each document from the size of its first laid-out page.
struct BackgroundShading {
  std::u16string name;
};

/// The content stream (from 1) of the selected page that holds the background, or -1. Stops at the first one.
int GetBackgroundLayerIdx(TZaltoPDF& engine);
/// The position (from 1) of the document's "Background" group, or -1.
int GetBackgroundOcgIdx(TZaltoPDF& engine);

/// Takes the background off the selected page. Where an edit has merged it into other content, only its own drawing
/// goes. False when the page had none.
bool RemoveBackground(TZaltoPDF& engine);

/// Draws the background as the first stream of the selected page, in the user's unit, under the document's group.
/// `shading` is made on the first call for a document and reused after; empty for a solid background.
bool DrawBackground(TZaltoPDF& engine, const BackgroundSettings& background, std::optional<BackgroundShading>& shading,
                    double points_to_unit);

/// The style and colours that the markers of the selected page's background give; empty without a background.
std::optional<BackgroundSettings> ReadBackground(TZaltoPDF& engine);

}  // namespace veldomark::app
