/*
 * ReadXRef follows the chain from a start position. ReadSection decides whether a table or a
 * stream lies there, and ReadXRefTable or ReadXRefStream then reports the entries, records the
 * section and returns the links to the next ones. The start and the links are numbers as the file
 * states them; offset_ is added when a section is located and when entries are made. visited_ and
 * sections_ last as long as the reader, so a second ReadXRef skips the sections that the first one
 * tried.
 */
#include "engine/core/xref/xref_reader.h"

#include "engine/core/structure.h"
#include "engine/core/syntax.h"
#include "engine/core/xref/stream_locator.h"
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

  // Compares only the beginning of what follows, so "trailer<<" passes for "trailer". A mismatch
  // still leaves the cursor past white space and comments.
  bool Accept(std::string_view word) {
    if (!NextToken().starts_with(word)) return false;
    Advance(word.size());
    return true;
  }

  std::optional<int64_t> ReadNumber() {
    // Eighteen digits always fit an int64_t. Further digits stay in place and are read as the next
    // number.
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
      // Refilling while up to 511 bytes remain keeps a word or number from being split at the
      // window's edge. Near the end of the source, each call rereads the little that is left.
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
  // The windows grow from 4 KiB through 64 KiB and 1 MiB to 16 MiB, and each try decodes again
  // from the start. The result of the largest window is returned as it stands, as is that of one
  // that reaches the end of the source.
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

/// The first `keyword` that is not the tail of a longer word.
size_t FindKeyword(std::string_view text, std::string_view keyword) {
  // In "startxref\nxref" the match at 5 follows a letter, so the result is 10. In the same way
  // "endobj" does not count as "obj".
  size_t found = text.find(keyword);
  while (found != text.npos && found > 0 && IsAsciiLetter(text[found - 1])) found = text.find(keyword, found + 1);
  return found;
}

}  // namespace

TPDFXRefReader::TPDFXRefReader(const ByteSource& source, int64_t offset, EntryHandler on_entries, RowsHandler on_rows)
    : source_(source), offset_(offset), on_entries_(std::move(on_entries)), on_rows_(std::move(on_rows)) {}

std::optional<int64_t> TPDFXRefReader::FindStartXRef() const {
  constexpr int64_t kStep = 4096;
  std::string buffer;
  for (int64_t end = source_.Size(); end > 0; end -= kStep) {
    const int64_t start = std::max<int64_t>(end - kStep, 0);
    // The nine extra bytes catch a keyword that straddles two steps. In a source of 10000 bytes
    // the reads start at 5904, 1808 and 0, and the second one runs to 5913.
    const size_t keyword = source_.Read(start, end - start + std::ssize(kStartXRef), buffer).rfind(kStartXRef);
    if (keyword != std::string_view::npos) return start + static_cast<int64_t>(keyword);
  }
  return std::nullopt;
}

int64_t TPDFXRefReader::FindXRefPos() const {
  const std::optional<int64_t> keyword = FindStartXRef();
  return keyword ? TableCursor(source_, *keyword + std::ssize(kStartXRef)).ReadNumber().value_or(0) : 0;
}

bool TPDFXRefReader::ReadXRef(int64_t start) {
  if (start <= 0) return false;
  // A section that was visited before ends the walk, so Prev links that form a loop cannot hang
  // it; this counts as success.
  while (start > 0 && visited_.insert(start).second) {
    const std::optional<Links> links = ReadSection(start);
    if (!links) return false;
    // The stream of a hybrid file only adds to its table, so the file is readable without it.
    if (links->hybrid_stream > 0 && visited_.insert(links->hybrid_stream).second) ReadSection(links->hybrid_stream);
    // The older section comes last because the first entry for a number wins: a hybrid stream
    // ranks below its own table but above earlier sections. The Prev of the hybrid stream itself
    // is not followed.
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
  // With the cursor at 1000 the window covers 990 to 1030, so a keyword is found even when the
  // stated offset points a few bytes past its beginning.
  const int64_t window = std::max<int64_t>(cursor.Position() - kLookBack, 0);
  std::string buffer;
  const std::string_view text = source_.Read(window, kWindowSize, buffer);
  const size_t table = FindKeyword(text, kXRef);
  const size_t object = FindKeyword(text, "obj");
  // npos is the largest size_t, so this also holds when only "xref" is found.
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
      // The rows read so far are handed on although the section fails.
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
      // Lowering `first` at row 0 shifts the whole subsection: under the heading "1 5" the rows
      // then get the numbers 0 to 4.
      entries.push_back(MakeXRefEntry(in_use ? Kind::kInUse : Kind::kFree, *first + row, *place, *generation, offset_));
    }
  }
  on_entries_(entries, 0);

  TPDFStructure store;
  const TPDFDictionary* trailer = ReadDictionary(source_, cursor.Position(), store).dictionary;
  if (!trailer) return std::nullopt;
  // The trailer is kept as text, because the store that it was decoded into ends with this
  // function.
  sections_.push_back({keyword_position, /*is_stream=*/false, trailer->Output()});
  if (trailer->FindRef("Prev")) return std::nullopt;  // Unusable before the index exists, and not to be ignored.
  return Links{Int64Value(*trailer, "Prev").value_or(0), Int64Value(*trailer, "XRefStm").value_or(0)};
}

std::optional<TPDFXRefReader::Links> TPDFXRefReader::ReadXRefStream(int64_t position, int64_t dictionary_position) {
  constexpr int64_t kLongestSearch = 64 << 20;
  TPDFStructure store;
  const auto [dictionary, end] = ReadDictionary(source_, dictionary_position, store);
  if (!dictionary || dictionary->DictType() != "XRef" || !dictionary->Find<TPDFNumeric>("Size")) return std::nullopt;
  // When the Length is absent or does not lead to "endstream", the search for the end goes at most
  // 64 MiB beyond the dictionary.
  const auto extent = LocateStreamData(source_, end, Int64Value(*dictionary, "Length"), end + kLongestSearch);
  if (!extent) return std::nullopt;

  std::string buffer;
  const TPDFStream* stream = store.NewStreamOver(source_.Read(extent->start, extent->length, buffer), dictionary);
  // Without usable widths no rows are reported, yet the section is recorded and its Prev returned,
  // so older sections can still be read.
  if (std::optional<XRefRows> rows =
          XRefRows::Of(*dictionary, stream->GetDecodedStream(XRefRows::MostBytes(*dictionary)), offset_)) {
    if (on_rows_) {
      on_rows_(*std::move(rows));
    } else {
      rows->Report(on_entries_);
    }
  }
  sections_.push_back({position, /*is_stream=*/true, dictionary->Output()});
  return Links{.previous = Int64Value(*dictionary, "Prev").value_or(0)};
}

}  // namespace veldomark
