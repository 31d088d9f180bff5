/*
 * Decodes the pens, brushes, fonts and bitmaps of metafile records into plain values that the
 * playback can select and paint with. The readers consume fields strictly in record order, so a
 * read cannot be moved or dropped without shifting those after it. Pen widths and user dashes are
 * scaled by the mapping at reading time, while font sizes stay in logical units. Bitmaps for pens,
 * brushes and drawing records alike come through ReadDibFields, which rejects implausible sizes
 * before decoding.
 */
#include "engine/content/metafile/gdi_objects.h"

#include "platform/gdi/bmp_file.h"
#include "platform/system/byte_order.h"
#include "platform/system/numbers.h"
#include "platform/system/unicode.h"

namespace veldomark::metafile {
namespace {

using emf::PenStyle;

// The style is in the low byte; extended pens keep their cap, join and type in the higher bits.
PenStyle StyleOf(uint32_t pen_style) { return static_cast<PenStyle>(pen_style & 0xFF); }

std::string DashOf(PenStyle style) {
  constexpr std::string_view kDashes[] = {"", "3 3", "1", "3 1 1 1", "3 1 1 1 1 1", "", "", "", "1 1"};
  const auto index = static_cast<size_t>(style);
  // An empty dash means a solid line, which is also the result for a style beyond the table.
  return std::string(index < std::size(kDashes) ? kDashes[index] : "");
}

std::string ReadUserDash(emf::RecordReader& fields, const Mapping& mapping) {
  std::string dash;
  for (uint32_t count = fields.Unsigned(); count > 0; --count) {
    // Each length is kept at 1 or more, so a dash never vanishes: lengths 3 and 0 at a scale of 2
    // give "6 1 ".
    dash += std::to_string(std::max(RoundNearest(fields.Unsigned() * mapping.VerticalScale()), 1)) + " ";
  }
  return dash;
}

/// Caps and joins happen to be renumbered alike: round, then square or bevel, then flat or miter.
int PdfCapOrJoin(uint32_t code) {
  constexpr int kNumbers[] = {1, 2, 0};
  // Only the low four bits count, and an unknown code becomes round.
  return (code & 0xF) < std::size(kNumbers) ? kNumbers[code & 0xF] : 1;
}

Font StockFont(std::string face, int height = 8) {
  return {.face = std::move(face), .is_stock = true, .height = height};
}

std::string FaceOf(std::u16string name, uint8_t pitch_and_family) {
  constexpr uint8_t kFamilyMask = 0xF0, kRoman = 0x10, kSwiss = 0x20, kModern = 0x30, kScript = 0x40;
  const std::string low_bytes = WideLowBytes(name);
  if (low_bytes.starts_with("\x91\x76\xE9\x93") || low_bytes.ends_with("GB2312")) return "SimSun";
  if (name == u"Modern") return "Arial";
  if (name == u"System") return "Courier";
  if (!name.empty()) return WideToUtf8(name);
  // The modern family, 0x30, has the bits of both roman, 0x10, and swiss, 0x20, so it must be
  // compared as a whole before the single bits are tested below.
  if ((pitch_and_family & kFamilyMask) == kModern) return "Courier New";
  return !(pitch_and_family & kSwiss) && (pitch_and_family & (kRoman | kScript)) ? "Times New Roman" : "Arial";
}

}  // namespace

Font Font::Fallback() { return StockFont("MS Sans Serif", 10); }

TColor ColorRefToColor(uint32_t color_ref) {
  constexpr TColor kPalette[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
                                 0xC0C0C0, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF,
                                 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  constexpr size_t kUpperHalf = 246, kUpperHalfOffset = 236;  // The last ten colours also end a palette of 256.
  size_t index = color_ref & 0xFF;
  if (index >= kUpperHalf) index -= kUpperHalfOffset;
  // A high byte of 1 marks a palette index. Index 255 becomes 19, which is white, and 246 becomes
  // 10. An index between 20 and 245 is not in the table, and the low 24 bits are then taken as a
  // colour.
  return color_ref >> 24 == 1 && index < std::size(kPalette) ? kPalette[index] : color_ref & kWhiteColor;
}

std::optional<GdiObject> StockObject(emf::StockObject which) {
  using enum emf::StockObject;
  switch (which) {
    case kWhiteBrush:
      return Brush();
    case kLightGrayBrush:
      return Brush{.color = MakeGray(192)};
    case kGrayBrush:
      return Brush{.color = MakeGray(128)};
    case kDarkGrayBrush:
      return Brush{.color = MakeGray(64)};
    case kBlackBrush:
      return Brush{.color = kBlackColor};
    case kNullBrush:
      return Brush{.paints = false};
    case kWhitePen:
      return Pen{.color = kWhiteColor};
    case kBlackPen:
      return Pen();
    case kNullPen:
      return Pen{.paints = false};
    case kOemFixedFont:
      return StockFont("MS Sans Serif");
    case kAnsiFixedFont:
      return StockFont("Helvetica");
    case kAnsiVariableFont:
    case kDeviceDefaultFont:
    case kDefaultGuiFont:
      return StockFont("Times-Roman");
    case kSystemFont:
    case kSystemFixedFont:
      return StockFont("Courier");
  }
  // Reached when the number read from the file is none of the known stock objects.
  return std::nullopt;
}

Pen ReadPen(emf::RecordReader& fields, const Mapping& mapping) {
  const PenStyle style = StyleOf(fields.Unsigned());
  // The width is stored as a point, of which only x counts.
  const double width = std::abs(fields.LongPoint().x) * mapping.VerticalScale();
  // With 0 the caps are butt and the joins mitered, so the short dashes of this style are not
  // lengthened into their gaps as round caps would do.
  const int cap_and_join = style == PenStyle::kAlternate ? 0 : 1;
  return {
      style != PenStyle::kNull, ColorRefToColor(fields.Unsigned()), width, DashOf(style), cap_and_join, cap_and_join};
}

Pen ReadExtendedPen(emf::RecordReader& fields, const Mapping& mapping) {
  constexpr double kCosmeticWidth = 0.1;
  // The bitmap's location comes first in the record, before the style.
  std::optional<Dib> dib = ReadDibFields(fields);
  const uint32_t style = fields.Unsigned();
  const double width = fields.Unsigned() * mapping.VerticalScale();
  const auto brush_style = fields.As<emf::BrushStyle>();
  Pen pen{.paints = StyleOf(style) != PenStyle::kNull,
          .color = ColorRefToColor(fields.Unsigned()),
          .width = style & emf::kGeometricPen ? width : kCosmeticWidth,
          .cap = PdfCapOrJoin(style >> emf::kPenCapShift),
          .join = PdfCapOrJoin(style >> emf::kPenJoinShift)};
  // Read even if the pen is not hatched, because the user dash begins right after it.
  const int hatch = fields.Signed();
  pen.dash = StyleOf(style) == PenStyle::kUserStyle ? ReadUserDash(fields, mapping) : DashOf(StyleOf(style));
  // A bitmap takes precedence over a hatch.
  if (dib) {
    pen.pattern = std::make_shared<TPDFPattern>(std::move(dib->bitmap));
  } else if (brush_style == emf::BrushStyle::kHatched) {
    pen.pattern = std::make_shared<TPDFPattern>(HatchBitmap(hatch, pen.color));
  }
  return pen;
}

Brush ReadBrush(emf::RecordReader& fields) {
  const auto style = fields.As<emf::BrushStyle>();
  if (style == emf::BrushStyle::kNull) return {.paints = false};
  Brush brush{.color = ColorRefToColor(fields.Unsigned())};
  if (style == emf::BrushStyle::kHatched) brush.pattern = std::make_shared<TPDFPattern>(fields.Signed(), brush.color);
  return brush;
}

Brush ReadBitmapBrush(emf::RecordReader& fields) {
  fields.Skip(4);  // Colour usage.
  std::optional<Dib> dib = ReadDibFields(fields);
  // A brush whose bitmap is absent or cannot be decoded paints nothing, instead of falling back to
  // a colour.
  if (!dib) return {.paints = false};
  return {.pattern = std::make_shared<TPDFPattern>(std::move(dib->bitmap))};
}

Font ReadFont(emf::RecordReader& fields) {
  constexpr int kLightestBold = 600;
  constexpr size_t kFaceBytes = 64;
  Font font{.height = fields.Signed(), .width = fields.Signed(), .escapement = fields.Signed()};
  fields.Skip(4);  // Orientation.
  // The field is a weight: 400 and 500 stay regular, 600 and 700 are bold.
  font.bold = fields.Signed() >= kLightestBold;
  font.italic = fields.Byte();
  font.underline = fields.Byte();
  font.strikeout = fields.Byte();
  fields.Skip(4);  // Character set, precisions and quality.
  const uint8_t pitch_and_family = fields.Byte();
  // The name fills a fixed 64 bytes, 32 UTF-16 units. Going through `c_str()` cuts it at the first
  // null, so padding does not become part of the face.
  font.face = FaceOf(Utf16LEToWide(fields.Bytes(kFaceBytes)).c_str(), pitch_and_family);
  return font;
}

std::optional<Dib> ReadDibFields(emf::RecordReader& fields) {
  const uint32_t info_offset = fields.Unsigned(), info_size = fields.Unsigned();
  const uint32_t pixels_offset = fields.Unsigned(), pixels_size = fields.Unsigned();
  // All four fields are consumed by now, so the caller's reader stands at the next field even when
  // there is no bitmap.
  if (info_offset == 0 || info_size == 0 || pixels_offset == 0) return std::nullopt;
  const std::string_view info = fields.At(info_offset).Bytes(info_size);
  const std::string_view pixels = fields.At(pixels_offset).Bytes(pixels_size);
  // As doubles, since the product of two 32-bit sizes could overflow an integer.
  const double width = ReadLittleEndian<int32_t>(info, 4), height = ReadLittleEndian<int32_t>(info, 8);
  constexpr double kMostPixelsPerByte = 1024;  // Beyond what even run-length coding gives in a real picture.
  // Checked before ReadDib, so that a tiny record cannot demand a huge bitmap: 100 bytes of pixels
  // allow up to 102400 pixels, such as 320 by 320.
  if (std::abs(width * height) > kMostPixelsPerByte * pixels_size) throw emf::BadRecord();
  auto image = ReadDib(info, pixels);
  if (!image) return std::nullopt;
  image->bitmap.SetHasAlpha(false);
  // A positive height in the header means that rows are stored from the bottom up, a negative one
  // from the top down.
  return Dib{std::move(image->bitmap), height > 0};
}

}  // namespace veldomark::metafile
