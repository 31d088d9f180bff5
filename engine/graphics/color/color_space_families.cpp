/*
 * Turns the components of each family into surface colours, inks and PostScript text. Device and
 * Lab spaces convert through a colour manager, while an Indexed space looks up a row of bytes and
 * a Separation or DeviceN space runs its tint transform, and both then ask another space for the
 * colour. One GetColor may thus pass through several spaces. That other space is only referred to,
 * so it must outlive the one that uses it.
 */
#include "engine/graphics/color/color_space_families.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/objects.h"
#include "platform/system/byte_order.h"
#include "platform/system/numbers.h"

namespace veldomark {
namespace {

constexpr int kTintDecimals = 3;
constexpr int kHighestIndex = 255;

// Takes each count other than 1 or 3 for CMYK, so the caller must have checked it.
ColorFamily DeviceFamily(int component_count) {
  using enum ColorFamily;
  return component_count == 1 ? kDeviceGray : component_count == 3 ? kDeviceRGB : kDeviceCMYK;
}

/// Colorant names come from the file, and must not be able to end the PostScript string that holds them.
void AppendEscaped(std::string& out, std::string_view name) {
  // Unsigned, so that bytes from 0x80 up do not turn negative, which would count them as control
  // characters; they are copied as they are.
  for (const unsigned char c : name) {
    if (c == '(' || c == ')' || c == '\\') {
      out += {'\\', static_cast<char>(c)};
    } else if (c < ' ' || c == 0x7F) {
      // Three octal digits even for small values, so that a digit after it in the name is not read
      // as part of the escape: a newline, 10, becomes \012.
      out += {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + (c >> 3 & 7)),
              static_cast<char>('0' + (c & 7))};
    } else {
      out += static_cast<char>(c);
    }
  }
}

std::string ColorantText(ColorFamily family, const std::vector<std::string_view>& colorants) {
  std::string text;
  for (size_t i = 0; i < colorants.size(); ++i) {
    if (i > 0) text += ',';
    AppendEscaped(text, colorants[i]);
  }
  return family == ColorFamily::kDeviceN ? "[" + text + "]" : text;
}

}  // namespace

std::string PostScriptNumbers(std::span<const double> numbers) {
  std::string text;
  // The space after each number, the last included, lets callers append an operator directly.
  for (const double number : numbers) text += FormatDecimalPlaces(number, kTintDecimals) + ' ';
  return text;
}

DeviceColorSpace::DeviceColorSpace(int component_count, const TPDFColorManager& manager, const TPDFStream* profile)
    : ColorSpace(DeviceFamily(component_count), component_count), manager_(manager), profile_(profile) {}

TColor DeviceColorSpace::GetColor(std::span<const double> components) const {
  // GetCMYK yields a value for DeviceCMYK alone, so it also serves as the test of the family.
  if (const std::optional<TPDFCMYKColor> inks = GetCMYK(components))
    return manager_.RGB2Color(manager_.CMYK2RGB(*inks));
  const double first = ComponentAt(components, 0);
  if (Family() == ColorFamily::kDeviceGray) return manager_.RGB2Color({first, first, first});
  return manager_.RGB2Color({first, ComponentAt(components, 1), ComponentAt(components, 2)});
}

void DeviceColorSpace::GetColors(std::span<const double> components, std::span<TColor> colors) const {
  const size_t n = colors.size();
  if (Family() == ColorFamily::kDeviceRGB) return manager_.RGB2Colors(components.first(3 * n), colors);
  // Left uninitialised, as both branches below fill all 3 * n values before RGB2Colors reads them.
  const auto rgb = std::make_unique_for_overwrite<double[]>(3 * n);
  const auto put = [&rgb](size_t i, const TPDFRGBColor& color) {
    rgb[3 * i] = color.red;
    rgb[3 * i + 1] = color.green;
    rgb[3 * i + 2] = color.blue;
  };
  const auto count = static_cast<size_t>(ComponentCount());
  const auto colour = [&](size_t i) { return components.subspan(i * count, count); };
  if (Family() == ColorFamily::kDeviceGray) {
    for (size_t i = 0; i < n; ++i) {
      const double level = ComponentAt(colour(i), 0);
      put(i, {level, level, level});
    }
  } else {
    std::vector<TPDFCMYKColor> inks(n);
    for (size_t i = 0; i < n; ++i) {
      const auto ink = [&](size_t index) { return ClampToUnit(ComponentAt(colour(i), index)); };
      // The clamping must stay the same in both, or a colour would differ between GetColor and
      // GetColors.
      inks[i] = {ink(0), ink(1), ink(2), ink(3)};  // As GetCMYK gives them.
    }
    std::vector<TPDFRGBColor> mixed(n);
    manager_.CMYK2RGBs(inks, mixed);
    for (size_t i = 0; i < n; ++i) put(i, mixed[i]);
  }
  manager_.RGB2Colors({rgb.get(), 3 * n}, colors);
}

std::string DeviceColorSpace::PostScriptColor(std::span<const double> components) const {
  std::string text;
  // Written from the components themselves, unclamped and without the rounding to bytes that the
  // base class brings.
  for (int i = 0; i < ComponentCount(); ++i) text += FormatDecimalPlaces(ComponentAt(components, i)) + ' ';
  return text + (ComponentCount() == 1 ? "setgray" : ComponentCount() == 3 ? "setrgbcolor" : "setcmykcolor");
}

std::optional<TPDFCMYKColor> DeviceColorSpace::GetCMYK(std::span<const double> components) const {
  if (Family() != ColorFamily::kDeviceCMYK) return std::nullopt;
  // A missing ink counts as 0, and 1.2 becomes 1.
  const auto ink = [&](size_t index) { return ClampToUnit(ComponentAt(components, index)); };
  return TPDFCMYKColor{ink(0), ink(1), ink(2), ink(3)};
}

TPDFLabColorSpace::TPDFLabColorSpace(const TPDFArray& source) : ColorSpace(ColorFamily::kLab, 3) {
  const auto* parameters = source.At<TPDFDictionary>(1);
  // A Range without exactly four numbers is ignored, and the defaults in ranges_ stay. The
  // converter gets the same bounds either way.
  if (const auto range = parameters ? parameters->NumbersValue("Range") : std::vector<double>(); range.size() == 4) {
    ranges_[1] = {range[0], range[1]};
    ranges_[2] = {range[2], range[3]};
  }
  converter_.SetLabRange({ranges_[1].low, ranges_[1].high, ranges_[2].low, ranges_[2].high});
}

TColor TPDFLabColorSpace::GetColor(std::span<const double> components) const {
  const TPDFLabColor color{ComponentAt(components, 0), ComponentAt(components, 1), ComponentAt(components, 2)};
  return converter_.Lab2Color(color);
}

void TPDFLabColorSpace::GetColors(std::span<const double> components, std::span<TColor> colors) const {
  if (components.size() < 3 * colors.size()) return ColorSpace::GetColors(components, colors);
  converter_.Lab2Colors(components, colors);
}

TPDFIndexedColorSpace::TPDFIndexedColorSpace(const TPDFArray& source, const ColorSpace& base)
    : ColorSpace(ColorFamily::kIndexed, 1), base_(base), hi_val_(std::clamp(source.IntAt(2), 0, kHighestIndex)) {
  // One byte for each component of each entry: a highest index of 1 over an RGB base needs 6.
  const size_t size = (hi_val_ + 1) * base.ComponentCount();
  if (const auto* stream = source.At<TPDFStream>(3)) table_ = stream->GetDecodedStream(size);
  if (const auto* string = source.At<TPDFString>(3)) table_ = string->AsString();
  // A short or missing table is filled up with zeros and a long one cut, so each index up to
  // hi_val_ has a full row.
  table_.resize(size);
}

TColor TPDFIndexedColorSpace::GetColor(std::span<const double> components) const {
  const int count = base_.ComponentCount();
  // The index is clamped first, so one past the end takes the last entry. Over an RGB base, index
  // 2 starts at byte 6.
  const int entry = ClampToInt(ComponentAt(components, 0), 0, hi_val_) * count;
  std::array<double, kMaxComponents> color;
  for (int i = 0; i < count; ++i) {
    const auto [low, high] = base_.Range(i);
    // A byte spans the range of the base's component: with -128 to 127, byte 0 gives -128, 128
    // gives 0 and 255 gives 127.
    color[i] = low + (high - low) * ByteAt(table_, entry + i) / 255;
  }
  return base_.GetColor(std::span(color).first(count));
}

TintedColorSpace::TintedColorSpace(ColorFamily family, const std::vector<std::string_view>& colorants,
                                   const ColorSpace* alternate, TPDFObject* tint_transform)
    : ColorSpace(family, static_cast<int>(colorants.size())),
      alternate_(alternate),
      transform_(TPDFFunction::FunctionFactory(tint_transform)),
      colorant_text_(ColorantText(family, colorants)),
      paints_nothing_(std::ranges::count(colorants, "None") == std::ssize(colorants)) {
  // A transform is kept only if it fits both sides, so a transform_ that is set implies an
  // alternate_ with as many components as it puts out. The other methods rely on this when they
  // test transform_ alone.
  if (transform_ && (!alternate_ || transform_->InputValueCount() != ComponentCount() ||
                     transform_->OutputValueCount() != alternate_->ComponentCount())) {
    transform_.reset();
  }
}

// Needs transform_ to be set. The result is a view into `buffer`, which the caller must keep alive
// while using it.
std::span<const double> TintedColorSpace::Transform(std::span<const double> tints, Values& buffer) const {
  const auto color = std::span(buffer).first(alternate_->ComponentCount());
  transform_->RunFunction(tints, color);
  return color;
}

TColor TintedColorSpace::GetColor(std::span<const double> components) const {
  Values buffer;
  return transform_ ? alternate_->GetColor(Transform(components, buffer)) : kBlackColor;
}

std::string TintedColorSpace::PostScriptColor(std::span<const double> components) const {
  if (!transform_) return "0.5 setgray";
  Values buffer;
  if (HasCmykAlternate()) {
    // A custom colour is defined by its inks at full strength; a mixture of colorants has no such thing.
    constexpr double kFullTint[] = {1};
    // For a Separation the inks come from tint 1 and the actual tint goes before setcustomcolor,
    // so a tint of 0.4 is written there as 0.4. For DeviceN the tints are already mixed into the
    // inks, and a full tint follows.
    const bool is_separation = Family() == ColorFamily::kSeparation;
    return PostScriptNumbers(Transform(is_separation ? kFullTint : components, buffer)) + "(" + colorant_text_ +
           ") findcmykcustomcolor " + PostScriptNumbers(is_separation ? components : kFullTint) + "setcustomcolor";
  }
  const auto color = Transform(components, buffer);
  if (alternate_->Family() == ColorFamily::kDeviceRGB) return PostScriptNumbers(color) + "setrgbcolor";
  if (alternate_->Family() == ColorFamily::kDeviceGray)
    return PostScriptNumbers({{color[0], color[0], color[0]}}) + "setrgbcolor";
  // Other alternates, such as Lab, have no operator here, so the colour goes through GetColor and
  // is written as RGB.
  return ColorSpace::PostScriptColor(components);
}

TPDFSeparationColorSpace::TPDFSeparationColorSpace(const TPDFArray& source, const ColorSpace* alternate)
    : TintedColorSpace(ColorFamily::kSeparation, {source.NameAt(1)}, alternate, source.GetItem(3)) {}

std::optional<TPDFCMYKColor> TPDFSeparationColorSpace::GetCMYK(std::span<const double> components) const {
  Values buffer;
  // The alternate's own GetCMYK clamps what the transform puts out to 0..1.
  return HasCmykAlternate() ? Base()->GetCMYK(Transform(components, buffer)) : std::nullopt;
}

std::unique_ptr<ColorSpace> TPDFDeviceNColorSpace::LoadFromArray(const TPDFArray& source, const ColorSpace* alternate) {
  const auto* names = source.At<TPDFArray>(1);
  // The upper limit matters to an Indexed space over this one, whose GetColor has room for
  // kMaxComponents values.
  if (!names || names->IsEmpty() || names->Count() > kMaxComponents) return nullptr;
  std::vector<std::string_view> colorants;
  for (TPDFObject* name : names->Items()) colorants.push_back(NameOf(name));
  return std::make_unique<TPDFDeviceNColorSpace>(colorants, alternate, source.GetItem(3));
}

}  // namespace veldomark
