#include "engine/document/drawing/page_html_host.h"

#include "engine/document/annotations/links.h"
#include "engine/document/fonts/document_fonts.h"
#include "engine/document/pages/page_tree.h"

namespace veldomark {

void PageHTMLHost::AddLinkToPage(const PageBox& area, int page, std::optional<double> position) {
  TPDFPageTree& pages = PageTree(document_);
  veldomark::AddLinkToPage(pages, area, page, position.value_or(pages.PageHeight()));
}

void PageHTMLHost::AddLinkToWeb(const PageBox& area, std::string_view url) {
  veldomark::AddLinkToWeb(PageTree(document_), area, url);
}

void PageHTMLHost::AddLinkToLocalFile(const PageBox& area, std::u16string_view file_name) {
  veldomark::AddLinkToLocalFile(PageTree(document_), area, file_name);
}

TPDFFont* PageHTMLHost::UseFont(uint32_t serial) {
  TPDFFont* font = TPDFFont::FindBySerial(serial);
  if (!font || !Fonts(document_).IsFont(font)) return nullptr;
  PageTree(document_).Resources().UseFont(*font);
  return font;
}

}  // namespace veldomark
