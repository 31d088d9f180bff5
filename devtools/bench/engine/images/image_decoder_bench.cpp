// Decoding an A4 scan of 300 dpi: at its full size (argument 1), and for showing at a half and a quarter of that.
#include <benchmark/benchmark.h>

#include "engine/core/structure.h"
#include "engine/images/codecs/jpeg_writer.h"
#include "engine/images/codecs/tiff_reader.h"
#include "engine/images/codecs/tiff_writer.h"
#include "engine/images/image_decoder.h"
#include "engine/images/image_xobject.h"

namespace veldomark {
namespace {

constexpr int kWidth = 2480;
constexpr int kHeight = 3508;

/// Lines of short, dark strokes on white.
Bitmap Scan() {
  Bitmap page(kWidth, kHeight, PixelFormat::k24Bit);
  for (int y = 0; y < kHeight; ++y) {
    for (int i = 0; i < kWidth * 3; ++i) {
      // Ink fills the upper 24 of each 50 rows, in cells of 12 bytes (4 pixels) by 6 rows. Along
      // the top row, cell 0 gives 0 and is dark, cell 1 gives 7 and is white, and cell 5 gives 35
      // % 11 = 2 and is dark again.
      const bool ink = y % 50 < 24 && (i / 12 * 7 + y / 6 * 13) % 11 < 3;
      // The three bytes of a dark pixel are 20, 29 and 38, so ink is not a pure grey.
      page.ScanLine(y)[i] = ink ? 20 + i % 3 * 9 : 250;
    }
  }
  return page;
}

void Decode(benchmark::State& state, const TPDFStream& image) {
  // The argument divides both sides: 2 places the scan on 1240 by 1754, and 4 on 620 by 877. The
  // factor 1.0 keeps the division from being one of integers.
  const Matrix placement = Matrix::Scaling(1.0 * kWidth / state.range(0), 1.0 * kHeight / state.range(0));
  for (auto _ : state) {
    TPDFImageDecoder decoder({.mode = TPDFImageDecodeMode::kToKemR, .placement = placement});
    if (!decoder.LoadFromPDFStream(image)) state.SkipWithError("not decoded");
  }
}

void Flate(benchmark::State& state) {
  TPDFStructure store;
  // The scan is drawn and compressed while the arguments are built, before the timed loop in
  // Decode starts.
  Decode(state, *NewImageXObject(store, RasterImage::FromBitmap(Scan()), /*compress=*/true));
}

void Jpeg(benchmark::State& state) {
  const Bitmap page = Scan();
  TPDFJPEGImage jpeg;
  jpeg.LoadFromBitmap(page);
  MemoryStream file;
  TPDFStructure store;
  Resolution resolution;
  if (jpeg.SaveToStream(file)) Decode(state, *NewJpegXObject(store, file.Bytes(), resolution));
}

void Group4(benchmark::State& state) {
  MemoryStream file;
  TPDFStructure store;
  // The scan goes through a TIFF in memory, so the image timed is the one made from what the
  // reader returns.
  if (BitmapToG4TIFFStream(Scan(), file, 300)) Decode(state, *NewImageXObject(store, *ReadTiff(file.Bytes(), 0), true));
}

BENCHMARK(Flate)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(Jpeg)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(Group4)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldomark
