/*
 * Streams a PDF file out in one pass: each object goes to the stream as it is added, and a record
 * of its number, offset and length is kept for the cross-reference section. The header is written
 * first, then objects in any order, and AddTrailer last, since it sorts the records by number and
 * the code behind it relies on that order. FindRuns and ForEachRow turn the sorted records into
 * subsections and rows, which both forms of the section share. The stream form is itself a
 * numbered object, so it goes through AddObject and lists itself.
 */
#include "engine/document/file/writer.h"

#include <algorithm>

#include "engine/core/filters/flate.h"
#include "platform/system/byte_order.h"
#include "platform/system/numbers.h"

namespace veldomark {
namespace {

using Entry = TSmartPDFWriter::Entry;

constexpr int64_t kLargestTableOffset = 9'999'999'999;
constexpr size_t kGenerationWidth = 2;

struct Subsection {
  int first = 0;
  int count = 0;
};

/// The runs of consecutive numbers among sorted entries.
std::vector<Subsection> FindRuns(std::span<const Entry> entries, bool with_free_head) {
  std::vector<Subsection> runs;
  // Number 0 heads the list of free objects and has no entry of its own. Its run also takes in
  // what follows: entries 1, 2 and 5 give the runs {0, 3} and {5, 1}.
  if (with_free_head) runs.push_back({0, 1});
  for (const Entry& entry : entries) {
    if (runs.empty() || runs.back().first + runs.back().count != entry.obj_num) runs.push_back({entry.obj_num, 0});
    ++runs.back().count;
  }
  return runs;
}

/// A whole file lists its unused numbers as free, unless a few huge numbers would make that absurdly long.
bool ListsFreeNumbers(std::span<const Entry> entries, const TrailerContent& trailer) {
  constexpr int64_t kMostFreeNumbers = 1'000'000;
  // The difference is the count of unused numbers from 1 to the highest: entries 1, 2 and 5 give 5
  // - 3 = 2, for 3 and 4. An update lists just its own objects, so it fills no gaps.
  return !trailer.previous && !entries.empty() && entries.back().obj_num - std::ssize(entries) <= kMostFreeNumbers;
}

/// Calls `visit` with the number and the entry (null when the number is free) of each row of a subsection, taking the
/// entries from the front of `entries`.
template <class Visit>
void ForEachRow(Subsection subsection, std::span<const Entry>& entries, Visit visit) {
  for (int number = subsection.first; number < subsection.first + subsection.count; ++number) {
    // The entries must be sorted and begin no lower than the subsection, so that the front one is
    // the next number in use. As the span is taken by reference, the next subsection goes on where
    // this one stopped.
    const bool in_use = !entries.empty() && entries.front().obj_num == number;
    visit(number, in_use ? &entries.front() : nullptr);
    if (in_use) entries = entries.subspan(1);
  }
}

void AppendZeroPadded(std::string& out, int64_t value, size_t width) {
  // The zeros come first and the digits then overwrite them from the right: 1234 in width 10
  // becomes 0000001234. Digits beyond the width would be dropped, which is why AddTrailer checks
  // the offset first.
  out.append(width, '0');
  for (size_t i = 1; i <= width && value > 0; ++i, value /= 10)
    out[out.size() - i] = static_cast<char>('0' + value % 10);
}

size_t OffsetWidth(int64_t largest_offset) {
  // The width grows until the offset fits: 70000 >> 16 is 1, so it takes 3 bytes. The bound of 8
  // also keeps the shift below 64 bits, where it would be undefined.
  size_t width = 2;
  while (width < sizeof(int64_t) && largest_offset >> (8 * width) != 0) ++width;
  return width;
}

std::string TrailerEntries(const TrailerContent& trailer, int size) {
  std::string text = "/Size " + std::to_string(size) + "\n" + trailer.entries;
  if (trailer.previous) text += "/Prev " + std::to_string(*trailer.previous) + "\n";
  return text;
}

}  // namespace

void AppendXRefTableRow(std::string& out, int64_t position, int gen_num, char kind) {
  AppendZeroPadded(out, position, 10);
  out += ' ';
  AppendZeroPadded(out, gen_num, 5);
  // The space before the newline makes the line end two bytes long, which brings each row to 10 +
  // 1 + 5 + 1 + 1 + 2 = 20 bytes. Readers count on that size to find a row by its number.
  out += {' ', kind, ' ', '\n'};
}

void TSmartPDFWriter::New(std::string_view version, std::string_view comments) {
  std::string header = "%PDF-";
  header.append(version).append("\n%\xE2\xE3\xCF\xD3\n").append(comments);
  if (header.back() != '\n') header += '\n';
  output_.Write(header);
}

void TSmartPDFWriter::AddObject(int obj_num, int gen_num, std::string_view text) {
  // Taken before the first write, as Position moves on with the output.
  const int64_t start = Position();
  std::string head;
  AppendInteger(head, obj_num);
  head += ' ';
  AppendInteger(head, gen_num);
  head += " obj\n";
  output_.Write(head);
  output_.Write(text);
  output_.Write(text.ends_with('\n') ? "endobj\n" : "\nendobj\n");
  entries_.push_back({obj_num, gen_num, start, Position() - start});
}

void TSmartPDFWriter::AddTrailer(XRefForm form, const TrailerContent& trailer) {
  // HighestNumber takes the last entry as the highest, and the runs need ascending numbers, so
  // nothing below may run before this sort.
  std::ranges::sort(entries_, {}, &Entry::obj_num);
  const int64_t start = Position();
  // All entries were written before this point, so checking the start of the section covers their
  // offsets too.
  if (form == XRefForm::kStream || start > kLargestTableOffset) {
    AddXRefStream(trailer);
  } else {
    AddXRefTable(trailer);
  }
  output_.Write("startxref\n" + std::to_string(start) + "\n%%EOF\n");
}

int TSmartPDFWriter::HighestNumber(const TrailerContent& trailer) const {
  return std::max(trailer.highest_earlier_number, entries_.empty() ? 0 : entries_.back().obj_num);
}

void TSmartPDFWriter::AddXRefTable(const TrailerContent& trailer) {
  const int size = HighestNumber(trailer) + 1;
  // Entries 1, 2 and 5 of a whole file give one subsection of 6 rows, with 3 and 4 marked free. An
  // update with the same entries gives 0 to 2 and then 5.
  const std::vector<Subsection> subsections = ListsFreeNumbers(entries_, trailer)
                                                  ? std::vector<Subsection>{{0, entries_.back().obj_num + 1}}
                                                  : FindRuns(entries_, /*with_free_head=*/true);
  std::string text = "xref\n";
  std::span<const Entry> remaining = entries_;
  for (const Subsection subsection : subsections) {
    text += std::to_string(subsection.first) + " " + std::to_string(subsection.count) + "\n";
    ForEachRow(subsection, remaining, [&](int number, const Entry* entry) {
      if (entry) return AppendXRefTableRow(text, entry->position, entry->gen_num, 'n');
      AppendXRefTableRow(text, 0, number == 0 ? kFreeHeadGeneration : 0, 'f');
    });
  }
  output_.Write(text + "trailer\n<<\n" + TrailerEntries(trailer, size) + ">>\n");
}

void TSmartPDFWriter::AddXRefStream(const TrailerContent& trailer) {
  // One above the numbers of this revision and of the earlier ones, so the stream replaces no
  // object.
  const int own_number = HighestNumber(trailer) + 1;
  std::vector<Entry> listed = entries_;
  // The stream's own row has to be in the data before AddObject can record it. Nothing is written
  // until then, so the current position is where the object will start, and it is also the largest
  // offset listed.
  listed.push_back({.obj_num = own_number, .position = Position()});
  const size_t width = OffsetWidth(Position());

  std::string rows;
  std::string index;
  std::span<const Entry> remaining = listed;
  for (const Subsection subsection : FindRuns(listed, /*with_free_head=*/!trailer.previous)) {
    index += std::to_string(subsection.first) + " " + std::to_string(subsection.count) + " ";
    ForEachRow(subsection, remaining, [&](int, const Entry* entry) {
      rows += entry ? '\1' : '\0';
      AppendBigEndian(rows, entry ? entry->position : 0, width);
      // Number 0 is the one row that can lack an entry here, because FindRuns makes its other runs
      // from listed numbers. With 3-byte offsets a row takes 1 + 3 + 2 = 6 bytes, as the W array
      // states.
      AppendBigEndian(rows, entry ? entry->gen_num : kFreeHeadGeneration, kGenerationWidth);
    });
  }

  const std::string data = FlateCompressString(rows);
  // Length counts the compressed bytes alone, without the newline before endstream.
  AddObject(own_number, 0,
            "<<\n" + TrailerEntries(trailer, own_number + 1) + "/Type /XRef\n/Filter /FlateDecode\n/Index [ " + index +
                "]\n/W [ 1 " + std::to_string(width) + " " + std::to_string(kGenerationWidth) + " ]\n/Length " +
                std::to_string(data.size()) + "\n>>\nstream\n" + data + "\nendstream");
}

}  // namespace veldomark
