#include "engine/document/file/reader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/document/document.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_variants.h"

namespace veldomark {
namespace {

constexpr int kStrings = 300;  // In object streams of a hundred, each larger decoded than all that the reader keeps.

std::string LongString(int index) { return std::string(20'000, static_cast<char>('a' + index % 26)); }

std::string FileOfLongStrings() {
  test::PdfBuilder builder;
  builder.AddPage("");
  std::string references;
  for (int index = 0; index < kStrings; ++index) references += builder.Add("(" + LongString(index) + ")") + " ";
  builder.AddToCatalog("/Strings [" + references + "]");
  return test::WithObjectStreams(builder.Build());
}

/// Each string, read from whichever object stream is not in memory at the time.
void ExpectStrings(TPDFDocument& document) {
  constexpr int kStride = 100;
  const auto* strings = document.RootDict().Find<TPDFArray>("Strings");
  ASSERT_TRUE(strings && strings->Count() == kStrings);
  for (int start = 0; start < kStride; ++start) {
    for (int index = start; index < kStrings; index += kStride) {
      const auto* string = strings->At<TPDFString>(index);
      ASSERT_TRUE(string) << index;
      EXPECT_TRUE(string->AsString() == LongString(index)) << index;
    }
  }
}

TEST(Reader, ObjectStreamsDroppedForMemoryAreDecodedAgainAlike) {
  const std::string pdf = FileOfLongStrings();
  ASSERT_NE(pdf.find("/ObjStm", pdf.find("/ObjStm") + 1), std::string::npos);
  TPDFDocument document;
  ASSERT_EQ(document.LoadFromString(pdf, u""), LoadResult::kLoaded);
  ExpectStrings(document);
}

}  // namespace
}  // namespace veldomark
