/*
 * Turns image samples into colours, either as a palette with one entry for each value of a single
 * component, or row by row as bytes of blue, green and red. Both ways first map samples through
 * the Decode array or the range of the colour space. Create then picks a converter: one for a
 * profile, one each for RGB and CMYK, and one that asks the colour space. Some converters keep
 * references into the SampleMeaning they are given, so it must outlive them.
 */
#include "engine/images/decoding/row_colors.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "engine/graphics/color/color_space_families.h"
#include "platform/system/byte_order.h"
#include "platform/system/numbers.h"
#include "platform/system/scope_guards.h"

namespace veldomark {
namespace {

constexpr int kHighestByte = 255;

// A Decode array counts only if it has two numbers for each component. Without one, an indexed
// sample is itself the index and is not scaled. With Decode 1 0 and a highest sample of 255,
// sample 51 becomes 1 - 51 / 255 = 0.8.
double DecodeSample(const SampleMeaning& meaning, int component, int sample, int highest_sample) {
  ColorSpace::ComponentRange range = meaning.space.Range(component);
  if (std::ssize(meaning.decode) >= 2 * meaning.space.ComponentCount()) {
    range = {meaning.decode[2 * component], meaning.decode[2 * component + 1]};
  } else if (meaning.space.Family() == ColorFamily::kIndexed) {
    return sample;
  }
  return range.low + (range.high - range.low) * sample / highest_sample;
}

uint8_t ToByte(double component) {
  // Values outside 0 to 1 are held to the ends: 1.2 gives 306.5 and so 255.
  return static_cast<uint8_t>(ClampToInt(component * kHighestByte + 0.5, 0, kHighestByte));
}

void StoreColor(TColor color, uint8_t* bgr) {
  bgr[0] = BlueOf(color);
  bgr[1] = GreenOf(color);
  bgr[2] = RedOf(color);
}

// The profile describes the base space of an indexed one, so the bytes to convert come from the
// colour table. The index is held to the range up to HiVal: with a HiVal of 15 and a base of three
// components, index 300 reads from byte 45. Other spaces convert their single component as one
// byte.
TColor ManagedColor(const SampleMeaning& meaning, double component) {
  const uint8_t level = ToByte(component);
  const uint8_t* samples = &level;
  if (meaning.space.Family() == ColorFamily::kIndexed) {
    const auto& indexed = static_cast<const TPDFIndexedColorSpace&>(meaning.space);
    samples =
        AsUnsigned(indexed.ColorTable()) + ClampToInt(component, 0, indexed.HiVal()) * indexed.Base()->ComponentCount();
  }
  uint8_t bgr[3];
  meaning.profile->Convert(samples, bgr, 1);
  return MakeColor(bgr[2], bgr[1], bgr[0]);
}

/// RGB and CMYK: the Decode array and the depth become one table for each component, which is skipped when it
/// changes nothing.
class DeviceRowColors : public RowColors {
 public:
  // Samples of fewer than eight bits are widened here too: with a range of 0 to 1 and a highest
  // sample of 15, sample 15 becomes 255. Such tables are therefore not the identity. The highest
  // sample must not exceed 255, the last entry of a table.
  DeviceRowColors(const SampleMeaning& meaning, int highest_sample) : tables_(meaning.space.ComponentCount()) {
    for (int component = 0; component < std::ssize(tables_); ++component) {
      for (int sample = 0; sample <= highest_sample; ++sample) {
        tables_[component][sample] = ToByte(DecodeSample(meaning, component, sample, highest_sample));
        is_identity_ &= tables_[component][sample] == sample;
      }
    }
  }

  void Convert(uint8_t* samples, uint8_t* bgr, int width) final {
    uint8_t* sample = samples;
    for (int x = 0; !is_identity_ && x < width; ++x) {
      // Overwrites the caller's samples with levels, so the row must be filled anew before it is
      // converted again.
      for (const auto& table : tables_) *sample = table[*sample], ++sample;
    }
    ConvertLevels(samples, bgr, width);
  }

 protected:
  bool IsIdentity() const { return is_identity_; }
  virtual void ConvertLevels(const uint8_t* levels, uint8_t* bgr, int width) = 0;

 private:
  std::vector<std::array<uint8_t, kHighestByte + 1>> tables_;
  bool is_identity_ = true;
};

class RgbRowColors final : public DeviceRowColors {
 public:
  using DeviceRowColors::DeviceRowColors;
  bool IsPlainRgb() const override { return IsIdentity(); }

 private:
  void ConvertLevels(const uint8_t* levels, uint8_t* bgr, int width) override {
    for (int x = 0; x < width; ++x, levels += 3, bgr += 3) StoreColor(MakeColor(levels[0], levels[1], levels[2]), bgr);
  }
};

/// Through a profile. The library converts each pixel of a byte image anew, however often its colour recurs, and most
/// images that carry a profile are drawings of few colours: a row like the one before it is copied, and the latest
/// colours are remembered for as long as that pays. A conversion depends on the pixel alone, so copied and remembered
/// colours are the colours the library gives.
class ManagedRowColors final : public DeviceRowColors {
 public:
  ManagedRowColors(const SampleMeaning& meaning, int highest_sample)
      : DeviceRowColors(meaning, highest_sample),
        profile_(*meaning.profile),
        components_(meaning.space.ComponentCount()) {}

 private:
  using Key = uint64_t;  // The pixel's bytes; above any of them when unknown.
  struct Known {
    Key key = kUnknown;
    uint32_t bgr = 0;  ///< In its first three bytes.
  };
  // A key made of at most four bytes stays below this value, so an unused slot cannot match a
  // pixel, not even one whose bytes are all 0xFF.
  static constexpr Key kUnknown = Key{1} << 32;
  static constexpr int kSlotBits = 12;
  /// Enough pixels to judge by, and the share of them that may be new colours: one converted alone costs about twice
  /// what it costs in a row, and a known one a tenth.
  static constexpr int64_t kTrialPixels = 4096;
  static constexpr int64_t kPixelsPerMiss = 4;

  void ConvertLevels(const uint8_t* levels, uint8_t* bgr, int width) override {
    const std::span<const uint8_t> row(levels, static_cast<size_t>(width) * components_);
    // The spans also differ when their lengths do, so the empty history before the first row
    // matches no row that has pixels. Copied rows return before the counting below and do not
    // affect whether remembering pays.
    if (std::ranges::equal(row, previous_levels_)) {
      std::ranges::copy(previous_bgr_, bgr);
      return;
    }
    if (!remembering_) {
      profile_.Convert(levels, bgr, width);
    } else {
      if (components_ == 3) {
        LookUp<3>(levels, bgr, width);
      } else {
        LookUp<4>(levels, bgr, width);
      }
      pixels_ += width;
      // Once this turns false it stays so, and later rows go to the library whole. At 4096 pixels,
      // 1024 misses still pass, as 1024 * 4 = 4096, but 1025 end it.
      remembering_ = pixels_ < kTrialPixels || misses_ * kPixelsPerMiss <= pixels_;
    }
    // Kept in both modes, so repeated rows are still copied after the remembering has stopped.
    previous_levels_.assign(row.begin(), row.end());
    previous_bgr_.assign(bgr, bgr + 3 * static_cast<size_t>(width));
  }

  template <int kComponents>
  void LookUp(const uint8_t* levels, uint8_t* bgr, int width) {
    Key latest_key = kUnknown;
    uint32_t latest_bgr = 0;
    for (int x = 0; x < width; ++x, levels += kComponents, bgr += 3) {
      const Key key = KeyOf<kComponents>(levels);
      // Runs of one colour skip the table altogether; only a change of colour reaches Find.
      if (key != latest_key) {
        latest_key = key;
        latest_bgr = Find(key, levels);
      }
      std::memcpy(bgr, &latest_bgr, 3);
    }
  }

  template <int kComponents>
  static Key KeyOf(const uint8_t* levels) {
    // Zeroed first, because three components fill only three of the four bytes and the last must
    // be the same for equal pixels.
    uint32_t key = 0;
    std::memcpy(&key, levels, kComponents);
    return key;
  }

  uint32_t Find(Key key, const uint8_t* levels) {
    constexpr uint32_t kGolden = 0x9E3779B1;
    // The product wraps at 32 bits, and its top 12 bits choose one of 4096 slots. Different
    // colours can share a slot, so the whole key is compared, and a newcomer replaces the old
    // entry.
    Known& known = known_[static_cast<uint32_t>(key) * kGolden >> (32 - kSlotBits)];
    if (known.key != key) {
      // The conversion fills three bytes; the fourth is zero, so that all four can be copied.
      std::array<uint8_t, 4> bgr{};
      profile_.Convert(levels, bgr.data(), 1);
      std::memcpy(&known.bgr, bgr.data(), bgr.size());
      known.key = key;
      ++misses_;
    }
    return known.bgr;
  }

  const IccTransform& profile_;
  int components_;
  std::vector<Known> known_ = std::vector<Known>(size_t{1} << kSlotBits);
  // Only three or four components have a LookUp to go with them. The initialiser reads
  // `components_`, which must therefore stay declared above it.
  bool remembering_ = components_ == 3 || components_ == 4;
  int64_t pixels_ = 0;
  int64_t misses_ = 0;
  std::vector<uint8_t> previous_levels_;
  std::vector<uint8_t> previous_bgr_;
};

/// The colour manager's conversion is linear in each ink, so the colours of the sixteen pure mixtures define it.
class CmykRowColors final : public DeviceRowColors {
 public:
  CmykRowColors(const SampleMeaning& meaning, int highest_sample) : DeviceRowColors(meaning, highest_sample) {
    for (size_t i = 0; i < corners_.size(); ++i) {
      // Bit n of the index says whether ink n is full: corner 5, binary 0101, has inks 0 and 2.
      const auto ink = [i](int bit) { return static_cast<double>(i >> bit & 1); };
      const TColor color = meaning.space.GetColor({{ink(0), ink(1), ink(2), ink(3)}});
      // The half makes the later cut to whole numbers round to the nearest. The weights of a
      // mixture add up to 1, so it comes through the mixing unchanged.
      corners_[i] = Channels{BlueOf(color) + 0.5f, GreenOf(color) + 0.5f, RedOf(color) + 0.5f, 0};
    }
  }

 private:
  using Channels = float __attribute__((vector_size(16)));

  // Blends along one ink at a time. Corners that differ only in ink kInk lie 1 << kInk apart, so
  // ink 3 splits the sixteen into two groups of eight, and so on down to single corners. If a
  // channel is 255.5 without ink 0 and 0.5 with it, a level of 51 gives 255.5 - 255 * 0.2 = 204.5,
  // stored as 204.
  template <int kInk>
  Channels Mix(const Channels* corners, const Channels& inks) const {
    if constexpr (kInk < 0) {
      return *corners;
    } else {
      const Channels without = Mix<kInk - 1>(corners, inks);
      return without + (Mix<kInk - 1>(corners + (1 << kInk), inks) - without) * inks[kInk];
    }
  }

  void ConvertLevels(const uint8_t* levels, uint8_t* bgr, int width) override {
    for (int x = 0; x < width; ++x, levels += 4, bgr += 3) {
      // Equal neighbours are common in flat areas, and copying saves the whole mixture. The first
      // pixel has no neighbour to its left to compare with.
      if (x > 0 && std::memcmp(levels, levels - 4, 4) == 0) {
        std::memcpy(bgr, bgr - 3, 3);
        continue;
      }
      const auto level = [&](int ink) { return static_cast<float>(levels[ink]); };
      const Channels color =
          Mix<3>(corners_.data(), Channels{level(0), level(1), level(2), level(3)} * (1.0f / kHighestByte));
      for (int i = 0; i < 3; ++i) bgr[i] = static_cast<uint8_t>(color[i]);
    }
  }

  std::array<Channels, 16> corners_;
};

/// Lab and DeviceN: asks the colour space, and remembers its latest answers.
class ComputedRowColors final : public RowColors {
 public:
  ComputedRowColors(const SampleMeaning& meaning, int highest_sample)
      : meaning_(meaning),
        highest_sample_(highest_sample),
        count_(meaning.space.ComponentCount()),
        known_samples_(kSlots * count_),
        known_colors_(kSlots, kUnknown) {}

  void Convert(uint8_t* samples, uint8_t* bgr, int width) override {
    for (int x = 0; x < width; ++x, samples += count_, bgr += 3) {
      size_t slot = 0;
      // Folds the samples into one number: 1, 2, 3 give (1 * 257 + 2) * 257 + 3 = 66566, which
      // lands in slot 1030. Overflow merely wraps, as the type is unsigned.
      for (int i = 0; i < count_; ++i) slot = slot * 257 + samples[i];
      slot %= kSlots;
      uint8_t* known = &known_samples_[slot * count_];
      // Several sets of samples can fall into one slot, so the stored samples must match as well.
      // If they do not, the new colour takes the slot over.
      if (known_colors_[slot] == kUnknown || !std::equal(samples, samples + count_, known)) {
        std::copy_n(samples, count_, known);
        known_colors_[slot] = Compute(samples);
      }
      StoreColor(known_colors_[slot], bgr);
    }
  }

 private:
  static constexpr size_t kSlots = 1 << 16;
  static constexpr TColor kUnknown = 0xFFFFFFFF;

  TColor Compute(const uint8_t* samples) const {
    std::array<double, ColorSpace::kMaxComponents> components;
    for (int i = 0; i < count_; ++i) components[i] = DecodeSample(meaning_, i, samples[i], highest_sample_);
    return meaning_.space.GetColor(std::span(components).first(count_));
  }

  const SampleMeaning& meaning_;
  int highest_sample_;
  int count_;
  std::vector<uint8_t> known_samples_;
  std::vector<TColor> known_colors_;
};

}  // namespace

std::vector<TColor> MakePalette(const SampleMeaning& meaning, int highest_sample) {
  // An image in one ink is most often a grey scan, whose full tint should be pure black.
  const bool fixed_gamma = meaning.manager.FixedGamma();
  // The setting belongs to the colour manager, which outlasts this call, so it is put back on
  // every way out.
  const ScopeExit restore([&] { meaning.manager.SetFixedGamma(fixed_gamma); });
  if (meaning.space.Family() == ColorFamily::kSeparation) meaning.manager.SetFixedGamma(false);

  std::vector<TColor> palette;
  for (int sample = 0; sample <= highest_sample; ++sample) {
    double component = DecodeSample(meaning, 0, sample, highest_sample);
    // A Decode array can put an index between two entries: 2.6 becomes 3.
    if (meaning.space.Family() == ColorFamily::kIndexed) component = std::rint(component);
    palette.push_back(meaning.profile ? ManagedColor(meaning, component) : meaning.space.GetColor({&component, 1}));
  }
  return palette;
}

std::unique_ptr<RowColors> RowColors::Create(const SampleMeaning& meaning, int highest_sample) {
  // The profile is tested first, since it takes precedence over the plain conversions even when
  // the space is RGB or CMYK.
  if (meaning.profile) return std::make_unique<ManagedRowColors>(meaning, highest_sample);
  if (meaning.space.Family() == ColorFamily::kDeviceRGB) return std::make_unique<RgbRowColors>(meaning, highest_sample);
  if (meaning.space.Family() == ColorFamily::kDeviceCMYK)
    return std::make_unique<CmykRowColors>(meaning, highest_sample);
  return std::make_unique<ComputedRowColors>(meaning, highest_sample);
}

}  // namespace veldomark
