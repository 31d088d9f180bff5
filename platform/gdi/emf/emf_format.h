// The numbers of the enhanced metafile format that we read or write.
#pragma once

#include <cstdint>

namespace veldomark::emf {

constexpr uint32_t kSignature = 0x464D4520;  // " EMF"

enum class RecordType : uint32_t {
  kHeader = 1,
  kPolyBezier = 2,
  kPolygon = 3,
  kPolyline = 4,
  kPolyBezierTo = 5,
  kPolylineTo = 6,
  kPolyPolyline = 7,
  kPolyPolygon = 8,
  kSetWindowExt = 9,
  kSetWindowOrg = 10,
  kSetViewportExt = 11,
  kSetViewportOrg = 12,
  kEndOfFile = 14,
  kSetPixel = 15,
  kSetMapMode = 17,
  kSetBkMode = 18,
  kSetPolyFillMode = 19,
  kSetTextAlign = 22,
  kSetTextColor = 24,
  kSetBkColor = 25,
  kMoveTo = 27,
  kIntersectClipRect = 30,
  kScaleViewportExt = 31,
  kScaleWindowExt = 32,
  kSaveDC = 33,
  kRestoreDC = 34,
  kSetWorldTransform = 35,
  kModifyWorldTransform = 36,
  kSelectObject = 37,
  kCreatePen = 38,
  kCreateBrushIndirect = 39,
  kDeleteObject = 40,
  kAngleArc = 41,
  kEllipse = 42,
  kRectangle = 43,
  kRoundRect = 44,
  kArc = 45,
  kChord = 46,
  kPie = 47,
  kLineTo = 54,
  kArcTo = 55,
  kPolyDraw = 56,
  kSetArcDirection = 57,
  kSetMiterLimit = 58,
  kBeginPath = 59,
  kEndPath = 60,
  kCloseFigure = 61,
  kFillPath = 62,
  kStrokeAndFillPath = 63,
  kStrokePath = 64,
  kSelectClipPath = 67,
  kAbortPath = 68,
  kComment = 70,
  kFillRgn = 71,
  kExtSelectClipRgn = 75,
  kBitBlt = 76,
  kStretchBlt = 77,
  kMaskBlt = 78,
  kPlgBlt = 79,
  kStretchDIBits = 81,
  kExtCreateFontIndirect = 82,
  kExtTextOutA = 83,
  kExtTextOutW = 84,
  kPolyBezier16 = 85,
  kPolygon16 = 86,
  kPolyline16 = 87,
  kPolyBezierTo16 = 88,
  kPolylineTo16 = 89,
  kPolyPolyline16 = 90,
  kPolyPolygon16 = 91,
  kPolyDraw16 = 92,
  kCreateMonoBrush = 93,
  kCreateDIBPatternBrush = 94,
  kExtCreatePen = 95,
  kPolyTextOutA = 96,
  kPolyTextOutW = 97,
  kSmallTextOut = 108,
  kAlphaBlend = 114,
  kTransparentBlt = 116,
  kGradientFill = 118,
};

enum class MapMode { kText = 1, kLoMetric, kHiMetric, kLoEnglish, kHiEnglish, kTwips, kIsotropic, kAnisotropic };
enum class FillMode { kAlternate = 1, kWinding };
enum class RegionMode { kAnd = 1, kOr, kXor, kDifference, kCopy };
enum class BrushStyle { kSolid, kNull, kHatched };

/// An object index with this bit names a stock object.
constexpr uint32_t kStockObjectBit = 0x80000000;
enum class StockObject : uint32_t {
  kWhiteBrush,
  kLightGrayBrush,
  kGrayBrush,
  kDarkGrayBrush,
  kBlackBrush,
  kNullBrush,
  kWhitePen,
  kBlackPen,
  kNullPen,
  kOemFixedFont = 10,
  kAnsiFixedFont,
  kAnsiVariableFont,
  kSystemFont,
  kDeviceDefaultFont,
  kSystemFixedFont = 16,
  kDefaultGuiFont,
};
constexpr int64_t StockIndex(StockObject object) { return kStockObjectBit | static_cast<uint32_t>(object); }

/// The low byte of a pen style; caps, joins and the kind of pen lie in the bits above.
enum class PenStyle { kSolid, kDash, kDot, kDashDot, kDashDotDot, kNull, kInsideFrame, kUserStyle, kAlternate };
constexpr int kPenCapShift = 8;    ///< 0 round, 1 square, 2 flat.
constexpr int kPenJoinShift = 12;  ///< 0 round, 1 bevel, 2 miter.
constexpr uint32_t kGeometricPen = 0x10000;

/// Options of the text records.
constexpr uint32_t kTextOpaque = 0x2;
constexpr uint32_t kTextClipped = 0x4;
constexpr uint32_t kTextGlyphIndexes = 0x10;
constexpr uint32_t kTextWithoutRect = 0x100;
constexpr uint32_t kTextSmallCharacters = 0x200;
constexpr uint32_t kTextVerticalAdvances = 0x2000;

/// Text alignment. Centre includes the bit of right, and baseline the bit of bottom.
constexpr uint32_t kAlignUpdatesPosition = 1;
constexpr uint32_t kAlignRight = 2;
constexpr uint32_t kAlignCenter = 6;
constexpr uint32_t kAlignBottom = 8;
constexpr uint32_t kAlignBaseline = 24;

/// Raster operations.
constexpr uint32_t kSourceCopy = 0x00CC0020;
constexpr uint32_t kPatternInvert = 0x005A0049;

}  // namespace veldomark::emf
