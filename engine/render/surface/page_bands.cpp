/*
 * Cuts a page into bands of equal height, the topmost perhaps shorter, and walks them from the
 * bottom edge up to row 0, giving a model for each.
 */
#include "engine/render/surface/page_bands.h"

#include <algorithm>

#include "engine/render/surface/kemr_model.h"

namespace veldomark {
namespace {

constexpr size_t kMostBandBytes = size_t{64} << 20;
constexpr size_t kBytesPerPixel = 4;

}  // namespace

PageBands::PageBands(const PixelLayout& layout) : width_(layout.width), height_(layout.height) {
  const size_t bytes = kBytesPerPixel * std::max(width_, 0) * std::max(height_, 0);
  // Both divisions round up. At 10000 by 10000 pixels, 400,000,000 bytes make 6 bands of 1667
  // rows, the last with 1665.
  const size_t bands = std::max<size_t>((bytes + kMostBandBytes - 1) / kMostBandBytes, 1);
  rows_ = static_cast<int>((std::max(height_, 0) + bands - 1) / bands);
  bottom_ = height_;
  top_ = std::max(bottom_ - rows_, 0);
}

void PageBands::Next() {
  bottom_ = top_;
  top_ = std::max(bottom_ - rows_, 0);
}

std::unique_ptr<KemRModel> PageBands::MakeModel(const std::filesystem::path& library) const {
  if (top_ == 0 && bottom_ == height_) return std::make_unique<KemRModel>(library, width_, height_);
  return std::make_unique<KemRModel>(library, width_, height_, top_, bottom_);
}

}  // namespace veldomark
