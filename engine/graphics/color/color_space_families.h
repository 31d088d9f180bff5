// One class for each family of colour spaces. ColorSpaceCache makes them, and owns the spaces that they build on.
#pragma once

#include <array>

#include "engine/graphics/color/color_space.h"
#include "engine/graphics/functions/function.h"

namespace veldomark {

/// Each number with at most three decimals, and a blank after it.
std::string PostScriptNumbers(std::span<const double> numbers);

class DeviceColorSpace final : public ColorSpace {
 public:
  /// Grey, RGB or CMYK, for 1, 3 or 4 components.
  DeviceColorSpace(int component_count, const TPDFColorManager& manager, const TPDFStream* profile = nullptr);

  TColor GetColor(std::span<const double> components) const override;
  void GetColors(std::span<const double> components, std::span<TColor> colors) const override;
  std::string PostScriptColor(std::span<const double> components) const override;
  std::optional<TPDFCMYKColor> GetCMYK(std::span<const double> components) const override;
  const TPDFStream* IccProfile() const override { return profile_; }

 private:
  const TPDFColorManager& manager_;
  const TPDFStream* profile_;
};

/// Colours are taken relative to the white point, whichever that is, so its white is the white of the screen.
class TPDFLabColorSpace final : public ColorSpace {
 public:
  explicit TPDFLabColorSpace(const TPDFArray& source);

  ComponentRange Range(int component) const override { return ranges_[component]; }
  TColor GetColor(std::span<const double> components) const override;
  void GetColors(std::span<const double> components, std::span<TColor> colors) const override;

 private:
  std::array<ComponentRange, 3> ranges_ = {{{0, 100}, {-100, 100}, {-100, 100}}};
  TPDFSimpleColorManager converter_;
};

class TPDFIndexedColorSpace final : public ColorSpace {
 public:
  TPDFIndexedColorSpace(const TPDFArray& source, const ColorSpace& base);

  int HiVal() const { return hi_val_; }
  /// One byte for each component of the base, for every index up to HiVal(); a short table is filled with zeros.
  std::string_view ColorTable() const { return table_; }

  ComponentRange Range(int) const override { return {0, static_cast<double>(hi_val_)}; }
  /// An index out of range gives the nearest entry.
  TColor GetColor(std::span<const double> components) const override;
  bool PaintsNothing() const override { return base_.PaintsNothing(); }
  const ColorSpace* Base() const override { return &base_; }

 private:
  const ColorSpace& base_;
  int hi_val_;
  std::string table_;
};

/// Named colorants, shown through a tint transform. Without a transform that fits, every colour is black.
class TintedColorSpace : public ColorSpace {
 public:
  TColor GetColor(std::span<const double> components) const override;
  std::string PostScriptColor(std::span<const double> components) const override;
  bool PaintsNothing() const override { return paints_nothing_; }
  const ColorSpace* Base() const override { return alternate_; }

 protected:
  using Values = std::array<double, kMaxComponents>;

  TintedColorSpace(ColorFamily family, const std::vector<std::string_view>& colorants, const ColorSpace* alternate,
                   TPDFObject* tint_transform);

  bool HasCmykAlternate() const { return transform_ && alternate_->Family() == ColorFamily::kDeviceCMYK; }
  /// The colour in the alternate space, which uses the first part of `buffer`.
  std::span<const double> Transform(std::span<const double> tints, Values& buffer) const;

 private:
  const ColorSpace* alternate_;
  std::unique_ptr<TPDFFunction> transform_;
  std::string colorant_text_;
  bool paints_nothing_;
};

class TPDFSeparationColorSpace final : public TintedColorSpace {
 public:
  TPDFSeparationColorSpace(const TPDFArray& source, const ColorSpace* alternate);

  std::optional<TPDFCMYKColor> GetCMYK(std::span<const double> components) const override;
};

class TPDFDeviceNColorSpace final : public TintedColorSpace {
 public:
  /// Null without colorants, or with too many.
  static std::unique_ptr<ColorSpace> LoadFromArray(const TPDFArray& source, const ColorSpace* alternate);

  TPDFDeviceNColorSpace(const std::vector<std::string_view>& colorants, const ColorSpace* alternate,
                        TPDFObject* tint_transform)
      : TintedColorSpace(ColorFamily::kDeviceN, colorants, alternate, tint_transform) {}
};

/// Its colours are those of the underlying space, which uncoloured patterns paint with; black when it has none.
class PatternColorSpace final : public ColorSpace {
 public:
  explicit PatternColorSpace(const ColorSpace* underlying)
      : ColorSpace(ColorFamily::kPattern, underlying ? underlying->ComponentCount() : 0), underlying_(underlying) {}

  TColor GetColor(std::span<const double> components) const override {
    return underlying_ ? underlying_->GetColor(components) : kBlackColor;
  }
  const ColorSpace* Base() const override { return underlying_; }

 private:
  const ColorSpace* underlying_;
};

}  // namespace veldomark
