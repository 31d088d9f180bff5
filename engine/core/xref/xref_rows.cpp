#include "engine/core/xref/xref_rows.h"

#include <array>
#include <type_traits>

#include "engine/core/objects.h"
#include "platform/system/numbers.h"

namespace veldomark {
namespace {

using Kind = TPDFXRefEntry::Kind;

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

/// A layout known when compiling, which lets a row be read in a few instructions.
template <size_t kType, size_t kPlace, size_t kDetail>
struct FixedLayout {
  constexpr XRefRows::Layout operator()() const { return {kType, kPlace, kDetail}; }
};

/// The kind that a row's first field gives; a row without that field is in use.
template <class Layout>
inline Kind KindOfRow(Layout layout, const char* bytes) {
  const XRefRows::Layout widths = layout();
  switch (widths.type == 0 ? 1 : RowField(bytes, widths.type)) {
    case 1:
      return Kind::kInUse;
    case 2:
      return Kind::kCompact;
    default:
      return Kind::kFree;
  }
}

/// The position of a row in use, as its entry gives it.
template <class Layout>
inline int64_t PositionOfRow(Layout layout, const char* bytes, int64_t offset) {
  return MakeXRefEntry(Kind::kInUse, 0, RowField(bytes + layout().type, layout().place), 0, offset).position;
}

/// The entry of one row.
template <class Layout>
inline TPDFXRefEntry ReadRow(Layout layout, const char* bytes, int64_t number, int64_t offset) {
  const XRefRows::Layout widths = layout();
  return MakeXRefEntry(KindOfRow(layout, bytes), number, RowField(bytes + widths.type, widths.place),
                       RowField(bytes + widths.type + widths.place, widths.detail), offset);
}

/// Calls `use(layout)` with a functor whose `layout()` gives `widths`: known when compiling for the layouts that
/// writers use most, so that a row of those is read in a few instructions.
template <class Use>
void WithLayout(const XRefRows::Layout& widths, Use use) {
  const auto use_if = [&](auto layout) {
    if (layout() != widths) return false;
    use(layout);
    return true;
  };
  if (!use_if(FixedLayout<1, 2, 1>()) && !use_if(FixedLayout<1, 3, 1>()) && !use_if(FixedLayout<1, 2, 0>()) &&
      !use_if(FixedLayout<1, 4, 2>()) && !use_if(FixedLayout<1, 2, 2>()) && !use_if(FixedLayout<1, 3, 2>())) {
    use([widths] { return widths; });
  }
}

}  // namespace

namespace {

XRefRows::Layout LayoutOf(const TPDFDictionary& dictionary) {
  const auto* w = dictionary.Find<TPDFArray>("W");
  std::array<size_t, 3> fields{};
  for (int field = 0; w && field < 3; ++field) fields[field] = std::clamp(w->IntAt(field), 0, 8);
  return {fields[0], fields[1], fields[2]};
}

/// The first number and the count of each subsection, one after the other.
std::vector<double> IndexOf(const TPDFDictionary& dictionary) {
  if (!dictionary.Find<TPDFArray>("Index")) return {0, dictionary.NumberValue("Size")};
  return dictionary.NumbersValue("Index");
}

}  // namespace

size_t XRefRows::MostBytes(const TPDFDictionary& dictionary) {
  const std::vector<double> index = IndexOf(dictionary);
  int64_t rows = 0;  // At most INT_MAX for each of fewer pairs than a file has bytes: no overflow.
  for (size_t pair = 0; pair + 1 < index.size(); pair += 2) rows += ClampToInt(index[pair + 1], 0);
  const size_t width = LayoutOf(dictionary).Size();
  return static_cast<uint64_t>(rows) > SIZE_MAX / std::max<size_t>(width, 1) ? SIZE_MAX
                                                                             : static_cast<size_t>(rows) * width;
}

std::optional<XRefRows> XRefRows::Of(const TPDFDictionary& dictionary, std::string rows, int64_t offset) {
  const Layout layout = LayoutOf(dictionary);
  if (layout.Size() == 0) return std::nullopt;
  const std::vector<double> index = IndexOf(dictionary);

  // What the stream holds bounds what the dictionary claims, whatever /Size and /Index say.
  const auto row_count = static_cast<int64_t>(rows.size() / layout.Size());
  std::vector<Subsection> subsections;
  int64_t row = 0;
  for (size_t pair = 0; pair + 1 < index.size() && row < row_count; pair += 2) {
    const int64_t first = ClampToInt(index[pair], 0);
    const int64_t count = std::min<int64_t>(ClampToInt(index[pair + 1], 0), row_count - row);
    if (count > 0) subsections.push_back({first, count, static_cast<size_t>(row)});
    row += count;
  }
  return XRefRows(std::move(rows), layout, std::move(subsections), offset);
}

XRefRows::XRefRows(std::string rows, Layout layout, std::vector<Subsection> subsections, int64_t offset)
    : rows_(std::move(rows)), layout_(layout), subsections_(std::move(subsections)), offset_(offset) {
  // A layout fixed when compiling has no state, so its reader needs no widths; any other reads those it is given.
  WithLayout(layout_, [this](auto fixed) {
    if constexpr (std::is_empty_v<decltype(fixed)>) {
      read_row_ = [](const char* bytes, int64_t number, Layout, int64_t offset) {
        return ReadRow(decltype(fixed)(), bytes, number, offset);
      };
    } else {
      read_row_ = [](const char* bytes, int64_t number, Layout widths, int64_t offset) {
        return ReadRow([widths] { return widths; }, bytes, number, offset);
      };
    }
  });
  numbers_are_unique_ = true;
  int64_t next = 0;  // The least number that the next subsection may begin with.
  for (const Subsection& subsection : subsections_) {
    numbers_are_unique_ &= subsection.first >= next && subsection.first + subsection.count - 1 <= INT_MAX;
    next = subsection.first + subsection.count;
  }
}

template <class Visit>
void XRefRows::ForEachRow(Visit visit) const {
  WithLayout(layout_, [&](auto layout) {
    const size_t row_size = layout_.Size();
    for (const Subsection& subsection : subsections_) {
      const char* bytes = rows_.data() + subsection.row * row_size;
      const int64_t end = subsection.first + subsection.count;
      for (int64_t number = subsection.first; number < end; ++number) {
        visit(layout, number, bytes);
        bytes += row_size;
      }
    }
  });
}

// Flattened, as is Summarize, so that the loop for each layout is one piece of code.
[[gnu::flatten]] void XRefRows::Report(const XRefEntryHandler& on_entries) const {
  constexpr size_t kRun = 1024;  // Entries handed on at a time, so that a large section needs no copy of its own.
  const size_t row_count = RowCount();
  std::array<TPDFXRefEntry, kRun> run;
  size_t filled = 0;
  size_t reported = 0;
  ForEachRow([&](auto layout, int64_t number, const char* bytes) {
    run[filled++] = ReadRow(layout, bytes, number, offset_);
    ++reported;
    if (filled == kRun) {
      on_entries({run.data(), filled}, row_count - reported);
      filled = 0;
    }
  });
  on_entries({run.data(), filled}, 0);
}

TPDFXRefEntry XRefRows::Entry(int obj_num) const {
  const auto after = std::ranges::upper_bound(subsections_, int64_t{obj_num}, {}, &Subsection::first);
  if (after == subsections_.begin()) return {};
  const Subsection& subsection = *std::prev(after);
  if (obj_num >= subsection.first + subsection.count) return {};
  const size_t row = subsection.row + static_cast<size_t>(obj_num - subsection.first);
  return read_row_(rows_.data() + row * layout_.Size(), obj_num, layout_, offset_);
}

[[gnu::flatten]] XRefRows::Summary XRefRows::Summarize() const {
  Summary summary;
  for (const Subsection& subsection : subsections_) {
    summary.highest_number = std::max(summary.highest_number, ClampToInt(subsection.first + subsection.count - 1, 0));
    // Object 0 is not counted. The loop below counts every row that is not free, reading only its kind, so a row of
    // object 0 that is not free is taken off here.
    const TPDFXRefEntry first = read_row_(rows_.data() + subsection.row * layout_.Size(), 0, layout_, offset_);
    if (subsection.first == 0 && first.kind != Kind::kFree) --summary.entry_count;
  }
  // Only the rows in use have a position; for the others, the kind is all there is to read.
  summary.positions.reserve(RowCount());
  WithLayout(layout_, [&](auto layout) {
    const size_t row_size = layout().Size();
    for (const Subsection& subsection : subsections_) {
      const char* bytes = rows_.data() + subsection.row * row_size;
      const char* const end = bytes + static_cast<size_t>(subsection.count) * row_size;
      for (; bytes != end; bytes += row_size) {
        const Kind kind = KindOfRow(layout, bytes);
        summary.entry_count += kind != Kind::kFree;
        if (kind == Kind::kInUse) summary.positions.push_back(PositionOfRow(layout, bytes, offset_));
      }
    }
  });
  return summary;
}

}  // namespace veldomark
