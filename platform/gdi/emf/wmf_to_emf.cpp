/*
 * Converts a 16-bit metafile by walking its records once and writing an enhanced counterpart for
 * those it knows. WmfToEmf checks the header, settles the picture's window and pixel size, and
 * then feeds each record to a Converter, which appends to one Builder. The size has to be known
 * before the first record is written, so without a placeable header a separate pass looks for the
 * first window extent. Converter also carries state between records: the window origin, for
 * relative moves, and the object indexes, which must follow the numbering that the old file
 * assumes.
 */
#include "platform/gdi/emf/wmf_to_emf.h"

#include <set>
#include <vector>

#include "platform/gdi/bmp_file.h"
#include "platform/gdi/emf/emf_builder.h"
#include "platform/gdi/emf/record_reader.h"
#include "platform/gdi/emf/wmf_format.h"
#include "platform/system/byte_order.h"
#include "platform/system/numbers.h"
#include "platform/system/unicode.h"

namespace veldomark::emf {
namespace {

constexpr int kScreenDpi = 96;
// Four bytes of size, counted in 16-bit words, and two of function number.
constexpr size_t kRecordPrefixSize = 6;

using wmf::Function;
using wmf::kHeaderSize;
using wmf::kPlaceableHeaderSize;
using wmf::kPlaceableKey;

/// A record whose parameters are those of its enhanced twin, as 16-bit numbers in reverse order.
struct Twin {
  Function function;
  RecordType type;
  int parameter_count;
};

// The count is that of 16-bit parameters in the old record. Functions whose layouts differ in more
// than width and order are handled in Converter::Convert.
constexpr Twin kTwins[] = {
    {Function::kSaveDC, RecordType::kSaveDC, 0},
    {Function::kRestoreDC, RecordType::kRestoreDC, 1},
    {Function::kSetBkMode, RecordType::kSetBkMode, 1},
    {Function::kSetPolyFillMode, RecordType::kSetPolyFillMode, 1},
    {Function::kSetTextAlign, RecordType::kSetTextAlign, 1},
    {Function::kSetWindowExt, RecordType::kSetWindowExt, 2},
    {Function::kLineTo, RecordType::kLineTo, 2},
    {Function::kMoveTo, RecordType::kMoveTo, 2},
    {Function::kScaleWindowExt, RecordType::kScaleWindowExt, 4},
    {Function::kIntersectClipRect, RecordType::kIntersectClipRect, 4},
    {Function::kEllipse, RecordType::kEllipse, 4},
    {Function::kRectangle, RecordType::kRectangle, 4},
    {Function::kRoundRect, RecordType::kRoundRect, 6},
    {Function::kArc, RecordType::kArc, 8},
    {Function::kPie, RecordType::kPie, 8},
    {Function::kChord, RecordType::kChord, 8},
};

struct WmfRecord {
  Function function;
  RecordReader fields;
};

struct Pair {
  int x = 0;
  int y = 0;
};

// The old format stores y before x. The separate statement for y fixes the order of the two reads.
Pair ReadYX(RecordReader& fields) {
  const int y = fields.Short();
  return {fields.Short(), y};
}

std::optional<WmfRecord> TakeWmfRecord(std::string_view& records) {
  // The size is in 16-bit words, so the smallest valid value, 3, means the 6 bytes of the prefix.
  // Doubling in 64 bits keeps a huge size from wrapping round to a small one.
  const uint64_t size = 2 * ReadLittleEndian<uint64_t>(records, 0, 4);
  const auto function = static_cast<Function>(ReadLittleEndian<uint16_t>(records, 4));
  if (size < kRecordPrefixSize || size > records.size() || function == Function::kEndOfFile) return std::nullopt;
  const RecordReader fields(records.substr(0, size), kRecordPrefixSize);
  records.remove_prefix(size);
  return WmfRecord{function, fields};
}

/// The window that a picture starts with, and its size on the screen.
struct Frame {
  Pair origin;
  Pair extent;
  Pair pixels;
};

// Reads the box that follows the first 6 bytes, then the units per inch. A box 2880 units wide at
// 1440 units per inch becomes 2880 * 96 / 1440 = 192 pixels. A resolution of 0 takes units as
// pixels.
Frame PlaceableFrame(std::string_view header) {
  RecordReader fields(header, 6);
  const Pair first{fields.Short(), fields.Short()}, last{fields.Short(), fields.Short()};
  const int units_per_inch = fields.Word();
  // The extent keeps its sign, so a mirrored picture stays mirrored; the pixel size uses the
  // absolute value. An extent of 0 stays 0 pixels, which WmfToEmf refuses.
  const Pair extent{last.x - first.x, last.y - first.y};
  const auto pixels = [&](int units) {
    return units_per_inch && units ? std::max(RoundNearest(1.0 * std::abs(units) * kScreenDpi / units_per_inch), 1)
                                   : std::abs(units);
  };
  return {first, extent, {pixels(extent.x), pixels(extent.y)}};
}

// Works on its own copy of the view, so the caller still converts from the first record.
Frame FrameOfFirstWindow(std::string_view records) {
  while (auto record = TakeWmfRecord(records)) {
    // A short record is passed over here because this scan runs outside the try block of WmfToEmf,
    // where BadRecord would end the conversion.
    if (record->function != Function::kSetWindowExt || record->fields.Remaining() < 4) continue;
    const Pair extent = ReadYX(record->fields);
    return {{}, extent, {std::abs(extent.x), std::abs(extent.y)}};
  }
  return {};
}

class Converter {
 public:
  explicit Converter(const Frame& frame) : out_(frame.pixels.x, frame.pixels.y, kScreenDpi) {
    out_.Add(RecordType::kSetMapMode, {static_cast<int>(MapMode::kAnisotropic)});
    out_.Add(RecordType::kSetViewportExt, {frame.pixels.x, frame.pixels.y});
    out_.Add(RecordType::kSetWindowExt, {frame.extent.x, frame.extent.y});
    // Goes through the method so that window_origin_ is set as well; a later kOffsetWindowOrg adds
    // to it.
    SetWindowOrigin(frame.origin);
    out_.Add(RecordType::kSelectObject, {StockIndex(StockObject::kBlackPen)});
    out_.Add(RecordType::kSelectObject, {StockIndex(StockObject::kWhiteBrush)});
  }

  void Convert(Function function, RecordReader& fields);
  std::string Finish() const { return out_.Finish(); }

 private:
  void ConvertTwin(const Twin& twin, RecordReader& fields);
  void SetWindowOrigin(Pair origin);
  int NewObjectIndex();
  void CreateFont(RecordReader& fields);
  void CreatePatternBrush(RecordReader& fields);
  void AddPolygons(RecordReader& fields);
  void AddTextOut(RecordReader& fields);
  void AddExtTextOut(RecordReader& fields);
  void AddText(Pair at, std::string_view text, uint32_t options, const IntRect& box, std::string_view advances);
  void AddPatternFill(uint32_t operation, RecordReader& fields);
  void AddBitmap(Function function, RecordReader& fields);

  Builder out_;
  Pair window_origin_;
  // The highest index handed out so far; the indexes in free_indexes_ are at most this.
  int object_count_ = 0;
  std::set<int> free_indexes_;
};

void Converter::Convert(Function function, RecordReader& fields) {
  if (const auto* twin = std::ranges::find(kTwins, function, &Twin::function); twin != std::end(kTwins)) {
    return ConvertTwin(*twin, fields);
  }
  switch (function) {
    case Function::kSetBkColor:
      return out_.Add(RecordType::kSetBkColor, {fields.Unsigned()});
    case Function::kSetTextColor:
      return out_.Add(RecordType::kSetTextColor, {fields.Unsigned()});
    case Function::kSetWindowOrg:
      return SetWindowOrigin(ReadYX(fields));
    case Function::kOffsetWindowOrg: {
      const Pair offset = ReadYX(fields);
      return SetWindowOrigin(
          {ClampToInt(1.0 * window_origin_.x + offset.x), ClampToInt(1.0 * window_origin_.y + offset.y)});
    }
    case Function::kSelectClipRegion:
      // Regions are not converted, so whichever one is selected, the record carries a region of
      // size 0 with the copy mode, which removes the clip.
      return out_.Add(RecordType::kExtSelectClipRgn, {0, static_cast<int>(RegionMode::kCopy)});
    case Function::kSelectObject:
      // The old format counts objects from 0, the enhanced one from 1.
      return out_.Add(RecordType::kSelectObject, {fields.Word() + 1});
    case Function::kDeleteObject: {
      const int index = fields.Word() + 1;
      // An index that was never handed out must not become free, or a later object would take a
      // number that the file does not expect. Being a set, free_indexes_ holds an index once even
      // if it is deleted twice.
      if (index <= object_count_) free_indexes_.insert(index);
      return out_.Add(RecordType::kDeleteObject, {index});
    }
    case Function::kCreatePenIndirect:
      // Braced values are evaluated from left to right, so the index is taken before a short
      // record can throw. The dropped object then still uses up its number, and later ones keep
      // theirs.
      return out_.Add(RecordType::kCreatePen,
                      {NewObjectIndex(), fields.Word(), fields.Short(), fields.Short(), fields.Unsigned()});
    case Function::kCreateBrushIndirect:
      return out_.Add(RecordType::kCreateBrushIndirect,
                      {NewObjectIndex(), fields.Word(), fields.Unsigned(), fields.Word()});
    case Function::kCreateFontIndirect:
      return CreateFont(fields);
    case Function::kCreateDIBPatternBrush:
      return CreatePatternBrush(fields);
    case Function::kCreatePalette:
    case Function::kCreatePatternBrush:
    case Function::kCreateRegion:
      NewObjectIndex();  // Of no use to us, but it shifts the indexes of later objects.
      return;
    case Function::kSetPixel: {
      const uint32_t color = fields.Unsigned();
      const Pair at = ReadYX(fields);
      return out_.Add(RecordType::kSetPixel, {at.x, at.y, color});
    }
    case Function::kPolygon:
    case Function::kPolyline: {
      const RecordType type = function == Function::kPolygon ? RecordType::kPolygon16 : RecordType::kPolyline16;
      const uint16_t count = fields.Word();
      // Points are 16-bit pairs in both formats and are copied unchanged; only the count is
      // widened. The four zeros stand where the bounds go.
      return out_.Add(type, {0, 0, 0, 0, count}, fields.Rest());
    }
    case Function::kPolyPolygon:
      return AddPolygons(fields);
    case Function::kTextOut:
      return AddTextOut(fields);
    case Function::kExtTextOut:
      return AddExtTextOut(fields);
    case Function::kPatBlt:
      return AddPatternFill(fields.Unsigned(), fields);
    case Function::kDIBBitBlt:
    case Function::kDIBStretchBlt:
    case Function::kStretchDIB:
      return AddBitmap(function, fields);
    default:
      return;
  }
}

// Fills the parameters from the back while reading forwards: a line to (30, 40) is stored as 40,
// 30 and leaves as the 32-bit numbers 30, 40. A short record throws before anything is written.
void Converter::ConvertTwin(const Twin& twin, RecordReader& fields) {
  std::vector<int32_t> parameters(twin.parameter_count);
  for (auto parameter = parameters.rbegin(); parameter != parameters.rend(); ++parameter) *parameter = fields.Short();
  std::string tail;
  for (const int32_t parameter : parameters) AppendLittleEndian(tail, parameter);
  out_.Add(twin.type, {}, tail);
}

void Converter::SetWindowOrigin(Pair origin) {
  window_origin_ = origin;
  out_.Add(RecordType::kSetWindowOrg, {origin.x, origin.y});
}

/// An object takes the lowest free index; those of an enhanced metafile count from 1.
int Converter::NewObjectIndex() {
  // After indexes 1, 2 and 3 are taken and 2 is deleted, the next object gets 2 and the one after
  // it 4. The set is sorted, so its first element is the lowest.
  if (!free_indexes_.empty()) return free_indexes_.extract(free_indexes_.begin()).value();
  out_.UseObjectIndex(++object_count_);
  return object_count_;
}

void Converter::CreateFont(RecordReader& fields) {
  constexpr size_t kByteFields = 8, kFaceLength = 32;
  // Taken before any field is read, so that a malformed font still occupies its index.
  const int index = NewObjectIndex();
  std::string font;
  for (int i = 0; i < 5; ++i) AppendLittleEndian<int32_t>(font, fields.Short());  // Height to weight.
  font += fields.Bytes(kByteFields);
  std::u16string face = AnsiToWide(fields.Rest());
  // The enhanced record has a fixed field of 32 UTF-16 units for the name: a shorter one is filled
  // up with zeros, a longer one cut.
  face.resize(kFaceLength);
  out_.Add(RecordType::kExtCreateFontIndirect, {index}, font + WideToUtf16LE(face));
}

void Converter::CreatePatternBrush(RecordReader& fields) {
  // The 8-byte prefix and six 4-byte parameters come before the bitmap: 8 + 24 = 32. The offset
  // has to change with the parameter list.
  constexpr int64_t kInfoOffset = 32;
  const int index = NewObjectIndex();
  fields.Skip(4);  // Style and colour usage.
  const std::string_view dib = fields.Rest();
  // Limited to the bytes present, so that the size of the pixels, computed as the rest, cannot
  // become negative.
  const auto info_size = static_cast<int64_t>(std::min(DibInfoSize(dib), dib.size()));
  out_.Add(RecordType::kCreateDIBPatternBrush,
           {index, 0, kInfoOffset, info_size, kInfoOffset + info_size, std::ssize(dib) - info_size}, dib);
}

void Converter::AddPolygons(RecordReader& fields) {
  const int polygon_count = fields.Word();
  int64_t point_count = 0;
  std::string tail;
  for (int i = 0; i < polygon_count; ++i) {
    // Counts grow from 16 to 32 bits while the points behind them stay as they are. Polygons of 3
    // and 4 points give the counts 3 and 4, a total of 7 and then the seven points.
    const uint32_t count = fields.Word();
    AppendLittleEndian(tail, count);
    point_count += count;
  }
  out_.Add(RecordType::kPolyPolygon16, {0, 0, 0, 0, polygon_count, point_count}, tail.append(fields.Rest()));
}

void Converter::AddTextOut(RecordReader& fields) {
  const size_t length = fields.Word();
  // Text is padded to an even length: 5 characters take 6 bytes, and the sixth must be consumed
  // before the position that follows can be read.
  const std::string_view text = fields.Bytes(length + length % 2).substr(0, length);
  AddText(ReadYX(fields), text, 0, {0, 0, -1, -1}, {});
}

void Converter::AddExtTextOut(RecordReader& fields) {
  const Pair at = ReadYX(fields);
  const size_t length = fields.Word();
  const uint32_t options = fields.Word() & (kTextOpaque | kTextClipped);
  // The rectangle is in the record only when one of these two options is set. Reading it without
  // them would eat the start of the text.
  const IntRect box =
      options ? IntRect{fields.Short(), fields.Short(), fields.Short(), fields.Short()} : IntRect{0, 0, -1, -1};
  const std::string_view text = fields.Bytes(length + length % 2).substr(0, length);
  std::string advances;
  // The advances are optional. When there are too few for the whole text, none are used.
  if (fields.Remaining() >= 2 * length) {
    for (size_t i = 0; i < length; ++i) AppendLittleEndian<int32_t>(advances, fields.Short());
  }
  AddText(at, text, options, box, advances);
}

void Converter::AddText(Pair at, std::string_view text, uint32_t options, const IntRect& box,
                        std::string_view advances) {
  // The prefix and 17 parameters take 8 + 68 = 76 bytes. Advances come next, then the text: with
  // five advances of 4 bytes the text starts at 76 + 20 = 96. Without advances their offset is 0.
  constexpr int64_t kTailOffset = 76, kCompatibleMode = 1;
  out_.Add(RecordType::kExtTextOutW,
           {0, 0, 0, 0, kCompatibleMode, 0, 0, at.x, at.y, std::ssize(text), kTailOffset + std::ssize(advances),
            options, box.x0, box.y0, box.x1, box.y1, advances.empty() ? 0 : kTailOffset},
           std::string(advances) + WideToUtf16LE(AnsiToWide(text)));
}

void Converter::AddPatternFill(uint32_t operation, RecordReader& fields) {
  // Zeros for the source fields of the bit-blit record, whose fixed part is 8 + 36 + 56 = 100
  // bytes. Zero bitmap offsets and sizes say that there is no source.
  constexpr size_t kAbsentSourceSize = 56;
  const Pair size = ReadYX(fields), at = ReadYX(fields);
  out_.Add(RecordType::kBitBlt, {0, 0, 0, 0, at.x, at.y, size.x, size.y, operation},
           std::string(kAbsentSourceSize, '\0'));
}

void Converter::AddBitmap(Function function, RecordReader& fields) {
  // The prefix and 18 parameters: 8 + 72 = 80 bytes.
  constexpr int64_t kInfoOffset = 80;
  constexpr size_t kDestinationSize = 8, kReservedSize = 2;
  const uint32_t operation = fields.Unsigned();
  if (function == Function::kStretchDIB) fields.Skip(2);  // Colour usage.
  // kDIBBitBlt does not scale and stores no source size; the destination size read further down
  // stands in for it.
  const std::optional<Pair> given_size =
      function == Function::kDIBBitBlt ? std::nullopt : std::optional(ReadYX(fields));
  Pair source = ReadYX(fields);
  // Exactly 10 bytes left can only hold the reserved word and the destination, whose size and
  // position AddPatternFill then reads itself.
  if (fields.Remaining() == kReservedSize + kDestinationSize) {  // The form without a bitmap.
    fields.Skip(kReservedSize);
    return AddPatternFill(operation, fields);
  }
  const Pair size = ReadYX(fields), at = ReadYX(fields), source_size = given_size.value_or(size);
  const std::string_view dib = fields.Rest();
  const auto info_size = static_cast<int64_t>(std::min(DibInfoSize(dib), dib.size()));
  // The blits count source rows from the top; the record written here counts them as the bitmap stores them.
  const int height = ReadLittleEndian<int32_t>(dib, 8);
  // In a bitmap 100 rows high, 20 rows from row 10 of the top start at 100 - 10 - 20 = 70 from the
  // bottom. A negative height means that rows are stored from the top, so nothing is turned round.
  if (function != Function::kStretchDIB && height > 0) source.y = ClampToInt(1.0 * height - source.y - source_size.y);
  out_.Add(RecordType::kStretchDIBits,
           {0, 0, 0, 0, at.x, at.y, source.x, source.y, source_size.x, source_size.y, kInfoOffset, info_size,
            kInfoOffset + info_size, std::ssize(dib) - info_size, 0, operation, size.x, size.y},
           dib);
}

}  // namespace

std::optional<std::string> WmfToEmf(std::string_view file) {
  const size_t start = ReadLittleEndian<uint32_t>(file, 0) == kPlaceableKey ? kPlaceableHeaderSize : 0;
  // The header gives its own size in 16-bit words, 9 for 18 bytes. The length check also ensures
  // that PlaceableFrame has its fields to read.
  if (file.size() < start + kHeaderSize || 2 * ReadLittleEndian<size_t>(file, start + 2, 2) != kHeaderSize)
    return std::nullopt;
  std::string_view records = file.substr(start + kHeaderSize);
  const Frame frame = start > 0 ? PlaceableFrame(file) : FrameOfFirstWindow(records);
  if (frame.pixels.x == 0 || frame.pixels.y == 0) return std::nullopt;

  Converter converter(frame);
  while (auto record = TakeWmfRecord(records)) {
    try {
      converter.Convert(record->function, record->fields);
    } catch (const BadRecord&) {
      // TakeWmfRecord has already removed the record from the view, so the loop goes on with the
      // next one. Fields are read before the output record is added, so no half-written one is
      // left behind.
      continue;
    }
  }
  return converter.Finish();
}

}  // namespace veldomark::emf
