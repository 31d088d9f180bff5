// The bands of rows that a large page is drawn in, one pass each.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/page_layout.h"

namespace veldomark {

class KemRModel;

/// A page of more pixels than one band may hold is drawn once for each of a few bands, the bottom one first, as a
/// BMP file holds its rows. Each pass costs the content's interpretation again, but a page at a high resolution needs
/// a fraction of the memory. A page that fits is one band.
class PageBands {
 public:
  explicit PageBands(const PixelLayout& layout);

  int Top() const { return top_; }
  int Bottom() const { return bottom_; }
  bool IsLast() const { return top_ == 0; }
  /// Moves to the band above. Must not be called on the last.
  void Next();

  /// A model of the page that holds the rows of this band.
  std::unique_ptr<KemRModel> MakeModel(const std::filesystem::path& library) const;

 private:
  int width_;
  int height_;
  int rows_;
  int top_ = 0;
  int bottom_ = 0;
};

}  // namespace veldomark
