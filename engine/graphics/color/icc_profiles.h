// ICC profiles: the built-in sRGB profile, and conversion from a profile to sRGB.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace veldomark {

/// An sRGB IEC 61966-2-1 profile of version 2, which is what PDF/A-1 admits as an output intent.
std::string LoadSRGBProfile();

/// The number of components, 1, 3 or 4, of a sound grey, RGB or CMYK profile; 0 for any other data.
int IccComponentCount(std::string_view profile);

class IccTransform {
 public:
  /// Null when the profile is unsound, has another number of components, or is sRGB itself. Building a transform takes
  /// long and documents use one profile for many images, so the latest few are kept for the whole process.
  static std::shared_ptr<const IccTransform> Find(std::string_view profile, int component_count);
  /// Far more than the largest profile of a real file: an embedded one is read no further.
  static constexpr size_t kMostProfileBytes = size_t{64} << 20;

  IccTransform(const IccTransform&) = delete;
  IccTransform& operator=(const IccTransform&) = delete;
  ~IccTransform();

  /// Converts pixels of 8-bit components to blue, green and red bytes.
  void Convert(const uint8_t* samples, uint8_t* bgr, int pixel_count) const;

 private:
  explicit IccTransform(void* handle) : handle_(handle) {}
  static std::shared_ptr<const IccTransform> Build(std::string_view profile, int component_count);

  void* handle_;
};

}  // namespace veldomark
