#include "engine/core/xref/xref_reader.h"

#include <array>
#include <climits>

#include "engine/core/structure.h"
#include "engine/core/syntax.h"
#include "engine/core/xref/stream_locator.h"
#include "platform/system/byte_order.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

using Kind = TPDFXRefEntry::Kind;

constexpr std::string_view kXRef = "xref";
constexpr std::string_view kStartXRef = "startxref";
constexpr std::string_view kTrailer = "trailer";
constexpr int kFreeHeadGeneration = 65535;

/// Reads the words and numbers of a classic table through a sliding window.
class TableCursor {
 public:
  TableCursor(const ByteSource& source, int64_t position) : source_(source), position_(position) {}

  int64_t Position() const { return position_; }

  bool Accept(std::string_view word) {
    if (!NextToken().starts_with(word)) return false;
    Advance(word.size());
    return true;
  }

  std::optional<int64_t> ReadNumber() {
    constexpr size_t kMostDigits = 18;
    const std::string_view text = NextToken();
    int64_t value = 0;
    size_t digits = 0;
    for (; digits < std::min(text.size(), kMostDigits) && IsDigit(text[digits]); ++digits) {
      value = value * 10 + (text[digits] - '0');
    }
    Advance(digits);
    return digits > 0 ? std::optional(value) : std::nullopt;
  }

 private:
  static constexpr int64_t kWindowSize = 16 * 1024;
  static constexpr size_t kLeastLookAhead = 512;

  std::string_view NextToken() {
    for (;;) {
      if (window_.size() < kLeastLookAhead) window_ = source_.Read(position_, kWindowSize, buffer_);
      const size_t skipped = SkipWhitespaceAndComments(window_, 0);
      if (skipped == 0) return window_;
      Advance(skipped);
    }
  }

  void Advance(size_t count) {
    window_.remove_prefix(count);
    position_ += static_cast<int64_t>(count);
  }

  const ByteSource& source_;
  int64_t position_;
  std::string buffer_;
  std::string_view window_;
};

struct ParsedDictionary {
  TPDFDictionary* dictionary = nullptr;
  int64_t end = 0;
};

ParsedDictionary ReadDictionary(const ByteSource& source, int64_t position, TPDFStructure& store) {
  constexpr int64_t kLongestDictionary = 16 << 20;
  std::string buffer;
  for (int64_t size = 4096;; size *= 16) {
    const std::string_view text = source.Read(position, size, buffer);
    const auto [object, length] = store.DecodeWithLength(text);
    // A dictionary that the window cuts short ends without its closing brackets, or right at the cut.
    const bool complete = text.substr(0, length).ends_with(">>") && length + kStartXRef.size() < text.size();
    if (complete || std::ssize(text) < size || size >= kLongestDictionary) {
      return {As<TPDFDictionary>(object), position + static_cast<int64_t>(length)};
    }
  }
}

std::optional<int64_t> Int64Value(const TPDFDictionary& dictionary, std::string_view key) {
  const auto* number = dictionary.Find<TPDFNumeric>(key);
  return number ? std::optional(number->AsInt64()) : std::nullopt;
}

int ToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, 0, INT_MAX)); }

/// `place` and `detail` are the second and third field of a row.
inline TPDFXRefEntry MakeEntry(Kind kind, int64_t number, int64_t place, int64_t detail, int64_t offset) {
  constexpr int64_t kFarthestPosition = INT64_MAX / 4;
  if (kind == Kind::kCompact) return {kind, ToInt(number), 0, ToInt(place), ToInt(detail)};
  const int64_t position = place > 0 && place < kFarthestPosition ? place + offset : 0;
  return {kind, ToInt(number), std::min(ToInt(detail), kFreeHeadGeneration), 0, position};
}

/// The big-endian number in the first `width` bytes; the row holds them. The usual widths have a case of their own,
/// since this runs for every object of a large file.
inline int64_t RowField(const char* bytes, size_t width) {
  const auto* b = reinterpret_cast<const uint8_t*>(bytes);
  switch (width) {
    case 0:
      return 0;
    case 1:
      return b[0];
    case 2:
      return b[0] << 8 | b[1];
    case 3:
      return b[0] << 16 | b[1] << 8 | b[2];
    case 4:
      return static_cast<int64_t>(static_cast<uint32_t>(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3]);
    default: {
      uint64_t value = 0;
      for (size_t i = 0; i < width; ++i) value = value << 8 | b[i];
      return static_cast<int64_t>(value);
    }
  }
}

/// The widths of the three fields of a row.
struct RowLayout {
  size_t type = 0, place = 0, detail = 0;

  size_t Size() const { return type + place + detail; }
  bool operator==(const RowLayout&) const = default;
};

/// A layout known when compiling, which lets a row be read in a few instructions.
template <size_t kType, size_t kPlace, size_t kDetail>
struct FixedLayout {
  constexpr RowLayout operator()() const { return {kType, kPlace, kDetail}; }
};

/// Hands on the entries of `rows` a run at a time. `layout()` gives the widths of the fields.
template <class Layout>
void ReportRows(Layout layout, std::string_view rows, std::span<const double> index, int64_t offset,
                const TPDFXRefReader::EntryHandler& on_entries) {
  constexpr Kind kKinds[] = {Kind::kFree, Kind::kInUse, Kind::kCompact};
  const RowLayout widths = layout();
  const size_t row_size = widths.Size();
  // What the stream holds bounds what the dictionary claims, whatever /Size and /Index say.
  const size_t row_count = rows.size() / row_size;
  constexpr size_t kRun = 1024;  // Entries handed on at a time, so that a large section needs no copy of its own.
  std::array<TPDFXRefEntry, kRun> run;
  size_t filled = 0;
  size_t row = 0;
  for (size_t pair = 0; pair + 1 < index.size() && row < row_count; pair += 2) {
    const int64_t first = ClampToInt(index[pair], 0);
    const int64_t count = std::min<int64_t>(ClampToInt(index[pair + 1], 0), static_cast<int64_t>(row_count - row));
    for (int64_t number = first; number < first + count; ++number, ++row) {
      const char* bytes = rows.data() + row * row_size;
      const uint64_t type = widths.type == 0 ? 1 : static_cast<uint64_t>(RowField(bytes, widths.type));
      run[filled++] = MakeEntry(type < std::size(kKinds) ? kKinds[type] : Kind::kFree, number,
                                RowField(bytes + widths.type, widths.place),
                                RowField(bytes + widths.type + widths.place, widths.detail), offset);
      if (filled == kRun) {
        on_entries({run.data(), filled}, row_count - row - 1);
        filled = 0;
      }
    }
  }
  on_entries({run.data(), filled}, 0);
}

void ReportStreamRows(const TPDFDictionary& dictionary, std::string_view rows, int64_t offset,
                      const TPDFXRefReader::EntryHandler& on_entries) {
  const auto* w = dictionary.Find<TPDFArray>("W");
  std::array<size_t, 3> fields{};
  for (int field = 0; w && field < 3; ++field) fields[field] = std::clamp(w->IntAt(field), 0, 8);
  const RowLayout widths{fields[0], fields[1], fields[2]};
  if (widths.Size() == 0) return;
  std::vector<double> index = dictionary.NumbersValue("Index");
  if (!dictionary.Find<TPDFArray>("Index")) index = {0, dictionary.NumberValue("Size")};

  // The layouts that writers use most; a large file lists tens of thousands of rows.
  const auto report = [&](auto layout) {
    if (layout() != widths) return false;
    ReportRows(layout, rows, index, offset, on_entries);
    return true;
  };
  if (!report(FixedLayout<1, 2, 1>()) && !report(FixedLayout<1, 3, 1>()) && !report(FixedLayout<1, 2, 0>()) &&
      !report(FixedLayout<1, 4, 2>()) && !report(FixedLayout<1, 2, 2>()) && !report(FixedLayout<1, 3, 2>())) {
    ReportRows([&] { return widths; }, rows, index, offset, on_entries);
  }
}

/// The first `keyword` that is not the tail of a longer word.
size_t FindKeyword(std::string_view text, std::string_view keyword) {
  size_t found = text.find(keyword);
  while (found != text.npos && found > 0 && IsAsciiLetter(text[found - 1])) found = text.find(keyword, found + 1);
  return found;
}

}  // namespace

TPDFXRefReader::TPDFXRefReader(const ByteSource& source, int64_t offset, EntryHandler on_entries)
    : source_(source), offset_(offset), on_entries_(std::move(on_entries)) {}

int64_t TPDFXRefReader::FindXRefPos() const {
  constexpr int64_t kStep = 4096;
  std::string buffer;
  for (int64_t end = source_.Size(); end > 0; end -= kStep) {
    const int64_t start = std::max<int64_t>(end - kStep, 0);
    const size_t keyword = source_.Read(start, end - start + std::ssize(kStartXRef), buffer).rfind(kStartXRef);
    if (keyword == std::string_view::npos) continue;
    return TableCursor(source_, start + static_cast<int64_t>(keyword + kStartXRef.size())).ReadNumber().value_or(0);
  }
  return 0;
}

bool TPDFXRefReader::ReadXRef(int64_t start) {
  if (start <= 0) return false;
  while (start > 0 && visited_.insert(start).second) {
    const std::optional<Links> links = ReadSection(start);
    if (!links) return false;
    // The stream of a hybrid file only adds to its table, so the file is readable without it.
    if (links->hybrid_stream > 0 && visited_.insert(links->hybrid_stream).second) ReadSection(links->hybrid_stream);
    start = links->previous;
  }
  return true;
}

std::optional<TPDFXRefReader::Links> TPDFXRefReader::ReadSection(int64_t start) {
  constexpr int64_t kLookBack = 10;
  constexpr int64_t kWindowSize = 40;
  if (start >= source_.Size()) return std::nullopt;

  TableCursor cursor(source_, start + offset_);
  cursor.Accept("");  // Steps over white space.
  const int64_t window = std::max<int64_t>(cursor.Position() - kLookBack, 0);
  std::string buffer;
  const std::string_view text = source_.Read(window, kWindowSize, buffer);
  const size_t table = FindKeyword(text, kXRef);
  const size_t object = FindKeyword(text, "obj");
  if (table < object) return ReadXRefTable(window + static_cast<int64_t>(table));
  if (object != text.npos) return ReadXRefStream(start + offset_, window + static_cast<int64_t>(object) + 3);
  return std::nullopt;
}

std::optional<TPDFXRefReader::Links> TPDFXRefReader::ReadXRefTable(int64_t keyword_position) {
  TableCursor cursor(source_, keyword_position + std::ssize(kXRef));
  std::vector<TPDFXRefEntry> entries;
  while (!cursor.Accept(kTrailer)) {
    std::optional<int64_t> first = cursor.ReadNumber();
    const std::optional<int64_t> count = cursor.ReadNumber();
    if (!first || !count) {
      on_entries_(entries, 0);
      return std::nullopt;
    }

    for (int64_t row = 0; row < *count; ++row) {
      const std::optional<int64_t> place = cursor.ReadNumber();
      if (!place) break;  // The table holds fewer rows than it claims.
      const std::optional<int64_t> generation = cursor.ReadNumber();
      const bool in_use = cursor.Accept("n");
      if (!generation || (!in_use && !cursor.Accept("f"))) {
        on_entries_(entries, 0);
        return std::nullopt;
      }
      // Some writers number the head of the free list 1.
      if (row == 0 && first == 1 && place == 0 && generation == kFreeHeadGeneration) first = 0;
      entries.push_back(MakeEntry(in_use ? Kind::kInUse : Kind::kFree, *first + row, *place, *generation, offset_));
    }
  }
  on_entries_(entries, 0);

  TPDFStructure store;
  const TPDFDictionary* trailer = ReadDictionary(source_, cursor.Position(), store).dictionary;
  if (!trailer) return std::nullopt;
  sections_.push_back({keyword_position, /*is_stream=*/false, trailer->Output()});
  if (trailer->FindRef("Prev")) return std::nullopt;  // Unusable before the index exists, and not to be ignored.
  return Links{Int64Value(*trailer, "Prev").value_or(0), Int64Value(*trailer, "XRefStm").value_or(0)};
}

std::optional<TPDFXRefReader::Links> TPDFXRefReader::ReadXRefStream(int64_t position, int64_t dictionary_position) {
  constexpr int64_t kLongestSearch = 64 << 20;
  TPDFStructure store;
  const auto [dictionary, end] = ReadDictionary(source_, dictionary_position, store);
  if (!dictionary || dictionary->DictType() != "XRef" || !dictionary->Find<TPDFNumeric>("Size")) return std::nullopt;
  const auto extent = LocateStreamData(source_, end, Int64Value(*dictionary, "Length"), end + kLongestSearch);
  if (!extent) return std::nullopt;

  std::string buffer;
  const TPDFStream* stream = store.NewStreamOver(source_.Read(extent->start, extent->length, buffer), dictionary);
  ReportStreamRows(*dictionary, stream->GetDecodedStream(), offset_, on_entries_);
  sections_.push_back({position, /*is_stream=*/true, dictionary->Output()});
  return Links{.previous = Int64Value(*dictionary, "Prev").value_or(0)};
}

}  // namespace veldomark
