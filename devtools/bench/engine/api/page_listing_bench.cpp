// Listing a page's objects against drawing it at 100 dpi: the listing goes through the same content, and should cost
// no more than twice the drawing.
//
// Usage: [VELDOMARK_BENCH_PDF=file.pdf [VELDOMARK_BENCH_PAGE=1]] page_listing_bench
// Without a file, a page of text lines and shapes is made.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark {
namespace {

constexpr double kDpi = 100;
constexpr int kBmp = 0;
constexpr int kExternalRenderer = 3;
constexpr int kMadeLines = 60;
constexpr int kMadeShapes = 400;

/// A page that the engine draws itself: lines of text in two fonts, and filled and stroked shapes.
std::string MadePage() {
  TZaltoPDF engine;
  engine.SetOrigin(1);
  for (int line = 0; line < kMadeLines; ++line) {
    engine.SetTextSize(9);
    engine.AddStandardFont(line % 2 == 0 ? 4 : 0);
    engine.DrawText(40, 40 + line * 12, u"The quick brown fox jumps over the lazy dog, again and again and again.");
  }
  for (int shape = 0; shape < kMadeShapes; ++shape) {
    engine.SetFillColor((shape % 7) / 7.0, 0.5, 0.2);
    engine.DrawBox(20 + shape % 20 * 28, 500 + shape / 20 * 14, 24, 10, shape % 3);
  }
  return engine.SaveToString();
}

std::string ReadFile(const char* name) {
  std::ifstream file(name, std::ios::binary);
  if (!file) throw std::runtime_error(std::string("Cannot read ") + name);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

struct BenchPage {
  std::string file;
  int page = 1;
};

const BenchPage& ThePage() {
  static const BenchPage page = [] {
    const char* name = std::getenv("VELDOMARK_BENCH_PDF");
    const char* number = std::getenv("VELDOMARK_BENCH_PAGE");
    return BenchPage{name ? ReadFile(name) : MadePage(), number ? std::atoi(number) : 1};
  }();
  return page;
}

/// An engine with the page loaded and selected, as each benchmark wants it.
void Load(TZaltoPDF& engine) {
  const BenchPage& page = ThePage();
  if (engine.LoadFromString(page.file, u"") != 1 || engine.SelectPage(page.page) != 1) {
    throw std::runtime_error("The page cannot be loaded");
  }
}

void ListPage(benchmark::State& state) {
  TZaltoPDF engine;
  Load(engine);
  size_t objects = 0;
  for (auto _ : state) {
    const PageObjectListing listing = engine.GetPageObjectListing();
    objects = listing.texts.size() + listing.images.size() + listing.paths.size() + listing.forms.size();
    benchmark::DoNotOptimize(objects);
  }
  state.counters["objects"] = static_cast<double>(objects);
}

void RenderPage(benchmark::State& state) {
  TZaltoPDF engine;
  Load(engine);
  if (engine.SetKemRFileName(u"HalvikPDFRenderer.dll") != 1) throw std::runtime_error("No external renderer");
  engine.SelectRenderer(kExternalRenderer);
  for (auto _ : state) benchmark::DoNotOptimize(engine.RenderPageToString(kDpi, ThePage().page, kBmp));
}

BENCHMARK(ListPage)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldomark
