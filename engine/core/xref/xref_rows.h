// The entries of a cross-reference section, and the rows of a cross-reference stream that they are read from.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace veldomark {

class TPDFDictionary;

struct TPDFXRefEntry {
  enum class Kind : uint8_t { kFree, kInUse, kCompact };

  Kind kind = Kind::kFree;
  int obj_num = 0;
  int gen_num = 0;
  int stream_num = 0;    ///< The object stream that holds a compact object.
  int64_t position = 0;  ///< From the start of the source; for a compact object, its index in the object stream.
};

/// The entry of a row from its kind, its number and its second and third fields; a position counts from `offset`.
/// Inline, since it runs for every object of a large file.
inline TPDFXRefEntry MakeXRefEntry(TPDFXRefEntry::Kind kind, int64_t number, int64_t place, int64_t detail,
                                   int64_t offset) {
  constexpr int64_t kFarthestPosition = INT64_MAX / 4;
  constexpr int kHighestGeneration = 65535;
  const auto to_int = [](int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, 0, INT_MAX)); };
  if (kind == TPDFXRefEntry::Kind::kCompact) return {kind, to_int(number), 0, to_int(place), to_int(detail)};
  const int64_t position = place > 0 && place < kFarthestPosition ? place + offset : 0;
  return {kind, to_int(number), std::min(to_int(detail), kHighestGeneration), 0, position};
}

/// Takes the entries of a section a run at a time, in the order of the file, and how many more the section may report
/// after them (to reserve room, not to be trusted).
using XRefEntryHandler = std::function<void(std::span<const TPDFXRefEntry> entries, size_t more)>;

/// The decoded rows of a cross-reference stream. An entry can be read from them when it is asked for: a large file
/// lists tens of thousands of objects, and showing its first page needs a few dozen.
class XRefRows {
 public:
  /// The widths of the three fields of a row.
  struct Layout {
    size_t type = 0, place = 0, detail = 0;

    size_t Size() const { return type + place + detail; }
    bool operator==(const Layout&) const = default;
  };

  /// What a pass over all the rows finds.
  struct Summary {
    int highest_number = 0;          ///< Of any row, free or not.
    size_t entry_count = 0;          ///< Of the rows in use or compact, but for object 0.
    std::vector<int64_t> positions;  ///< Of the rows in use, in the order of the rows.
  };

  /// Nothing when the stream's dictionary gives no usable widths. Positions count from `offset`.
  static std::optional<XRefRows> Of(const TPDFDictionary& dictionary, std::string rows, int64_t offset);
  /// The most bytes of rows that Of can use, by the widths and the subsections (or the Size) that the dictionary
  /// gives: what a stream decodes to beyond that is never read.
  static size_t MostBytes(const TPDFDictionary& dictionary);

  size_t RowCount() const { return rows_.size() / layout_.Size(); }
  /// Hands on the entry of every row, in the order of the rows.
  void Report(const XRefEntryHandler& on_entries) const;
  /// True when no number has two rows and every number is an int: then Entry gives for each number what Report does.
  bool NumbersAreUnique() const { return numbers_are_unique_; }
  /// The entry of the row for the number; a free one when no row lists it. Only when NumbersAreUnique().
  TPDFXRefEntry Entry(int obj_num) const;
  Summary Summarize() const;

 private:
  /// A run of rows that lists consecutive numbers, as far as the rows reach.
  struct Subsection {
    int64_t first = 0;
    int64_t count = 0;
    size_t row = 0;  ///< Of the first number.
  };

  XRefRows(std::string rows, Layout layout, std::vector<Subsection> subsections, int64_t offset);

  /// Calls `visit(layout, number, bytes of the row)` for each row in order. `layout()` gives the widths of the fields,
  /// known when compiling for the layouts that writers use most.
  template <class Visit>
  void ForEachRow(Visit visit) const;

  std::string rows_;
  Layout layout_;
  TPDFXRefEntry (*read_row_)(const char* bytes, int64_t number, Layout layout, int64_t offset);  // For the layout.
  std::vector<Subsection> subsections_;
  int64_t offset_;
  bool numbers_are_unique_;
};

}  // namespace veldomark
