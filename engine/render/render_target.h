// Where a page goes. Each destination is one class, which chooses the model, places the page and delivers the result.
#pragma once

#include <optional>

#include "engine/render/page_layout.h"
#include "platform/gdi/bitmap.h"

namespace veldomark {

class DrawingModel;

class RenderTarget {
 public:
  struct Placement {
    DrawingModel& model;  ///< Belongs to the target.
    Matrix matrix;        ///< From user space to the device.
  };

  virtual ~RenderTarget() = default;

  /// Starts a page. Throws a RenderError when it cannot be drawn at all.
  virtual Placement Begin(const PageLayout& page, const RenderOptions& options) = 0;
  /// Called after each pass over the page, for as long as it asks for another.
  virtual std::optional<Placement> NextPass() { return std::nullopt; }
  /// Delivers the page that Begin started.
  virtual void Finish() = 0;
};

/// A destination whose result is a 24-bit bitmap of the page, or of its render area.
class BitmapTarget : public RenderTarget {
 public:
  ~BitmapTarget() override;

  /// Empty until a page has begun.
  const Bitmap& Picture() const { return bitmap_; }

 protected:
  /// Makes a bitmap of the size, unless the last page left one, here or in the last target of the thread; its pixels
  /// are then still that page's, so every target overwrites them all.
  /// Throws a RenderError for a picture that is empty or has more than 2^28 pixels.
  Bitmap& Allocate(const PixelLayout& layout);

  Bitmap bitmap_;
};

/// A destination that writes its result to a stream while it delivers the page.
class StreamTarget : public RenderTarget {
 public:
  /// Whether the last page finished reached the stream whole.
  virtual bool Written() const = 0;
};

/// Whether a 24-bit picture of the page can be had: it has pixels, and not more than 2^28.
bool IsPossiblePicture(const PixelLayout& layout);

/// A destination whose result is a file in a vector format.
class FileTarget : public RenderTarget {
 public:
  /// Complete once a page has been finished.
  const std::string& File() const { return file_; }

 protected:
  std::string file_;
};

}  // namespace veldomark
