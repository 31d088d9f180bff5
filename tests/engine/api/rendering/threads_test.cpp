// Engines on several threads at once, one engine to a thread, as workers that share out the pages use them.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tests/support/pdf_builder.h"
#include "tests/support/rendering.h"

namespace veldomark::test {
namespace {

/// Pages that reach what the process shares: installed faces for fonts that are not embedded, predefined CMaps with
/// the CMaps they use, and the glyph cache of the rasteriser.
std::string SharedResourcesPdf() {
  PdfBuilder pdf;
  const std::string times = pdf.Add("<</Type/Font/Subtype/Type1/BaseFont/Times-BoldItalic>>");
  const std::string mincho = pdf.Add(
      "<</Type/Font/Subtype/Type0/BaseFont/Mincho/Encoding/90ms-RKSJ-H/DescendantFonts[<</Type/Font"
      "/Subtype/CIDFontType0/BaseFont/Mincho/CIDSystemInfo<</Registry(Adobe)/Ordering(Japan1)/Supplement 2>>>>]>>");
  const std::string fonts = "/Resources<</Font<</F1 " + times + "/F2 " + mincho + ">>>>";
  for (const int size : {11, 17, 23, 31}) {
    const std::string text = "BT /F1 " + std::to_string(size) + " Tf 10 150 Td (Quick zephyrs blow)Tj ET " + "BT /F2 " +
                             std::to_string(size) + " Tf 10 90 Td <82A082A282A4>Tj ET " +
                             "0 0 1 rg 20 20 m 180 40 l 100 70 l f";
    pdf.AddPage(text, fonts);
  }
  return pdf.Build();
}

TEST(Threads, EnginesOnSeveralThreadsDrawWhatOneDraws) {
  const std::string pdf = SharedResourcesPdf();
  constexpr int kPages = 4;
  constexpr double kDpi = 110;

  // The workers go first, each on another page, so that they open faces and build tables at the same moments.
  constexpr int kWorkers = 8;
  constexpr int kRounds = 3;
  std::vector<std::vector<std::string>> drawn(kWorkers);
  std::vector<std::thread> workers;
  for (int worker = 0; worker < kWorkers; ++worker) {
    workers.emplace_back([&, worker] {
      for (int round = 0; round < kRounds; ++round) {
        TZaltoPDF engine;
        engine.SetKemRFileName(u"HalvikPDFRenderer.dll");
        engine.SelectRenderer(3);
        if (engine.LoadFromString(pdf, u"") != 1) return;
        for (int i = 0; i < kPages; ++i) {
          const int page = (worker + i) % kPages + 1;
          drawn[worker].push_back(std::to_string(page) + ":" + engine.RenderPageToString(kDpi, page, 0));
        }
      }
    });
  }
  for (std::thread& worker : workers) worker.join();

  std::vector<std::string> expected(kPages);
  {
    TZaltoPDF engine;
    UseExternalRenderer(engine);
    ASSERT_EQ(engine.LoadFromString(pdf, u""), 1);
    for (int page = 1; page <= kPages; ++page) expected[page - 1] = engine.RenderPageToString(kDpi, page, 0);
  }
  ASSERT_FALSE(expected.front().empty());
  ASSERT_NE(expected[0], expected[1]);

  for (int worker = 0; worker < kWorkers; ++worker) {
    ASSERT_EQ(drawn[worker].size(), size_t{kPages * kRounds}) << worker;
    for (const std::string& picture : drawn[worker]) {
      const int page = picture[0] - '0';
      EXPECT_TRUE(picture.substr(2) == expected[page - 1]) << "worker " << worker << ", page " << page;
    }
  }
}

}  // namespace
}  // namespace veldomark::test
