// Gives HTML-formatted text the selected page of a document: for its links, and for the fonts that it continues in.
#pragma once

#include "engine/content/html/html_host.h"
#include "engine/document/document_component.h"

namespace veldomark {

class TPDFDocument;

class PageHTMLHost : public DocumentComponent, public HTMLHost {
 public:
  explicit PageHTMLHost(TPDFDocument& document) : document_(document) {}

  void AddLinkToPage(const PageBox& area, int page, std::optional<double> position) override;
  void AddLinkToWeb(const PageBox& area, std::string_view url) override;
  void AddLinkToLocalFile(const PageBox& area, std::u16string_view file_name) override;
  TPDFFont* UseFont(uint32_t serial) override;

 private:
  TPDFDocument& document_;
};

}  // namespace veldomark
