// Images that stand in a content stream, between BI and EI.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace veldomark {

class TPDFDictionary;
class TPDFStream;
class TPDFStructure;

struct TPDFInlineImage {
  /// Holds `stream`, so that reading content does not fill the document's own store.
  std::shared_ptr<TPDFStructure> store;
  /// The image as an XObject would give it, with the keys written out. Its data is borrowed from the content.
  TPDFStream* stream = nullptr;
  /// In which a colour space's name is looked up; may be null.
  const TPDFDictionary* resources = nullptr;
};

/// Reads the image whose BI ends at `position`, and moves that past its EI. When there is no image with data, the
/// result is empty and `position` is where reading stopped. `resources` may be null.
std::optional<TPDFInlineImage> ParseInlineImage(std::string_view content, size_t& position,
                                                const TPDFDictionary* resources = nullptr);

}  // namespace veldomark
