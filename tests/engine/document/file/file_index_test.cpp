#include "engine/document/file/file_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_variants.h"

namespace veldomark {
namespace {

using Kind = TPDFXRefEntry::Kind;

/// Objects 3 to 7, written in the file in the opposite order to their numbers.
std::string BackwardsFile() {
  std::string file = "%PDF-1.7\n";
  std::vector<int64_t> positions(8);
  positions[1] = std::ssize(file);
  file += "1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj\n";
  positions[2] = std::ssize(file);
  file += "2 0 obj <</Type/Pages/Count 0/Kids[]>> endobj\n";
  for (int number = 7; number >= 3; --number) {
    positions[number] = std::ssize(file);
    file += std::to_string(number) + " 0 obj (" + std::to_string(number) + ") endobj\n";
  }
  const int64_t table = std::ssize(file);
  file += "xref\n0 8\n0000000000 65535 f \n";
  for (int number = 1; number <= 7; ++number) {
    std::string offset = std::to_string(positions[number]);
    file += std::string(10 - offset.size(), '0') + offset + " 00000 n \n";
  }
  return file + "trailer <</Size 8/Root 1 0 R>>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
}

std::string CompactFile() {
  test::PdfBuilder builder;
  std::string strings;
  for (int i = 0; i < 5; ++i) strings += builder.Add("(" + std::to_string(i) + ")") + " ";
  builder.AddToCatalog("/Strings [" + strings + "]");
  return test::WithObjectStreams(builder.Build());
}

TEST(FileIndex, ListsCompactObjectsFirstAndTheRestInTheOrderOfTheFile) {
  const struct {
    std::string file;
    bool has_compact_objects;
  } kCases[] = {{BackwardsFile(), false}, {CompactFile(), true}};
  for (const auto& [file, has_compact_objects] : kCases) {
    const ByteSource source(file);
    const std::optional<FileIndex> index = FileIndex::Read(source, *ReadFileHeader(source));
    ASSERT_TRUE(index);
    std::vector<TPDFXRefEntry> entries;
    for (const int number : index->NumbersInFileOrder()) entries.push_back(*index->Find(number));
    const auto others = std::ranges::find_if(entries, [](const auto& e) { return e.kind != Kind::kCompact; });
    EXPECT_EQ(others != entries.begin(), has_compact_objects);
    EXPECT_TRUE(std::all_of(others, entries.end(), [](const auto& e) { return e.kind == Kind::kInUse; }));
    EXPECT_TRUE(
        std::is_sorted(others, entries.end(), [](const auto& a, const auto& b) { return a.position < b.position; }));
    // The compact ones stay in the order of their section.
    EXPECT_TRUE(
        std::is_sorted(entries.begin(), others, [](const auto& a, const auto& b) { return a.obj_num < b.obj_num; }));
    EXPECT_EQ(entries.size(), index->EntryCount());
    EXPECT_GE(std::ssize(entries), 7);
  }
}

}  // namespace
}  // namespace veldomark
