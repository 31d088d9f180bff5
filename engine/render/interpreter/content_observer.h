// How extraction watches the interpreter, in place of a drawing.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/render/interpreter/graphics_state.h"

namespace veldomark {

class TPDFImageDecoder;
class TPDFStream;

/// One operand of a text-showing operator.
struct TextElement {
  std::string bytes;                 ///< Of a string, decoded.
  std::optional<double> adjustment;  ///< A number of a TJ array, in place of a string.
};

struct ObservedImage {
  TPDFStream* stream;  ///< Null for an inline image.
  /// An observer may keep it, and nothing changes it. Loaded for an inline image. For an image XObject only described
  /// (TPDFImageDecoder::DescribePDFStream), as a large image may take gigabytes: what needs its pixels decodes them
  /// from `stream`, with the decoder's options.
  std::shared_ptr<const TPDFImageDecoder> decoder;
  Matrix matrix;  ///< From the unit square to the page's own user space.
  /// Numbers the drawing among those of the page's content and the forms it draws, as a listing of the page numbers its
  /// images; -1 elsewhere.
  int drawing = -1;
};

/// The state's matrix leads to the page's own user space: neither turned, nor moved by the page box.
class ContentObserver {
 public:
  virtual ~ContentObserver() = default;

  /// One text-showing operator, hidden or not; the font is not null and its size not 0. `show` numbers it among the
  /// shows of the page's content and the forms it draws, as a listing of the page numbers its texts (-1 elsewhere).
  /// Returns how far the text matrix advances, in text space, or nothing to have the interpreter go through the glyphs
  /// itself.
  virtual std::optional<Point> ShowText(std::span<const TextElement> /*elements*/, const TPDFGraphicsState& /*state*/,
                                        bool /*visible*/, int /*show*/) {
    return std::nullopt;
  }

  /// Around the page's own content, which the appearances of its annotations come before and after.
  virtual void BeginPageContent() {}
  /// Only once the content has been gone through to its end.
  virtual void EndPageContent() {}

  /// Images are decoded only for an observer that wants them.
  virtual bool WantsImages() const { return false; }
  virtual void ShowImage(const ObservedImage& /*image*/) {}
};

}  // namespace veldomark
