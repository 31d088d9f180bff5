// What the caller has chosen for one document. None of it is stored in the file.
#pragma once

#include <cstdint>
#include <string>

namespace veldomark {

enum class PageOrigin { kBottomLeft, kTopLeft, kTopRight, kBottomRight };

enum class TPDFStorageMode { kString, kStream, kCompressedStream };

struct DocumentSettings {
  double scale = 1;  ///< The caller's units per point.
  PageOrigin origin = PageOrigin::kBottomLeft;
  bool external_change = false;  ///< The loaded bytes may no longer show the document.
  uint64_t change_count = 0;     ///< Grows with every call that may change the document.
  bool user_mod_date = false;    ///< The caller has set ModDate, so saves leave it alone.
  bool fill_set = false;         ///< The caller has set a fill colour.
  bool use_unsafe_layers = false;
  bool compress_images = false;
  bool compress_fonts = false;
  TPDFStorageMode javascript_mode = TPDFStorageMode::kString;
  std::string header_comments;
  std::u16string break_string = u"\r\n";  ///< Forces a line break in wrapped text.
};

}  // namespace veldomark
