// What HTML-formatted text needs of the page that it is drawn on.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/content/shapes.h"

namespace veldomark {

class HTMLHost {
 public:
  virtual ~HTMLHost() = default;

  /// Without a `position` the link leads to the height of the current page.
  virtual void AddLinkToPage(const PageBox& area, int page, std::optional<double> position) = 0;
  virtual void AddLinkToWeb(const PageBox& area, std::string_view url) = 0;
  virtual void AddLinkToLocalFile(const PageBox& area, std::u16string_view file_name) = 0;
  /// The document's font with that serial number, entered in the page's resources; null when it has none.
  virtual TPDFFont* UseFont(uint32_t serial) = 0;
};

}  // namespace veldomark
