#include "engine/document/file/file_index.h"

#include <algorithm>

#include "engine/core/structure.h"
#include "engine/core/xref/raw_analyser.h"
#include "engine/core/xref/stream_locator.h"
#include "platform/system/heap.h"
#include "platform/system/sort_nearly_sorted.h"

namespace veldomark {
namespace {

using Kind = TPDFXRefEntry::Kind;

std::optional<std::string> VersionAt(std::string_view text) {
  constexpr size_t kLongestVersion = 10;
  text = text.substr(0, std::min(text.find_first_not_of("0123456789."), kLongestVersion));
  return IsNumericString(text) ? std::optional<std::string>(text) : std::nullopt;
}

/// Where an entry belongs in the order of the file: compact objects, and objects that have no place, come first.
int64_t FileOrderKey(const TPDFXRefEntry& entry) { return entry.kind == Kind::kCompact ? 0 : entry.position; }

/// The numbers of `entries` put in the order of the file; those with equal keys keep their order.
std::vector<int> NumbersInFileOrder(std::span<const TPDFXRefEntry> entries) {
  struct Placed {
    int64_t position;
    int obj_num;
  };
  std::vector<int> numbers;
  numbers.reserve(entries.size());
  std::vector<Placed> placed;  // Large files list one kind of entry by the ten thousand and the other by the hundred.
  for (const TPDFXRefEntry& entry : entries) {
    if (const int64_t key = FileOrderKey(entry); key > 0) {
      placed.push_back({key, entry.obj_num});
    } else {
      numbers.push_back(entry.obj_num);
    }
  }
  // Tables are mostly in order already.
  if (!std::ranges::is_sorted(placed, {}, &Placed::position)) std::ranges::stable_sort(placed, {}, &Placed::position);
  for (const Placed& entry : placed) numbers.push_back(entry.obj_num);
  return numbers;
}

/// Whether objects follow the last "startxref": an update that was cut short before its own section was written.
bool EndsInUnfinishedUpdate(const ByteSource& source, const TPDFXRefReader& reader) {
  const std::optional<int64_t> keyword = reader.FindStartXRef();
  if (!keyword) return false;
  std::string buffer;
  return !TZovRawAnalyser(source.Read(*keyword, source.Size() - *keyword, buffer)).Headers().empty();
}

}  // namespace

std::optional<FileHeader> ReadFileHeader(const ByteSource& source) {
  constexpr int64_t kSearched = 1024;
  constexpr size_t kPostScriptHeaderSize = 31;
  constexpr std::string_view kMark = "PDF-";
  std::string buffer;
  const std::string_view text = source.Read(0, kSearched, buffer);

  std::optional<FileHeader> header;
  if (const size_t start = text.find("%PDF-"); start != text.npos) {
    const std::optional<std::string> version = VersionAt(text.substr(start + 1 + kMark.size()));
    if (version) header = {static_cast<int64_t>(start), *version};
  }
  if (const size_t start = text.find("%!PS-Adobe-"); start != text.npos) {
    const size_t mark = text.substr(start, kPostScriptHeaderSize).find(kMark);
    const auto version = mark == text.npos ? std::nullopt : VersionAt(text.substr(start + mark + kMark.size()));
    if (version) header = {header ? header->position : 0, *version};
  }
  return header;
}

std::optional<FileIndex> FileIndex::Read(const ByteSource& source, const FileHeader& header) {
  // Positions normally count from the header; but a writer that put bytes before it may have counted those too.
  std::optional<FileIndex> index = ReadFromOffset(source, header.position);
  return index || header.position == 0 ? std::move(index) : ReadFromOffset(source, 0);
}

std::optional<FileIndex> FileIndex::ReadFromOffset(const ByteSource& source, int64_t offset) {
  FileIndex index(source);
  TPDFXRefReader reader(
      source, offset,
      [&](std::span<const TPDFXRefEntry> entries, size_t more) { index.TakeFirstEntries(entries, more); },
      [&](XRefRows rows) { index.TakeRows(std::move(rows)); });
  if (!reader.ReadXRef(reader.FindXRefPos())) return std::nullopt;

  for (const XRefSection& section : reader.Sections()) {
    index.boundaries_.push_back(section.position);
    index.trailers_.push_back(section.trailer);
    index.has_xref_stream_ |= section.is_stream;
  }
  index.offset_ = offset;
  index.last_section_ = reader.Sections().front().position - offset;
  index.outdated_ = EndsInUnfinishedUpdate(source, reader);
  index.MendNumbering(source);
  SortNearlySorted(std::span(index.boundaries_));
  return index;
}

FileIndex FileIndex::Rebuild(const ByteSource& source) {
  std::string buffer;
  const std::string_view file = source.Read(0, source.Size(), buffer);
  const TZovRawAnalyser scan(file);
  const auto headers = scan.Headers();

  FileIndex index(source);
  TPDFStructure store;
  std::vector<std::pair<int64_t, std::string>> trailers;
  int64_t data_end = 0;  // Headers inside a stream belong to an embedded file.
  for (size_t i = 0; i < headers.size(); ++i) {
    if (headers[i].position < data_end) continue;
    const TPDFXRefEntry entry{Kind::kInUse, headers[i].obj_num, std::min(headers[i].gen_num, 65535), 0,
                              headers[i].position};
    index.Put(entry);
    index.boundaries_.push_back(entry.position);

    const size_t start = file.find("obj", entry.position) + 3;
    const size_t limit = i + 1 < headers.size() ? headers[i + 1].position : file.size();
    store.Clear();
    const auto [object, length] = store.DecodeWithLength(file.substr(start, limit - start));
    const auto* dictionary = As<TPDFDictionary>(object);
    if (!dictionary) continue;
    if (dictionary->DictType() == "ObjStm") index.scanned_object_streams_.push_back(entry);
    if (dictionary->DictType() == "XRef") trailers.emplace_back(entry.position, dictionary->Output());
    if (const auto* size = dictionary->Find<TPDFNumeric>("Length")) {
      const auto extent = LocateStreamData(source, start + length, size->AsInt64(), limit);
      if (extent && extent->well_formed) data_end = extent->end;
    }
  }

  for (const std::string_view text : scan.Trailers()) {
    store.Clear();
    trailers.emplace_back(text.data() - file.data(), store.Decode(text)->Output());
  }
  std::ranges::sort(trailers, std::greater());
  for (auto& trailer : trailers) index.trailers_.push_back(std::move(trailer.second));
  index.PutInFileOrder();
  return index;
}

std::optional<TPDFXRefEntry> FileIndex::FindInRows(int obj_num) const {
  // As the entries of the rows would be entered: free ones, and object 0, are left out.
  const TPDFXRefEntry entry = rows_->Entry(obj_num);
  return entry.kind != Kind::kFree && obj_num >= 1 ? std::optional(entry) : std::nullopt;
}

std::vector<int> FileIndex::NumbersInFileOrder() const {
  TakeEntriesOfRows();
  if (!in_file_order_) return veldomark::NumbersInFileOrder(entries_);
  std::vector<int> numbers;
  numbers.reserve(entries_.size());
  for (const TPDFXRefEntry& entry : entries_) numbers.push_back(entry.obj_num);
  return numbers;
}

void FileIndex::Put(const TPDFXRefEntry& entry) {
  if (entry.obj_num < 1 || entry.obj_num > kHighestObjectNumber) return;
  TakeEntriesOfRows();
  if (!in_file_order_) PutInFileOrder();  // What is entered later comes after what the file holds.
  highest_number_ = std::max(highest_number_, entry.obj_num);
  uint32_t& place = places_[entry.obj_num];
  if (!place) {
    entries_.emplace_back();
    place = static_cast<uint32_t>(entries_.size());
  }
  entries_[place - 1] = entry;
}

// Flattened so that the vector's and the map's calls are inlined: this runs for every object of a large file.
[[gnu::flatten]] void FileIndex::TakeFirstEntries(std::span<const TPDFXRefEntry> entries, size_t more) {
  TakeEntriesOfRows();  // They are newer.
  // A compressed section can list far more objects than the file could hold.
  const auto room = static_cast<size_t>(std::max<int64_t>(file_size_ - std::ssize(entries_), 0));
  if (const size_t wanted = entries_.size() + std::min(entries.size() + more, room); wanted > entries_.capacity()) {
    entries_.reserve(std::max(wanted, entries_.capacity() * 2));
    MapInPages(entries_.data() + entries_.size(), (entries_.capacity() - entries_.size()) * sizeof(TPDFXRefEntry));
  }
  // Kept out of memory within the loop.
  int highest = highest_number_;
  int64_t count = std::ssize(entries_);
  for (const TPDFXRefEntry& entry : entries) {
    if (count >= file_size_) break;
    if (entry.obj_num > kHighestObjectNumber) continue;
    highest = std::max(highest, entry.obj_num);
    // A free entry hides no older one: that is how hybrid files list the objects of their stream.
    if (entry.kind == Kind::kFree) continue;
    if (entry.kind == Kind::kInUse && std::ssize(boundaries_) < file_size_) boundaries_.push_back(entry.position);
    if (entry.obj_num < 1) continue;
    uint32_t& place = places_[entry.obj_num];  // One look-up: large files list tens of thousands of objects.
    if (place) continue;
    entries_.push_back(entry);
    place = static_cast<uint32_t>(++count);
  }
  highest_number_ = highest;
}

void FileIndex::TakeRows(XRefRows rows) {
  if (entries_.empty() && !rows_ && highest_number_ == 0 && rows.NumbersAreUnique()) {
    XRefRows::Summary summary = rows.Summarize();
    // Within these bounds, entering the rows' entries would keep every one of them.
    if (summary.highest_number <= kHighestObjectNumber && static_cast<int64_t>(summary.entry_count) < file_size_ &&
        std::ssize(boundaries_) + std::ssize(summary.positions) <= file_size_) {
      highest_number_ = summary.highest_number;
      boundaries_.insert(boundaries_.end(), summary.positions.begin(), summary.positions.end());
      entries_in_rows_ = summary.entry_count;
      rows_ = std::move(rows);
      return;
    }
  }
  rows.Report([&](std::span<const TPDFXRefEntry> entries, size_t more) { TakeFirstEntries(entries, more); });
}

void FileIndex::TakeEntriesOfRows() const {
  if (!rows_) return;
  entries_ = EntriesOfRows();  // There were none when the rows were kept.
  for (uint32_t place = 0; const TPDFXRefEntry& entry : entries_) places_[entry.obj_num] = ++place;
  rows_.reset();
  entries_in_rows_ = 0;
}

std::vector<TPDFXRefEntry> FileIndex::EntriesOfRows() const {
  std::vector<TPDFXRefEntry> entries;
  entries.reserve(rows_->RowCount());
  MapInPages(entries.data(), entries.capacity() * sizeof(TPDFXRefEntry));
  rows_->Report(
      [&](std::span<const TPDFXRefEntry> run, size_t) { entries.insert(entries.end(), run.begin(), run.end()); });
  std::erase_if(entries, [](const TPDFXRefEntry& entry) { return entry.kind == Kind::kFree || entry.obj_num < 1; });
  return entries;
}

/// Some writers number their whole table one too high.
void FileIndex::MendNumbering(const ByteSource& source) {
  constexpr std::string_view kFirstHeader = "1 0 obj";
  std::string buffer;
  if (entries_.empty() || entries_.front().obj_num != 2 || Find(1) || has_xref_stream_ ||
      source.Read(entries_.front().position, std::ssize(kFirstHeader), buffer) != kFirstHeader) {
    return;
  }
  places_ = {};
  for (uint32_t place = 0; TPDFXRefEntry & entry : entries_) places_[--entry.obj_num] = ++place;
  --highest_number_;
  last_section_.reset();  // A revision must not build on a table that other readers take differently.
}

void FileIndex::PutInFileOrder() {
  SortNearlySorted(std::span(boundaries_));
  in_file_order_ = true;
  if (std::ranges::is_sorted(entries_, {}, FileOrderKey)) return;
  std::ranges::stable_sort(entries_, {}, FileOrderKey);
  for (uint32_t place = 0; const TPDFXRefEntry& entry : entries_) places_[entry.obj_num] = ++place;
}

int64_t FileIndex::NextBoundary(int64_t position) const {
  const auto next = std::ranges::upper_bound(boundaries_, position);
  return next == boundaries_.end() ? position : *next;
}

}  // namespace veldomark
