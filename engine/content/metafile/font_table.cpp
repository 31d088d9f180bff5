/*
 * Turns a metafile's font into a PDF font in three steps: choose a face that is installed or
 * standard, decide from the options and the text whether to embed it, then fetch or create the
 * font under that name. Find runs these steps and enters the result in the resources. Chosen faces
 * are remembered in the table itself, fonts in the `MetafileFonts` it was given. CompleteSubsets
 * has to come after the last text is shown.
 */
#include "engine/content/metafile/font_table.h"

#include "engine/core/encodings/standard_fonts.h"
#include "engine/core/objects.h"
#include "engine/fonts/pdf_font.h"
#include "platform/fonts/installed_fonts.h"
#include "platform/system/unicode.h"

namespace veldomark::metafile {
namespace {

std::string StyleOf(const Font& font) { return std::string(font.bold ? "Bold" : "") + (font.italic ? "Italic" : ""); }

bool IsInstalledFamily(std::string_view name) {
  constexpr int kAnsiCharset = 0;
  return std::ranges::any_of(ListInstalledFontsForCharset(kAnsiCharset),
                             [&](std::string_view family) { return EqualsIgnoreCase(family, name); });
}

/// Some styles are installed as families of their own.
std::string ChooseFace(const Font& font) {
  // The order matters: a font that is both bold and italic must try the combined family before "
  // Bold" alone.
  const std::pair<bool, std::string_view> suffixes[] = {{font.bold && font.italic, " BoldItalic"},
                                                        {font.bold, " Bold"},
                                                        {font.italic, " Italic"},
                                                        {font.italic, " Oblique"}};
  for (const auto& [wanted, suffix] : suffixes) {
    if (std::string name = font.face + std::string(suffix); wanted && IsInstalledFamily(name)) return name;
  }
  return FindInstalledFont({font.face}) ? font.face : "Arial";
}

}  // namespace

const std::string& FontTable::InstalledName(const Font& font) {
  std::string& name = installed_names_[font.face + "," + StyleOf(font)];
  // An empty entry means that no face was chosen yet, so the installed fonts are searched only
  // once for each face and style.
  if (name.empty()) name = font.is_stock && StandardFontFromName(font.face) ? font.face : ChooseFace(font);
  return name;
}

TPDFFont* FontTable::Find(const Font& font, std::u16string_view text) {
  const std::string style = StyleOf(font);
  std::string name = InstalledName(font);
  // Arial in bold becomes "Arial [Bold]" when embedding is on and "Arial,Bold" otherwise. The
  // exclusion list is compared with this full name.
  if (!style.empty()) name += options_.embed_fonts ? " [" + style + "]" : "," + style;
  const bool may_embed = options_.embed_fonts && std::ranges::count(options_.no_embed_fonts, name) == 0;
  const bool is_standard = font.is_stock && StandardFontFromName(name);

  // Text outside the ANSI characters forces embedding, even against the options.
  TPDFFont* found = FindOrCreateFont(name, (may_embed && !is_standard) || !FitsAnsi(text));
  if (found) resources_.EnsureDictionary("Font")->Add(found->Name(), found->IndRef());
  return found;
}

TPDFFont* FontTable::FindOrCreateFont(const std::string& name, bool embedded) {
  // The "+" keeps the embedded and the plain font of one name apart. A failed creation stays in
  // the map as null and is not tried again.
  const auto [entry, is_new] = fonts_.by_name.try_emplace(embedded ? "+" + name : name);
  if (!is_new) return entry->second;
  return entry->second = fonts_.new_font([&](TPDFFont& font) {
    font.SetCompress(options_.compress_fonts);
    if (embedded) return font.NewSubsettedTrueTypeFont(name, u" ", /*substitute=*/true);
    const auto standard = StandardFontFromName(name);
    if (standard) font.NewStandardFont(*standard);
    return standard || font.NewTrueTypeFont(name, {.substitute = true});
  });
}

void FontTable::CompleteSubsets() {
  for (const auto& [name, font] : fonts_.by_name) {
    if (font) font->UpdateSubsettedFont();
  }
}

}  // namespace veldomark::metafile
