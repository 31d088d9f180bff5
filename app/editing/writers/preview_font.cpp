#include "app/editing/writers/preview_font.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// The standard fonts by name, in the engine's order of AddStandardFont.
constexpr std::array<std::u16string_view, 14> kStandardFonts{
    u"Courier",     u"Courier-Bold",   u"Courier-Oblique",   u"Courier-BoldOblique",
    u"Helvetica",   u"Helvetica-Bold", u"Helvetica-Oblique", u"Helvetica-BoldOblique",
    u"Times-Roman", u"Times-Bold",     u"Times-Italic",      u"Times-BoldItalic",
    u"Symbol",      u"ZapfDingbats"};

}  // namespace

int AddPreviewFont(TZaltoPDF& scratch, const QString& name) {
  const std::u16string wide = name.toStdU16String();
  for (std::size_t i = 0; i < kStandardFonts.size(); ++i) {
    if (kStandardFonts[i] == wide) return scratch.AddStandardFont(static_cast<int>(i));
  }
  return name.isEmpty() ? 0 : std::max(0, scratch.AddTrueTypeFont(wide, 0));
}

}  // namespace veldomark::app
