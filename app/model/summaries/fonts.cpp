/*
 * Collects the properties of each font the engine finds, or just tells whether there are any. The
 * engine's font getters take no ID, so each font is selected first and read by ReadSelectedFont
 * while it is current.
 */
#include "app/model/summaries/fonts.h"

#include "app/model/util/text.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/scope_guards.h"

namespace veldomark::app {
namespace {

TFontNodeData ReadSelectedFont(TZaltoPDF& engine, int index) {
  TFontNodeData font{
      .index = index,
      .family = FromWide(engine.FontFamily()),
      .name = FromWide(engine.FontName()),
      .reference = FromWide(engine.FontReference()),
      .program_size = engine.FontSize(),
      .type = engine.FontType(),
      .encoding = engine.GetFontEncoding(),
      .object_number = engine.GetFontObjectNumber(),
      .has_kerning = engine.FontHasKerning() == 1,
      .embedded = engine.GetFontIsEmbedded() == 1,
      .subset = engine.GetFontIsSubsetted() == 1,
  };
  // The engine counts flags from 1 and the bits from 0: kItalic is 4, so it asks for flag 5 and
  // sets bit 16, the one Has tests.
  for (int flag = 0; flag < static_cast<int>(FontFlag::kCount); ++flag)
    font.flags |= (engine.GetFontFlags(flag + 1) == 1) << flag;
  return font;
}

}  // namespace

FontsSummary FontsSummary::Read(TZaltoPDF& engine) {
  // Otherwise selecting a font would add it to the selected page.
  engine.SetUpdateMode(1);
  // Runs on every way out, an exception included, so the update mode doesn't stay on.
  const ScopeExit restore([&] { engine.SetUpdateMode(0); });

  FontsSummary summary;
  engine.FindFonts();
  for (int index = 1, count = engine.FontCount(); index <= count; ++index) {
    // A font that can't be selected is left out, but the others keep their engine index, so
    // indexes may have gaps.
    if (engine.SelectFont(engine.GetFontID(index)) == 1) summary.fonts.push_back(ReadSelectedFont(engine, index));
  }
  return summary;
}

FontPresence FontPresence::Read(TZaltoPDF& engine) { return {.any = engine.HasFonts() == 1}; }

}  // namespace veldomark::app
