// What can be had from a page's stored bytes without interpreting them.
#pragma once

#include <string>

namespace veldomark {

class TPDFDictionary;

/// The page's content streams joined as they are stored, still encoded.
std::string GetEncodedPageContents(const TPDFDictionary& page);

/// 32 upper-case hexadecimal digits that depend on the page's object number, geometry, content and XObjects.
std::string GetPageDXPageHash1(const TPDFDictionary& page);

struct ScannedImage {
  std::string data;  ///< A TIFF file; the word "Flate" for an image that would have to be decoded; else empty.
  int width = 0;
  int height = 0;
};

/// The first XObject of a page that is a scanned letter-sized sheet in CCITT Group 4.
ScannedImage FastGetPageImageData(const TPDFDictionary& page);

}  // namespace veldomark
