// What a visible signature shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldomark {

class TPDFDictionary;

/// Named layers, drawn in the order image, operators, texts. Positions and sizes are in points of the widget.
struct TPDFLayeredSignature {
  struct TextItem {
    double x = 0;
    double y = 0;
    double size = 0;
    std::u16string layer;
    std::u16string text;
  };

  std::u16string image_layer;  ///< When empty, the image goes into the first layer.
  std::u16string appearance_layer;
  std::string appearance_data;  ///< Content-stream operators.
  std::vector<TextItem> text_items;
};

/// An image file, which is stretched over the widget. One that is empty or cannot be read is left out.
struct SignatureImage {
  std::string_view file;
  int options = 0;  ///< For TPDFImage::NewImageFromStream.
};

/// Without a readable image, the widget stays as it is.
void SetSignatureImage(TPDFDictionary& widget, const SignatureImage& image);
void SetSignatureLayers(TPDFDictionary& widget, const TPDFLayeredSignature& layers, const SignatureImage& image);

}  // namespace veldomark
