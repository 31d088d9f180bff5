/*
 * Builds small PDF files, reads their cross-reference data into a FileIndex and checks what the
 * index says about the objects. The files written by hand note the offset of an object before
 * appending it and put those offsets into a table or stream at the end, so a test can check a
 * position by looking at the bytes found there. The cases cover a plain table, cross-reference
 * streams that may claim more than their rows, objects packed in object streams, and an update
 * chained to an older section by Prev.
 */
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
  // Indexed by object number; slot 0 stays unused, as the table writes object 0 itself as a fixed
  // free row.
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
    // Each row takes exactly 20 bytes: ten digits of offset, five of generation, the letter, the
    // blanks between and a two-byte line end. Object 1 follows the 9 bytes of the header, so its
    // offset is 0000000009.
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

struct XRefStreamForm {
  // Bytes in the position field, the second number of W.
  int place_width = 2;
  std::string counts = "/Size 5";  ///< What the dictionary says of the rows.
  size_t cut = 0;                  ///< Bytes of rows missing from the stream.
};

/// Objects 1 to 3 and the cross-reference stream, object 4, which lists objects 0 to 4 uncompressed.
std::string XRefStreamFile(const XRefStreamForm& form) {
  std::string file = "%PDF-1.7\n";
  std::vector<int64_t> positions{0};
  for (const char* body : {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Count 0/Kids[]>>", "(three)"}) {
    positions.push_back(std::ssize(file));
    file += std::to_string(positions.size() - 1) + " 0 obj " + body + " endobj\n";
  }
  // The stream lists itself, so its own offset must be known before its rows are made.
  positions.push_back(std::ssize(file));
  std::string rows;
  for (size_t number = 0; number < positions.size(); ++number) {
    rows += static_cast<char>(number == 0 ? 0 : 1);
    for (int shift = 8 * (form.place_width - 1); shift >= 0; shift -= 8) {
      rows += static_cast<char>(positions[number] >> shift & 0xFF);
    }
    rows += '\0';
  }
  // The cut comes before Length is written, so the dictionary states the shortened size and only
  // the row count is out of step.
  rows.resize(rows.size() - form.cut);
  file += "4 0 obj <</Type/XRef" + form.counts + "/W[1 " + std::to_string(form.place_width) + " 1]/Root 1 0 R/Length " +
          std::to_string(rows.size()) + ">> stream\n" + rows + "\nendstream endobj\n";
  return file + "startxref\n" + std::to_string(positions.back()) + "\n%%EOF\n";
}

TEST(FileIndex, ACrossReferenceStreamGivesNoMoreThanItsRowsHold) {
  // With 2-byte positions a row has 1 + 2 + 1 = 4 bytes; five rows less 2 bytes are 18, so four
  // rows are whole and 3 is the highest number. With 5-byte positions, 35 - 6 = 29 again holds
  // four whole rows, of 7 bytes each.
  const struct {
    const char* form;
    XRefStreamForm xref;
    int last;  ///< The highest number listed.
  } kCases[] = {
      {"rows as stated", {}, 4},
      {"wider positions", {.place_width = 5}, 4},
      {"a Size in the billions", {.counts = "/Size 2000000000"}, 4},
      {"an Index past the end", {.counts = "/Size 5/Index[0 5 100 99999999 7 2000000000]"}, 4},
      {"an Index in pieces", {.counts = "/Size 5/Index[0 2 2 3]"}, 4},
      {"the last row cut short", {.counts = "/Size 5", .cut = 2}, 3},
      {"a wider row cut short", {.place_width = 5, .counts = "/Size 5", .cut = 6}, 3},
  };
  for (const auto& [form, xref, last] : kCases) {
    SCOPED_TRACE(form);
    const std::string file = XRefStreamFile(xref);
    const ByteSource source(file);
    const std::optional<FileIndex> index = FileIndex::Read(source, *ReadFileHeader(source));
    ASSERT_TRUE(index);
    EXPECT_TRUE(index->HasXRefStream());
    EXPECT_EQ(index->HighestNumber(), last);
    // Object 0 is free and not counted, so the count equals the highest number.
    EXPECT_EQ(index->EntryCount(), static_cast<size_t>(last));
    for (int number = 1; number <= last; ++number) {
      const std::optional<TPDFXRefEntry> entry = index->Find(number);
      ASSERT_TRUE(entry);
      EXPECT_EQ(file.substr(entry->position, 8), std::to_string(number) + " 0 obj ");
    }
  }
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
    // Splits the list at the first entry that is not compact. For the backwards file that is the
    // very first one, and the order by position must be 1, 2, 7, 6, 5, 4, 3.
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

/// The file with an update that replaces object `number` and lists it in a cross-reference stream of its own.
std::string WithUpdatedObject(std::string file, int number, int stream_number) {
  const size_t mark = file.rfind("startxref");
  // Skips the nine letters of startxref and one line-end byte, then takes the digits up to the
  // next line end; this offset becomes Prev.
  const std::string previous = file.substr(mark + 10, file.find_first_of("\r\n", mark + 10) - mark - 10);
  std::string rows;
  const auto add_row = [&](int64_t position) {
    rows += '\1';
    for (int shift = 24; shift >= 0; shift -= 8) rows += static_cast<char>(position >> shift & 0xFF);
    rows += '\0';
  };
  const int64_t object = std::ssize(file);
  file += std::to_string(number) + " 0 obj (updated) endobj\n";
  add_row(object);
  const int64_t stream = std::ssize(file);
  // Rows must stand in the order that Index gives: first the updated object, then the stream.
  add_row(stream);
  file += std::to_string(stream_number) + " 0 obj <</Type/XRef/Size " + std::to_string(stream_number + 1) + "/Index[" +
          std::to_string(number) + " 1 " + std::to_string(stream_number) + " 1]/W[1 4 1]/Root 1 0 R/Prev " + previous +
          "/Length " + std::to_string(rows.size()) + ">> stream\n" + rows + "\nendstream endobj\n";
  return file + "startxref\n" + std::to_string(stream) + "\n%%EOF\n";
}

TEST(FileIndex, AnUpdatedStreamOfObjectsKeepsTheOlderEntriesOfWhatItLeavesAlone) {
  const std::string original = CompactFile();
  const ByteSource original_source(original);
  const std::optional<FileIndex> before = FileIndex::Read(original_source, *ReadFileHeader(original_source));
  ASSERT_TRUE(before);
  const int updated = before->HighestNumber() - 1;
  const int stream_number = before->HighestNumber() + 1;
  const std::string file = WithUpdatedObject(original, updated, stream_number);
  const ByteSource source(file);
  const std::optional<FileIndex> after = FileIndex::Read(source, *ReadFileHeader(source));
  ASSERT_TRUE(after);

  EXPECT_EQ(after->HighestNumber(), stream_number);
  // The new stream adds one entry, and the updated number adds another if the old file did not
  // list it.
  EXPECT_EQ(after->EntryCount(), before->EntryCount() + (before->Find(updated) ? 1 : 2));
  const std::optional<TPDFXRefEntry> entry = after->Find(updated);
  ASSERT_TRUE(entry);
  EXPECT_EQ(file.substr(entry->position, 8), std::to_string(updated) + " 0 obj ");
  for (int number = 0; number < stream_number; ++number) {
    if (number == updated) continue;
    // Whatever the update does not list must still be found through the older section, with its
    // kind and position unchanged.
    const std::optional<TPDFXRefEntry> old_entry = before->Find(number);
    const std::optional<TPDFXRefEntry> new_entry = after->Find(number);
    ASSERT_EQ(old_entry.has_value(), new_entry.has_value()) << number;
    if (old_entry) {
      EXPECT_EQ(old_entry->kind, new_entry->kind) << number;
      EXPECT_EQ(old_entry->position, new_entry->position) << number;
    }
  }
  std::vector<int> numbers = after->NumbersInFileOrder();
  // A number listed in both sections may appear only once.
  EXPECT_EQ(numbers.size(), after->EntryCount());
}

}  // namespace
}  // namespace veldomark
