// The fonts and tag equivalences with which a document's HTML-formatted text is laid out.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/document/document_component.h"

namespace veldomark {

class TPDFDocument;
class TPDFFont;

enum class HTMLFontStyle { kNormal, kBold, kItalic, kBoldItalic };

class HTMLFonts : public DocumentComponent {
 public:
  explicit HTMLFonts(TPDFDocument& document) : document_(document) {}

  /// The first font that is set serves for all four styles, until others are.
  void SetHTMLFont(HTMLFontStyle style, TPDFFont& font);
  TPDFFont* GetHTMLFont(HTMLFontStyle style) const { return fonts_[static_cast<size_t>(style)]; }

  /// The only option is "EquivalentTag", with a value such as "strong=b".
  void SetHTMLOption(std::string_view name, std::string_view value);

  /// Prepares the selected page and its painter for HTML text; in the Helvetica family when no font has been set.
  void SetHTMLFonts();

 private:
  void AddDefaultHTMLFonts();

  TPDFDocument& document_;
  std::array<TPDFFont*, 4> fonts_{};
  std::vector<std::pair<std::string, std::string>> equivalent_tags_;
};

}  // namespace veldomark
