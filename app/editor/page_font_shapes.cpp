#include "app/editor/page_font_shapes.h"

#include <string>
#include <vector>

#include "app/editing/editor_context.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/scope_guards.h"
#include "platform/system/unicode.h"

namespace veldomark::app {

std::shared_ptr<FontShapes> PageFontShapes::Learn(const TDocItem& document, int page, const ListedFont& font,
                                                  const QString& text) {
  if (font.object_number <= 0) return nullptr;
  if (&document != document_) {
    fonts_.clear();
    document_ = &document;
  }
  std::shared_ptr<FontShapes>& shapes = fonts_[{font.object_number, font.base_font}];
  if (!shapes) shapes = std::make_shared<FontShapes>();
  shapes->Learn(text, [&](std::u16string_view characters) {
    EditorContext context(document, page);
    if (!context) return std::vector<FontCharacterShape>();
    TZaltoPDF& engine = context.Engine();
    // Selecting a font must not add it to the page's resources.
    engine.SetUpdateMode(1);
    const ScopeExit restore([&] { engine.SetUpdateMode(0); });
    // The name may stand for another font in a form's own resources.
    if (engine.SelectPageFont(AnsiToWide(font.resource_name)) <= 0 ||
        engine.GetFontObjectNumber() != font.object_number) {
      return std::vector<FontCharacterShape>();
    }
    return engine.GetFontCharacterShapes(characters);
  });
  return shapes;
}

}  // namespace veldomark::app
