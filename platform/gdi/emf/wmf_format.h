// The numbers of the older, 16-bit metafile format that we read or write.
#pragma once

#include <cstddef>
#include <cstdint>

namespace veldomark::wmf {

/// The first four bytes of a file that starts with the "placeable" header, which gives the picture's size.
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableHeaderSize = 22;
/// The header that every such file has, after the placeable one where there is one.
constexpr size_t kHeaderSize = 18;

enum class Function : uint16_t {
  kEndOfFile = 0,
  kSaveDC = 0x1E,
  kCreatePalette = 0xF7,
  kSetBkMode = 0x102,
  kSetMapMode = 0x103,
  kSetPolyFillMode = 0x106,
  kRestoreDC = 0x127,
  kSelectClipRegion = 0x12C,
  kSelectObject = 0x12D,
  kSetTextAlign = 0x12E,
  kCreateDIBPatternBrush = 0x142,
  kDeleteObject = 0x1F0,
  kCreatePatternBrush = 0x1F9,
  kSetBkColor = 0x201,
  kSetTextColor = 0x209,
  kSetWindowOrg = 0x20B,
  kSetWindowExt = 0x20C,
  kOffsetWindowOrg = 0x20F,
  kLineTo = 0x213,
  kMoveTo = 0x214,
  kCreatePenIndirect = 0x2FA,
  kCreateFontIndirect = 0x2FB,
  kCreateBrushIndirect = 0x2FC,
  kPolygon = 0x324,
  kPolyline = 0x325,
  kScaleWindowExt = 0x410,
  kIntersectClipRect = 0x416,
  kEllipse = 0x418,
  kRectangle = 0x41B,
  kSetPixel = 0x41F,
  kTextOut = 0x521,
  kPolyPolygon = 0x538,
  kRoundRect = 0x61C,
  kPatBlt = 0x61D,
  kCreateRegion = 0x6FF,
  kArc = 0x817,
  kPie = 0x81A,
  kChord = 0x830,
  kDIBBitBlt = 0x940,
  kExtTextOut = 0xA32,
  kDIBStretchBlt = 0xB41,
  kStretchDIB = 0xF43,
};

}  // namespace veldomark::wmf
