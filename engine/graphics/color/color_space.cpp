/*
 * Turns the names and arrays by which a PDF describes colour spaces into objects that the cache
 * owns, so callers get plain pointers that last as long as the cache. FindByName matches a name;
 * Find loads an array at the first meeting and keeps the outcome under the array's address. Load
 * calls Find again for a base or alternate, so nested spaces land in the same map.
 */
#include "engine/graphics/color/color_space.h"

#include "engine/core/objects.h"
#include "engine/graphics/color/color_space_families.h"

namespace veldomark {
namespace {

bool IsDeviceComponentCount(int count) { return count == 1 || count == 3 || count == 4; }

bool IsLab(const TPDFArray* array) { return array && array->NameAt(0) == "Lab"; }

}  // namespace

std::string_view ColorSpace::Name() const {
  // Indexed by ColorFamily, so the order must follow the enum.
  constexpr std::string_view kNames[] = {"DeviceGray", "DeviceRGB",  "DeviceCMYK", "Lab",
                                         "Indexed",    "Separation", "DeviceN",    "Pattern"};
  return kNames[static_cast<int>(family_)];
}

std::string ColorSpace::PostScriptColor(std::span<const double> components) const {
  const TColor color = GetColor(components);
  return PostScriptNumbers({{RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0}}) + "setrgbcolor";
}

// The device spaces take a reference to manager_, which is declared before them and so is
// constructed first.
ColorSpaceCache::ColorSpaceCache()
    : gray_(std::make_unique<DeviceColorSpace>(1, manager_)),
      rgb_(std::make_unique<DeviceColorSpace>(3, manager_)),
      cmyk_(std::make_unique<DeviceColorSpace>(4, manager_)),
      pattern_(std::make_unique<PatternColorSpace>(nullptr)) {}

ColorSpaceCache::~ColorSpaceCache() = default;

const ColorSpace* ColorSpaceCache::DeviceSpace(int component_count) const {
  for (const ColorSpace* space : {gray_.get(), rgb_.get(), cmyk_.get()}) {
    if (space->ComponentCount() == component_count) return space;
  }
  return nullptr;
}

const ColorSpace* ColorSpaceCache::FindByName(std::string_view name, const TPDFDictionary* resources) {
  for (const ColorSpace* space : {gray_.get(), rgb_.get(), cmyk_.get(), pattern_.get()}) {
    if (space->Name() == name) return space;
  }
  // Resolved without `resources`, so an entry CS0 whose value is again the name CS0 ends in null,
  // not in a loop. It also comes before the abbreviations: a resource called G hides gray.
  if (TPDFObject* entry = resources ? resources->FindPath({"ColorSpace", name}) : nullptr) return Find(entry);
  if (name == "G" || name == "CalGray") return gray_.get();
  if (name == "RGB" || name == "CalRGB") return rgb_.get();
  if (name == "CMYK" || name == "CalCMYK") return cmyk_.get();
  return nullptr;
}

const ColorSpace* ColorSpaceCache::Find(TPDFObject* description, const TPDFDictionary* resources) {
  const auto* array = Resolve<TPDFArray>(description);
  if (!array) return FindByName(NameOf(description), resources);
  auto found = loaded_.find(array);
  if (found == loaded_.end()) {
    const auto level = loading_.Enter(array);
    if (!level) return nullptr;
    // Load can add other arrays to loaded_ and so invalidate `found`, hence the fresh iterator
    // from emplace. A null result is stored too, and spares a second load.
    found = loaded_.emplace(array, Load(*array, resources)).first;
  }
  // Where Load gave null, the family name decides: an array that starts with CalRGB gives the RGB
  // space, an Indexed one without a usable base gives null.
  return found->second ? found->second.get() : FindByName(array->NameAt(0), nullptr);
}

// Null also for the families that their name alone describes.
std::unique_ptr<ColorSpace> ColorSpaceCache::Load(const TPDFArray& array, const TPDFDictionary* resources) {
  const auto base_at = [&](int index) -> const ColorSpace* {
    const ColorSpace* base = Find(array.GetItem(index), resources);
    return base && base->Family() != ColorFamily::kPattern ? base : nullptr;
  };
  const std::string_view family = array.NameAt(0);
  if (family == "ICCBased") return LoadIccBased(array.At<TPDFStream>(1));
  if (family == "Lab") return std::make_unique<TPDFLabColorSpace>(array);
  if (family == "Separation") return std::make_unique<TPDFSeparationColorSpace>(array, base_at(2));
  if (family == "DeviceN") return TPDFDeviceNColorSpace::LoadFromArray(array, base_at(2));
  if (family == "Pattern") return std::make_unique<PatternColorSpace>(base_at(1));
  if (family == "Indexed" || family == "I") {
    // An Indexed space holds a reference to its base and cannot do without one; Separation and
    // DeviceN accept a null alternate.
    if (const ColorSpace* base = base_at(1)) return std::make_unique<TPDFIndexedColorSpace>(array, *base);
  }
  return nullptr;
}

std::unique_ptr<ColorSpace> ColorSpaceCache::LoadIccBased(const TPDFStream* profile) {
  if (!profile) return nullptr;
  const TPDFDictionary& dictionary = *profile->Dictionary();
  // Tested before N, whose 3 would make a Lab space pass for DeviceRGB.
  if (const auto* alternate = dictionary.Find<TPDFArray>("Alternate"); IsLab(alternate)) {
    return std::make_unique<TPDFLabColorSpace>(*alternate);
  }
  int count = dictionary.IntValue("N");
  if (!IsDeviceComponentCount(count)) {
    // Without a usable N the alternate's count stands in: DeviceCMYK gives 4, no alternate gives 0
    // and so null.
    const ColorSpace* alternate = Find(dictionary.Find("Alternate"));
    count = alternate ? alternate->ComponentCount() : 0;
  }
  return IsDeviceComponentCount(count) ? std::make_unique<DeviceColorSpace>(count, manager_, profile) : nullptr;
}

void ColorSpace::GetColors(std::span<const double> components, std::span<TColor> colors) const {
  const auto count = static_cast<size_t>(ComponentCount());
  // With 3 components, colour 2 takes values 6 to 8.
  for (size_t i = 0; i < colors.size(); ++i) colors[i] = GetColor(components.subspan(i * count, count));
}

}  // namespace veldomark
