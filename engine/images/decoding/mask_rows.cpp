/*
 * Gives the opacity levels of a one-component mask a row at a time. Open works out a level for
 * each possible sample, picks the cheapest way to apply those levels, and reads the first row. Row
 * then maps the painted samples, taking them from the source in sequence, so rows must be asked
 * for in order from 0, without gaps.
 */
#include "engine/images/decoding/mask_rows.h"

#include "engine/images/decoding/opacity.h"

namespace veldomark {

MaskRows::MaskRows(SampleSource& source, const SampleMeaning& meaning)
    : painter_(source, meaning),
      height_(source.Layout().height),
      row_(painter_, source.Layout().width),
      levels_(source.Layout().width) {}

std::unique_ptr<MaskRows> MaskRows::Open(SampleSource& source, const SampleMeaning& meaning, bool stencil) {
  if (!CanRead(source.Layout())) return nullptr;
  std::unique_ptr<MaskRows> rows(new MaskRows(source, meaning));
  if (!rows->row_.IsValid() || !rows->MakeLevels(stencil) || !rows->row_.Next()) return nullptr;
  return rows;
}

// The level of each sample is what the conversion of the whole mask makes of a picture that holds each sample once.
bool MaskRows::MakeLevels(bool stencil) {
  const bool one_bit = painter_.Format() == PixelFormat::k1Bit;
  Bitmap samples(one_bit ? 2 : 256, 1, painter_.Format());
  if (samples.Empty()) return false;
  samples.SetPalette(painter_.Palette());
  if (one_bit) {
    // The bits are 01000000, so pixel 0 holds sample 0 and pixel 1 holds sample 1.
    samples.ScanLine(0)[0] = 0x40;
  } else {
    for (int i = 0; i < 256; ++i) samples.ScanLine(0)[i] = static_cast<uint8_t>(i);
  }
  const Bitmap levels = stencil ? OpacityFromDarkness(std::move(samples)) : OpacityFromBrightness(std::move(samples));
  if (levels.Empty()) return false;
  ReadLevels(levels, 0, level_of_sample_.data());
  // Grey masks, and stencils that have been shrunk, need no table.
  bool same = !one_bit;
  bool inverted = !one_bit;
  for (int i = 0; i < 256 && (same || inverted); ++i) {
    same &= level_of_sample_[i] == i;
    inverted &= level_of_sample_[i] == 255 - i;
  }
  mapping_ = one_bit ? Mapping::kBits : same ? Mapping::kSame : inverted ? Mapping::kInverted : Mapping::kTable;
  return true;
}

const uint8_t* MaskRows::Row(int y) {
  // Open has already read row 0 to learn whether there is one, so advancing here as well would
  // lose it.
  if (y > 0) row_.Next();
  const uint8_t* samples = row_.Row().ScanLine(0);
  const int width = Width();
  switch (mapping_) {
    case Mapping::kSame:
      return samples;
    case Mapping::kInverted:
      for (int x = 0; x < width; ++x) levels_[x] = static_cast<uint8_t>(~samples[x]);
      break;
    case Mapping::kTable:
      for (int x = 0; x < width; ++x) levels_[x] = level_of_sample_[samples[x]];
      break;
    case Mapping::kBits:
      // The leftmost pixel is the highest bit: x = 10 takes byte 1 and shifts it right by 5.
      for (int x = 0; x < width; ++x) levels_[x] = level_of_sample_[(samples[x >> 3] >> (7 - (x & 7))) & 1];
      break;
  }
  return levels_.data();
}

}  // namespace veldomark
