// What content, shadings and images need of any colour space, and the reading of colour spaces from a file.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/visited_set.h"
#include "engine/graphics/color/color_manager.h"

namespace veldomark {

class TPDFArray;
class TPDFDictionary;
class TPDFObject;
class TPDFStream;

/// CalGray, CalRGB and ICCBased spaces count as the device space with as many components.
enum class ColorFamily { kDeviceGray, kDeviceRGB, kDeviceCMYK, kLab, kIndexed, kSeparation, kDeviceN, kPattern };

/// A colour is given as its components; missing ones count as 0.
class ColorSpace {
 public:
  static constexpr int kMaxComponents = 32;

  struct ComponentRange {
    double low = 0;
    double high = 1;
  };

  virtual ~ColorSpace() = default;

  ColorFamily Family() const { return family_; }
  /// The family as PDF spells it.
  std::string_view Name() const;
  /// A pattern space has those of its underlying space, or none.
  int ComponentCount() const { return component_count_; }
  virtual ComponentRange Range(int /*component*/) const { return {}; }

  virtual TColor GetColor(std::span<const double> components) const = 0;
  /// GetColor of each colour, whose ComponentCount() components lie in a row in `components`.
  virtual void GetColors(std::span<const double> components, std::span<TColor> colors) const;
  /// The PostScript operators that set the colour.
  virtual std::string PostScriptColor(std::span<const double> components) const;
  /// The inks of a DeviceCMYK colour, or of a Separation colour whose alternate is DeviceCMYK.
  virtual std::optional<TPDFCMYKColor> GetCMYK(std::span<const double> /*components*/) const { return std::nullopt; }

  /// Whether every colorant is "None".
  virtual bool PaintsNothing() const { return false; }
  /// The base of an Indexed space, the alternate of a Separation or DeviceN space, or what underlies a pattern space.
  virtual const ColorSpace* Base() const { return nullptr; }
  /// The profile of an ICCBased space. GetColor ignores it: only images are colour managed.
  virtual const TPDFStream* IccProfile() const { return nullptr; }

 protected:
  ColorSpace(ColorFamily family, int component_count) : family_(family), component_count_(component_count) {}

  static double ComponentAt(std::span<const double> components, size_t index) {
    return index < components.size() ? components[index] : 0;
  }

 private:
  ColorFamily family_;
  int component_count_;
};

/// Reads each colour space of a document once, and owns the result. It knows objects by their address, so it must not
/// outlive their store, nor see them change.
class ColorSpaceCache {
 public:
  ColorSpaceCache();
  ColorSpaceCache(const ColorSpaceCache&) = delete;
  ColorSpaceCache& operator=(const ColorSpaceCache&) = delete;
  ~ColorSpaceCache();

  /// Through which all these spaces convert.
  TPDFColorManager& ColorManager() { return manager_; }

  const ColorSpace& DeviceGray() const { return *gray_; }
  const ColorSpace& DeviceRGB() const { return *rgb_; }
  const ColorSpace& DeviceCMYK() const { return *cmyk_; }
  /// The device space with 1, 3 or 4 components; null for another count.
  const ColorSpace* DeviceSpace(int component_count) const;

  /// The space that a name or an array describes; null when it cannot be understood. The abbreviations of inline
  /// images are known, and other names are looked up in `resources`, if given.
  const ColorSpace* Find(TPDFObject* description, const TPDFDictionary* resources = nullptr);
  /// The same for a name, without its slash, such as the operand of "cs".
  const ColorSpace* FindByName(std::string_view name, const TPDFDictionary* resources);

 private:
  static constexpr int kMaxDepth = 16;

  std::unique_ptr<ColorSpace> Load(const TPDFArray& array, const TPDFDictionary* resources);
  std::unique_ptr<ColorSpace> LoadIccBased(const TPDFStream* profile);

  TPDFSimpleColorManager manager_;
  std::unique_ptr<ColorSpace> gray_;
  std::unique_ptr<ColorSpace> rgb_;
  std::unique_ptr<ColorSpace> cmyk_;
  std::unique_ptr<ColorSpace> pattern_;
  std::unordered_map<const TPDFArray*, std::unique_ptr<ColorSpace>> loaded_;
  VisitedSet loading_{kMaxDepth};
};

}  // namespace veldomark
