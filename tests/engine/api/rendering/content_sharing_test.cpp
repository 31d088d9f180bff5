// Engines that load the same bytes and share the reading of long page contents draw what each draws alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/api/shared_content_readings.h"
#include "tests/support/long_pages.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/rendering.h"

namespace veldomark::test {
namespace {

constexpr double kDpi = 60;
constexpr size_t kRoom = size_t{64} << 20;

/// Enough short strokes, in rows, that the content is shared: more than 64 KB.
std::string Strokes(int rows = 8) {
  std::string content;
  for (int row = 0; row < rows; ++row) {
    const std::string y = std::to_string(20 + row * 20);
    content += "q " + std::to_string(row % 3) + " w ";
    for (int x = 0; x < 180; x += 2) content += std::to_string(10 + x) + " " + y + " m 0 8 rl " + "S ";
    content += Repeated(std::to_string(row) + " 0 0 RG Q q Q ", 500);
    content += "\n";
  }
  return content;
}

struct LoadedEngine {
  explicit LoadedEngine(std::shared_ptr<const std::string> bytes) {
    UseExternalRenderer(engine);
    loaded = engine.LoadFromSharedString(std::move(bytes), u"") == 1;
    engine.CreateRenderer();
  }
  TZaltoPDF engine;
  bool loaded = false;
};

/// The page drawn by an engine of its own, which cuts the content itself.
std::string DrawnAlone(const std::shared_ptr<const std::string>& bytes, int page = 1) {
  LoadedEngine alone(bytes);
  EXPECT_TRUE(alone.loaded);
  return alone.engine.RenderPageToString(kDpi, page, 0);
}

/// The page drawn by `count` engines at once, each loaded from `bytes` and sharing `readings` under `owner`.
std::vector<std::string> DrawnSharing(const std::shared_ptr<const std::string>& bytes,
                                      const SharedContentReadings& readings, uint64_t owner, int count) {
  std::vector<std::unique_ptr<LoadedEngine>> engines;
  for (int i = 0; i < count; ++i) {
    engines.push_back(std::make_unique<LoadedEngine>(bytes));
    EXPECT_TRUE(engines.back()->loaded);
    engines.back()->engine.ShareContentReadings(readings, owner);
  }
  std::vector<std::string> pictures(static_cast<size_t>(count));
  {
    std::vector<std::jthread> threads;
    for (int i = 0; i < count; ++i) {
      threads.emplace_back([&, i] { pictures[i] = engines[i]->engine.RenderPageToString(kDpi, 1, 0); });
    }
  }
  return pictures;
}

std::string Padded(std::string text, size_t size) {
  text.resize(size, '\xF0');
  return text;
}

/// A file of one page of 200 points square whose content is `streams`, one after the other.
std::shared_ptr<const std::string> PagePdf(const std::vector<std::string>& streams) {
  PdfBuilder pdf;
  std::string contents = "[";
  for (const std::string& stream : streams) contents += " " + pdf.AddStream("", stream);
  const std::string page = pdf.Add("<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]/Contents " + contents + "]>>");
  pdf.Set("2 0 R", "<</Type/Pages/Count 1/Kids[" + page + "]>>");
  return std::make_shared<const std::string>(pdf.Build());
}

TEST(ContentSharing, EnginesThatShareAReadingDrawWhatEachDrawsAlone) {
  const std::string strokes = Strokes();
  const std::string half = strokes.substr(0, strokes.size() / 2), rest = strokes.substr(strokes.size() / 2);
  // Each of these makes the reading go its own way; every picture must still be the one that an engine draws alone.
  const struct {
    const char* name;
    std::vector<std::string> streams;
  } cases[] = {
      {"strokes", {strokes}},
      // Its 40 bytes, which its entries give, hold an "EI" that a lexer would end them at, and then what would fill
      // the page if it were read as content.
      {"an inline image, whose data the run reads itself",
       {half + " q 40 0 0 40 20 20 cm BI /W 40 /H 1 /CS /G /BPC 8 ID " + Padded("\x10 EI 0 0 200 200 re f", 40) +
        " EI Q " + rest}},
      {"a number cut between two streams", {strokes + " 1 0 0 RG 30 30 m 150 1", "50 l S"}},
      {"damaged: a string left open swallows the rest", {half + " (never closed " + rest}},
      {"damaged: stray brackets, a malformed number", {strokes + " ] >> ) 1e5 5 w 10 10 m 190 190 l S }"}},
      {"damaged: a dictionary that never ends", {half + " /P << /MCID 0 BDC " + rest}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const auto bytes = PagePdf(test.streams);
    const std::string alone = DrawnAlone(bytes);
    ASSERT_GT(alone.size(), 1000U);
    const SharedContentReadings readings(kRoom);
    for (const std::string& picture : DrawnSharing(bytes, readings, 1, 4)) EXPECT_TRUE(picture == alone);
    EXPECT_GT(readings.HeldBytes(), strokes.size()) << "the content was not shared";
  }
}

TEST(ContentSharing, TheDrawingsOfOneStateReadItOnceAndANewStateAnew) {
  const auto first = PagePdf({Strokes()});
  // The same objects with other content, as the next state of an edited document has.
  const auto second = PagePdf({Strokes() + " 0 0 1 RG 9 w 0 0 m 200 200 l S"});
  const std::string first_alone = DrawnAlone(first), second_alone = DrawnAlone(second);
  ASSERT_NE(first_alone, second_alone);

  SharedContentReadings readings(kRoom);
  ASSERT_TRUE(DrawnSharing(first, readings, 1, 1).front() == first_alone);
  const size_t once = readings.HeldBytes();
  ASSERT_GT(once, 0U);
  // Later drawings of the same state take the reading; they add nothing.
  for (const std::string& picture : DrawnSharing(first, readings, 1, 3)) EXPECT_TRUE(picture == first_alone);
  EXPECT_EQ(readings.HeldBytes(), once);
  // The next state, under its own number, is read again, and drawn as it is.
  for (const std::string& picture : DrawnSharing(second, readings, 2, 2)) EXPECT_TRUE(picture == second_alone);
  EXPECT_GT(readings.HeldBytes(), once);
  readings.Forget(1);
  readings.Forget(2);
  EXPECT_EQ(readings.HeldBytes(), 0U);
}

TEST(ContentSharing, AnEngineThatChangesTheDocumentDrawsItsOwnChange) {
  const auto bytes = PagePdf({Strokes()});
  const SharedContentReadings readings(kRoom);
  const std::string before = DrawnSharing(bytes, readings, 1, 1).front();
  LoadedEngine changed(bytes);
  changed.engine.ShareContentReadings(readings, 1);
  ASSERT_EQ(changed.engine.SelectPage(1), 1);
  ASSERT_EQ(changed.engine.ReplacePageContent(Strokes() + " 0 0 1 RG 9 w 0 0 m 200 200 l S"), 1);
  const std::string after = changed.engine.RenderPageToString(kDpi, 1, 0);
  EXPECT_NE(after, before);
  EXPECT_TRUE(after == changed.engine.RenderPageToString(kDpi, 1, 0));
}

TEST(ContentSharing, WhatIsKeptStaysWithinItsRoom) {
  constexpr int kPages = 12;
  PdfBuilder pdf;
  for (int page = 0; page < kPages; ++page) pdf.AddPage(Strokes() + " " + std::to_string(page) + " w 0 0 m 200 0 l S");
  const auto bytes = std::make_shared<const std::string>(pdf.Build());
  constexpr size_t kSmallRoom = size_t{1} << 20;
  const SharedContentReadings readings(kSmallRoom);
  LoadedEngine sharing(bytes), alone(bytes);
  sharing.engine.ShareContentReadings(readings, 1);
  size_t one = 0;
  for (int page = 1; page <= kPages; ++page) {
    EXPECT_TRUE(sharing.engine.RenderPageToString(kDpi, page, 0) == alone.engine.RenderPageToString(kDpi, page, 0));
    if (page == 1) one = readings.HeldBytes();
    // The room, and the reading last taken, which a drawing may still be using.
    EXPECT_LE(readings.HeldBytes(), kSmallRoom + 2 * one) << page;
  }
  ASSERT_GT(one, 0U);
  ASSERT_GT(kPages * one, 2 * kSmallRoom);  // Not all of them fit.
}

}  // namespace
}  // namespace veldomark::test
