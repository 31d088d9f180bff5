// The glyphs of the fonts of an edited document, kept for each font while its lines are typed into.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/editor/echo_font_shapes.h"

namespace veldomark {
struct ListedFont;
}

namespace veldomark::app {

class TDocItem;

class PageFontShapes {
 public:
  /// The glyphs known of `font`, a font of page `page` (from 1) of `document`, reading those of `text` not yet known;
  /// null for a font that the page holds in its resources directly, which would have to become an object to be read.
  std::shared_ptr<FontShapes> Learn(const TDocItem& document, int page, const ListedFont& font, const QString& text);
  /// Forgets every font, whose glyphs an edit may have changed.
  void Clear() { fonts_.clear(); }

 private:
  const TDocItem* document_ = nullptr;
  /// By their objects' numbers and names: an undone edit may leave a number that another font then takes.
  std::map<std::pair<int, std::string>, std::shared_ptr<FontShapes>> fonts_;
};

}  // namespace veldomark::app
