// From samples to colours: a palette for one component, and a converter of whole rows for several.
#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/color/color_space.h"
#include "engine/graphics/color/icc_profiles.h"

namespace veldomark {

/// What the samples of an image stand for.
struct SampleMeaning {
  const ColorSpace& space;
  TPDFColorManager& manager;  ///< The one that `space` converts with.
  /// The Decode array; one that is too short is ignored.
  std::vector<double> decode;
  /// For the space itself or, when that is Indexed, for its base. May be null.
  std::shared_ptr<const IccTransform> profile;
};

/// The colour of every sample from 0 to `highest_sample`, which is at most 255, in a space of one component.
std::vector<TColor> MakePalette(const SampleMeaning& meaning, int highest_sample);

class RowColors {
 public:
  /// For a space of several components, whose samples take one byte each. `meaning` is borrowed.
  static std::unique_ptr<RowColors> Create(const SampleMeaning& meaning, int highest_sample);

  virtual ~RowColors() = default;
  /// Whether the samples are red, green and blue as they stand.
  virtual bool IsPlainRgb() const { return false; }
  /// Writes blue, green and red for each pixel. It may change `samples`.
  virtual void Convert(uint8_t* samples, uint8_t* bgr, int width) = 0;
};

}  // namespace veldomark
