#include "engine/document/file/reader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/document/document.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_variants.h"

namespace veldomark {
namespace {

// In object streams of a hundred: more streams than the reader keeps at the least, and more bytes than it keeps.
constexpr int kStrings = 800;

std::string LongString(int index) { return std::string(4000, static_cast<char>('a' + index % 26)); }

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
  size_t streams = 0;
  for (size_t at = pdf.find("/ObjStm"); at != std::string::npos; at = pdf.find("/ObjStm", at + 1)) ++streams;
  ASSERT_GE(streams, 8u);
  TPDFDocument document;
  ASSERT_EQ(document.LoadFromString(pdf, u""), LoadResult::kLoaded);
  ExpectStrings(document);
}

}  // namespace
}  // namespace veldomark
