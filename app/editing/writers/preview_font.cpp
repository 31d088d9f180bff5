/*
 * Tries a name first against the fourteen standard PDF fonts, matched exactly and with case, and
 * only then as an installed font, so a standard name does not reach the installed fonts unless the
 * engine refuses it.
 */
#include "app/editing/writers/preview_font.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// The standard fonts by name, in the engine's order of AddStandardFont.
constexpr std::array<std::u16string_view, 14> kStandardFonts{
    u"Courier",     u"Courier-Bold",   u"Courier-BoldOblique",   u"Courier-Oblique",
    u"Helvetica",   u"Helvetica-Bold", u"Helvetica-BoldOblique", u"Helvetica-Oblique",
    u"Times-Roman", u"Times-Bold",     u"Times-Italic",          u"Times-BoldItalic",
    u"Symbol",      u"ZapfDingbats"};

}  // namespace

int AddStandardFontNamed(TZaltoPDF& engine, const QString& name) {
  const auto found = std::ranges::find(kStandardFonts, name.toStdU16String());
  // The table index is the engine's font number, so the table's order matters: "Helvetica" goes in
  // as 4.
  return found == kStandardFonts.end() ? 0 : engine.AddStandardFont(static_cast<int>(found - kStandardFonts.begin()));
}

int AddPreviewFont(TZaltoPDF& scratch, const QString& name) {
  if (const int standard = AddStandardFontNamed(scratch, name); standard > 0) return standard;
  // A negative result becomes 0, leaving callers one value for failure.
  return name.isEmpty() ? 0 : std::max(0, scratch.AddTrueTypeFont(name.toStdU16String(), 0));
}

}  // namespace veldomark::app
