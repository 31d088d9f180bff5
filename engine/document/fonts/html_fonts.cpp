/*
 * Keeps four fonts, one for each style, and a list of tag pairs until SetHTMLFonts copies them
 * into the painter's settings. Later changes to either reach the painter when SetHTMLFonts is
 * called again. The fonts are borrowed pointers; the default ones belong to the document's font
 * list.
 */
#include "engine/document/fonts/html_fonts.h"

#include "engine/document/document.h"
#include "engine/document/drawing/page_html_host.h"
#include "engine/document/fonts/document_fonts.h"
#include "engine/document/pages/page_tree.h"
#include "platform/system/text.h"

namespace veldomark {

void HTMLFonts::SetHTMLFont(HTMLFontStyle style, TPDFFont& font) {
  // Filling sets all four at once, so one empty style means that all are empty. Setting bold first
  // fills every style, and setting italic next changes italic alone.
  if (!GetHTMLFont(style)) fonts_.fill(&font);
  fonts_[static_cast<size_t>(style)] = &font;
}

void HTMLFonts::SetHTMLOption(std::string_view name, std::string_view value) {
  const size_t sign = value.find('=');
  // Other options, and values without an equals sign, are ignored silently.
  if (name != "EquivalentTag" || sign == std::string_view::npos) return;
  equivalent_tags_.emplace_back(LowerCase(Trim(value.substr(0, sign))), LowerCase(Trim(value.substr(sign + 1))));
}

void HTMLFonts::AddDefaultHTMLFonts() {
  using enum TPDFStdFont;
  const auto add = [this](TPDFStdFont font) { return &Fonts(document_).NewStdFont(font); };
  fonts_ = {add(kHelvetica), add(kHelveticaBold), add(kHelveticaOblique), add(kHelveticaBoldOblique)};
}

void HTMLFonts::SetHTMLFonts() {
  if (!GetHTMLFont(HTMLFontStyle::kNormal)) AddDefaultHTMLFonts();
  TPDFPageTree& pages = PageTree(document_);
  for (TPDFFont* font : fonts_) pages.Resources().UseFont(*font);

  THTMLSettings& settings = pages.Painter().HTMLSettings();
  settings.normal_font = GetHTMLFont(HTMLFontStyle::kNormal);
  settings.bold_font = GetHTMLFont(HTMLFontStyle::kBold);
  settings.italic_font = GetHTMLFont(HTMLFontStyle::kItalic);
  settings.bold_italic_font = GetHTMLFont(HTMLFontStyle::kBoldItalic);
  settings.host = &document_.Component<PageHTMLHost>();
  // The pairs are kept here for good, so without clearing, each call would add them to the
  // settings again.
  settings.equivalent_tags.clear();
  for (const auto& [tag, equivalent] : equivalent_tags_) settings.equivalent_tags.push_back({tag, equivalent});
}

}  // namespace veldomark
