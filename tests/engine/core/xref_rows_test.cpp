/*
 * Encodes one set of seven rows in several layouts and checks three ways of reading them against
 * each other. Report gives the reference: the test works out a summary from the reported entries
 * and compares it with Summarize, and then looks up single numbers with Entry. Layouts whose
 * object numbers are not known to be unique stop after the first checks, since a lookup by number
 * needs one row per number.
 */
#include "engine/core/xref/xref_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/structure.h"

namespace veldomark {
namespace {

using Kind = TPDFXRefEntry::Kind;

struct Row {
  int type, place, detail;
};

/// The rows with fields of the widths given, big-endian; a field of width 0 is left out.
std::string Encode(const std::vector<Row>& rows, const int (&widths)[3]) {
  std::string bytes;
  for (const Row& row : rows) {
    const int fields[] = {row.type, row.place, row.detail};
    for (int field = 0; field < 3; ++field) {
      // A field of width 2 is written with shifts 8 and 0, so 90 gives 00 5A; width 0 starts at -8
      // and writes nothing.
      for (int shift = 8 * (widths[field] - 1); shift >= 0; shift -= 8)
        bytes += static_cast<char>(fields[field] >> shift);
    }
  }
  return bytes;
}

bool operator==(const TPDFXRefEntry& a, const TPDFXRefEntry& b) {
  return a.kind == b.kind && a.obj_num == b.obj_num && a.gen_num == b.gen_num && a.stream_num == b.stream_num &&
         a.position == b.position;
}

// Entry and Summarize read the rows in their own ways; what they give must be what reporting every entry gives.
TEST(XRefRows, LooksUpAndSummarizesWhatItReports) {
  // The first row lists object 0, where the table begins at 0, as in use: it is not counted.
  const std::vector<Row> kRows{{1, 15, 0}, {0, 0, 65535}, {2, 9, 0}, {1, 0, 0}, {3, 70, 1}, {2, 9, 1}, {1, 90, 2}};
  // Unique is false for [0 4 2 3], which lists 2 and 3 twice, and also for [5 4 0 3], which
  // repeats nothing but does not rise. From 2147483645 on, only three numbers fit in an int.
  const struct {
    const char* form;
    const char* dictionary;
    int widths[3];
    bool unique;
  } kCases[] = {
      {"one subsection", "<</Size 7/W[1 2 1]>>", {1, 2, 1}, true},
      {"a common layout", "<</Size 7/W[1 3 1]>>", {1, 3, 1}, true},
      {"an unusual layout", "<</Size 7/W[2 3 1]>>", {2, 3, 1}, true},
      {"no type field", "<</Size 7/W[0 2 1]>>", {0, 2, 1}, true},
      {"pieces with gaps", "<</Size 40/Index[0 2 10 3 30 2]/W[1 2 1]>>", {1, 2, 1}, true},
      {"more claimed than held", "<</Size 9/Index[5 99]/W[1 2 1]>>", {1, 2, 1}, true},
      {"pieces that overlap", "<</Size 9/Index[0 4 2 3]/W[1 2 1]>>", {1, 2, 1}, false},
      {"pieces in falling order", "<</Size 9/Index[5 4 0 3]/W[1 2 1]>>", {1, 2, 1}, false},
      {"numbers past an int", "<</Size 9/Index[2147483645 7]/W[1 2 1]>>", {1, 2, 1}, false},
  };
  for (const auto& [form, text, widths, unique] : kCases) {
    SCOPED_TRACE(form);
    TPDFStructure store;
    const auto* dictionary = As<TPDFDictionary>(store.Decode(text));
    ASSERT_TRUE(dictionary);
    const std::optional<XRefRows> rows = XRefRows::Of(*dictionary, Encode(kRows, widths), 100);
    ASSERT_TRUE(rows);
    std::vector<TPDFXRefEntry> reported;
    rows->Report(
        [&](std::span<const TPDFXRefEntry> run, size_t) { reported.insert(reported.end(), run.begin(), run.end()); });
    EXPECT_EQ(reported.size(), kRows.size());
    EXPECT_EQ(rows->NumbersAreUnique(), unique);
    if (!unique) continue;

    XRefRows::Summary expected;
    for (const TPDFXRefEntry& entry : reported) {
      expected.highest_number = std::max(expected.highest_number, entry.obj_num);
      // Object 0 adds its position here even though the count below leaves it out.
      if (entry.kind == Kind::kInUse) expected.positions.push_back(entry.position);
      if (entry.kind != Kind::kFree && entry.obj_num >= 1) ++expected.entry_count;
    }
    const XRefRows::Summary summary = rows->Summarize();
    EXPECT_EQ(summary.highest_number, expected.highest_number);
    EXPECT_EQ(summary.entry_count, expected.entry_count);
    EXPECT_EQ(summary.positions, expected.positions);

    // Goes past both ends and through the gaps: with [0 2 10 3 30 2], numbers 2 to 9 and 13 to 29
    // have no row and must come back as free.
    for (int number = -1; number <= expected.highest_number + 2; ++number) {
      const auto in_report = std::ranges::find(reported, number, &TPDFXRefEntry::obj_num);
      const TPDFXRefEntry found = rows->Entry(number);
      if (in_report == reported.end()) {
        EXPECT_EQ(found.kind, Kind::kFree) << number;
      } else {
        EXPECT_TRUE(found == *in_report) << number;
      }
    }
  }
}

}  // namespace
}  // namespace veldomark
