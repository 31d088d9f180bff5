/*
 * Lays the document out in one forward pass, in the order and with the numbers of the plan, then
 * seeks back to overwrite the blank space kept for what could not be known earlier. SaveToStream
 * fixes the order of the steps. WriteObjects notes where each object starts and ends under its new
 * number, while the page, shared and outline steps gather lengths in layout_. From these the last
 * steps make the cross-reference rows, the parameter dictionary and the hint tables, so none of
 * them may run before the objects are all written.
 */
#include "engine/document/direct/linearizer.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/security/security_handler.h"
#include "engine/document/direct/hint_tables.h"
#include "engine/document/direct/linear_plan.h"
#include "engine/document/document.h"
#include "engine/document/file/object_serializer.h"
#include "engine/document/file/writer.h"

namespace veldomark {
namespace {

// Counts the closing line end that Reserve writes. The parameter dictionary with its object frame
// must fit, because what follows it has a fixed place.
constexpr int64_t kParametersRoom = 201;
constexpr int64_t kLeastHintRoom = 2048;
// Ten digits, the width of the offset field in a cross-reference row.
constexpr int64_t kLargestOffset = 9'999'999'999;

/// Writes the objects in one pass, leaving room for the three things that describe their positions: the parameter
/// dictionary, the first cross-reference section and the hint stream. Those are filled in afterwards.
class TKemLinearizer {
 public:
  TKemLinearizer(TPDFDocument& document, Stream& output)
      : document_(document),
        output_(output),
        plan_(PlanLinearization(document)),
        writer_(output),
        serializer_(document) {}

  bool SaveToStream() {
    // Later steps take the front of both lists without asking again.
    if (plan_.pages.empty() || plan_.pages.front().objects.empty()) return false;
    // The hint stream has the highest new number, so one more gives a slot to every number, with
    // slot 0 unused.
    positions_.resize(plan_.hint_stream_number + 1);
    ends_.resize(plan_.hint_stream_number + 1);

    writer_.New(document_.Version());
    positions_[plan_.parameters_number] = Reserve(kParametersRoom);
    // At this point the positions are still zero, but a row has the same width whatever its
    // offset. Only the digits of /Prev vary, and the largest offset gives the longest text, so the
    // real section fits later.
    first_section_position_ = Reserve(std::ssize(FirstSection(kLargestOffset)));
    WriteObjects(plan_.document_objects);
    // Must be set before the pages are written, since the positions in layout_ have it subtracted.
    hint_room_ = HintRoom();
    positions_[plan_.hint_stream_number] = Reserve(hint_room_);
    WritePages();
    WriteSharedObjects();
    // Outlines that belong to the first page were written with it, and a second copy would replace
    // their recorded positions.
    if (!plan_.outlines_in_first_page) WriteObjects(plan_.outline_objects);
    layout_.outlines = OutlineRun();
    WriteObjects(plan_.other_objects);
    const int64_t main_section_position = writer_.Position();
    // A larger offset would fit neither a row nor the room reserved for /Prev. The output already
    // holds the objects when this returns false.
    if (main_section_position > kLargestOffset) return false;
    const int64_t first_row_position = WriteMainSection();

    // The file has its final size here, because the steps below only overwrite reserved space.
    const std::string parameters = Parameters(first_row_position);
    FillInObject(plan_.parameters_number, parameters);
    FillInObject(plan_.hint_stream_number, HintStream());
    output_.Seek(first_section_position_);
    output_.Write(FirstSection(main_section_position));
    output_.SeekToEnd();
    return output_.Flush();
  }

 private:
  // Returns where the room starts. A size of 201 gives 200 spaces and a line end, so whatever a
  // shorter text leaves over remains white space between objects.
  int64_t Reserve(int64_t size) {
    const int64_t position = writer_.Position();
    output_.Write(std::string(size - 1, ' ') + '\n');
    return position;
  }

  void FillInObject(int number, std::string_view text) {
    output_.Seek(positions_[number]);
    writer_.AddObject(number, 0, text);
  }

  // An upper bound taken from the plan alone, since the real tables need lengths that are not
  // known yet. Tables of at most 51200 bytes get 51200 + 200 + 256 = 51656 bytes; tables of at
  // most 1000 would get 1259, so the minimum of 2048 applies.
  int64_t HintRoom() const {
    constexpr size_t kFrameSize = 256;  // The dictionary, the keywords, and what Flate and AES add to any data.
    size_t references = 0;
    for (const LinearPlan::Page& page : plan_.pages) references += page.shared.size();
    const size_t tables = LargestHintTablesSize(plan_.pages.size(), references,
                                                plan_.pages.front().objects.size() + plan_.shared_objects.size());
    return std::max<int64_t>(kLeastHintRoom, tables + tables / 256 + kFrameSize);
  }

  // Returns the writer's entries for just these objects, in the order of the list, so that index i
  // means the same object in both.
  std::span<const TSmartPDFWriter::Entry> WriteObjects(std::span<const int> old_numbers) {
    for (const int old_number : old_numbers) {
      const int number = plan_.new_numbers.Get(old_number);
      positions_[number] = writer_.Position();
      writer_.AddObject(number, 0, serializer_.Text(old_number, renumber_));
      ends_[number] = writer_.Position();
    }
    return writer_.Entries().last(old_numbers.size());
  }

  void WritePages() {
    // Hint tables count positions as if the hint stream were not in the file. With 2048 bytes of
    // hint room, a page written at 10000 is recorded at 7952.
    layout_.first_page_position = writer_.Position() - hint_room_;
    const std::unordered_map<int, int64_t> groups = SharedGroups();
    for (const LinearPlan::Page& page : plan_.pages) {
      const int64_t start = writer_.Position();
      const auto entries = WriteObjects(page.objects);
      HintedLayout::Page hints{.object_count = std::ssize(entries), .length = writer_.Position() - start};
      const std::unordered_set<int> contents(page.contents.begin(), page.contents.end());
      for (size_t i = 0; i < entries.size(); ++i) {
        // The list of pages is empty only during the first round, as each page is added at the end
        // of its own.
        if (layout_.pages.empty()) layout_.first_page_object_lengths.push_back(entries[i].length);
        if (!contents.contains(page.objects[i])) continue;
        // A length of zero means that no content stream has been met yet. The range runs from the
        // first to the end of the last, with anything between them: for a page at 1000 with
        // streams at 1200 (300 bytes) and 1700 (100 bytes), the offset is 200 and the length grows
        // from 300 to 600.
        if (hints.content_length == 0) hints.content_offset = entries[i].position - start;
        hints.content_length = entries[i].position + entries[i].length - start - hints.content_offset;
      }
      // Throws if a page names an object outside the two lists that SharedGroups numbers.
      for (const int shared : page.shared) hints.shared_groups.push_back(groups.at(shared));
      layout_.pages.push_back(std::move(hints));
    }
  }

  /// The index in the shared object table of each object that a later page may share: the first page's objects,
  /// then those of the shared section, each a group of its own.
  std::unordered_map<int, int64_t> SharedGroups() const {
    std::unordered_map<int, int64_t> groups;
    for (const auto* list : {&plan_.pages.front().objects, &plan_.shared_objects}) {
      // The size before insertion is the next index: three first-page objects get 0 to 2 and the
      // first shared object gets 3.
      for (const int number : *list) groups.emplace(number, std::ssize(groups));
    }
    return groups;
  }

  void WriteSharedObjects() {
    layout_.shared_objects_position = writer_.Position() - hint_room_;
    if (!plan_.shared_objects.empty())
      layout_.first_shared_number = plan_.new_numbers.Get(plan_.shared_objects.front());
    for (const TSmartPDFWriter::Entry& entry : WriteObjects(plan_.shared_objects)) {
      layout_.shared_object_lengths.push_back(entry.length);
    }
  }

  /// The outline objects have consecutive numbers and stand together, the outline dictionary first.
  std::optional<HintedLayout::Run> OutlineRun() const {
    if (plan_.outline_objects.empty()) return std::nullopt;
    // Takes the furthest end rather than that of the last object listed, so only the dictionary
    // has to come first in the file. The outlines must have been written by now, in the first page
    // or by themselves.
    int64_t end = 0;
    for (const int old_number : plan_.outline_objects) {
      const int number = plan_.new_numbers.Get(old_number);
      end = std::max(end, ends_[number]);
    }
    const int first = plan_.new_numbers.Get(plan_.outline_objects.front());
    const int64_t position = positions_[first];
    return HintedLayout::Run{.first_number = first,
                             .position = position - hint_room_,
                             .count = std::ssize(plan_.outline_objects),
                             .length = end - position};
  }

  /// Returns the position of the line end before its first row.
  int64_t WriteMainSection() {
    const std::string size = std::to_string(plan_.parameters_number);
    std::string text = "xref\r0 " + size + "\r";
    // Taken before the rows are appended. With 40 as the size, the text is 10 bytes long and its
    // last byte, the line end, lies 9 bytes after the start of the section.
    const int64_t first_row_position = writer_.Position() + std::ssize(text) - 1;
    AppendXRefTableRow(text, 0, kFreeHeadGeneration, 'f');
    for (int number = 1; number < plan_.parameters_number; ++number)
      AppendXRefTableRow(text, positions_[number], 0, 'n');
    // Points a reader that starts at the end of the file to the first section, whose /Prev leads
    // back to this one.
    output_.Write(text + "trailer\n<<\n/Size " + size + "\n>>\nstartxref\n" + std::to_string(first_section_position_) +
                  "\n%%EOF");
    return first_row_position;
  }

  // Covers the numbers from the parameter dictionary to the hint stream, and the main section
  // those below. With 40 and 90 the heading is "40 51" and /Size is 91. It is built twice, and the
  // second text must not be longer than the first.
  std::string FirstSection(int64_t main_section_position) const {
    const int first = plan_.parameters_number;
    const int size = plan_.hint_stream_number + 1;
    std::string text = "xref\n" + std::to_string(first) + " " + std::to_string(size - first) + "\n";
    for (int number = first; number < size; ++number) AppendXRefTableRow(text, positions_[number], 0, 'n');
    return text + "trailer\r<<\n/Size " + std::to_string(size) + "\n" + TrailerEntries(document_, renumber_) +
           "/Prev " + std::to_string(main_section_position) + "\n>>\nstartxref\n0\n%%EOF\n";
  }

  std::string Parameters(int64_t first_row_position) const {
    const int64_t hint_position = positions_[plan_.hint_stream_number];
    TPDFStructure store;
    TPDFDictionary* parameters = store.NewDictionary();
    parameters->AddNumber("Linearized", 1);
    parameters->AddNumber("L", static_cast<double>(output_.Size()));
    parameters->AddNumbers("H", {static_cast<double>(hint_position), static_cast<double>(hint_room_)});
    parameters->AddNumber("O", plan_.new_numbers.Get(plan_.pages.front().objects.front()));
    // The first page directly follows the hint room, so its end is a plain sum: 5000 + 2048 +
    // 30000 = 37048.
    parameters->AddNumber("E", static_cast<double>(hint_position + hint_room_ + layout_.pages.front().length));
    parameters->AddNumber("N", static_cast<double>(plan_.pages.size()));
    parameters->AddNumber("T", static_cast<double>(first_row_position));
    return parameters->Output();
  }

  std::string HintStream() const {
    HintTables tables = BuildHintTables(layout_);
    TPDFStructure store;
    TPDFStream* stream = store.NewStream(std::move(tables.data), /*compress=*/true);
    stream->Dictionary()->AddNumber("S", static_cast<double>(tables.shared_table_offset));
    if (tables.outline_table_offset) {
      stream->Dictionary()->AddNumber("O", static_cast<double>(*tables.outline_table_offset));
    }
    // This stream does not pass through serializer_, so it is encrypted here, with the key for its
    // new number.
    if (const TSmartPDFCrypt* crypt = document_.Security().Crypt()) {
      crypt->EncryptObjectTree(crypt->GetObjectKey(plan_.hint_stream_number, 0), *stream);
    }
    return stream->Output();
  }

  TPDFDocument& document_;
  Stream& output_;
  const LinearPlan plan_;
  // Holds a pointer to this object, so a copy of the class would go on asking the plan of the
  // original.
  const Renumbering renumber_ = [this](int number) { return ObjectId{plan_.new_numbers.Get(number), 0}; };
  TSmartPDFWriter writer_;
  ObjectSerializer serializer_;
  std::vector<int64_t> positions_;  // By new number.
  std::vector<int64_t> ends_;       // By new number: where the next object may start.
  // Positions in it leave out the hint room.
  HintedLayout layout_;
  int64_t first_section_position_ = 0;
  int64_t hint_room_ = 0;
};

}  // namespace

bool Linearize(TPDFDocument& document, Stream& output) {
  // Comes before the constructor and both builds of the first section, so that the trailer has the
  // same identifier each time.
  if (document.Trailer().Has("ID")) document.RenewDocID();
  return TKemLinearizer(document, output).SaveToStream();
}

}  // namespace veldomark
