/*
 * Writes drawing operations as enhanced metafile records into file_. The constructor sets up a
 * coordinate system finer than a pixel, and the Record methods then translate paths, bitmaps and
 * clips into it. Fills, strokes and text each create a temporary object at one shared index and
 * let UseObject select it, draw and delete it. RecordFill, RecordStroke and RecordBitmap return
 * false before writing anything when the records they use cannot express the request.
 */
#include "platform/gdi/recording/emf_device_context.h"

#include "platform/gdi/device_path.h"
#include "platform/system/byte_order.h"
#include "platform/system/numbers.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

using emf::RecordType;

/// Coordinates are whole numbers, so they count in fractions of a pixel.
constexpr int kUnitsPerPixel = 16;
// The one index used for brushes, pens and fonts. It can be reused because UseObject deletes the
// object before the next is created.
constexpr int kObject = 1;

int Units(double pixels) { return ClampToInt(std::rint(pixels * kUnitsPerPixel)); }

template <typename Enum>
int64_t Number(Enum value) {
  return static_cast<int64_t>(value);
}

/// Writes a path as records, with each run of lines or of curves in one.
class PathRecords {
 public:
  PathRecords(emf::Builder& file, const IntRect& bounds) : file_(file), bounds_(bounds) {}

  void MoveTo(Point p) {
    EndRun();
    file_.Add(RecordType::kMoveTo, {Units(p.x), Units(p.y)});
  }
  void LineTo(Point p) { Continue(RecordType::kPolylineTo, {p}); }
  void CurveTo(Point a, Point b, Point end) { Continue(RecordType::kPolyBezierTo, {a, b, end}); }
  void Close() {
    EndRun();
    file_.Add(RecordType::kCloseFigure, {});
  }

  // Writes the collected points as one record and does nothing without any. MoveTo and Close call
  // it first so that records keep the order of the path; after the last segment the caller has to.
  void EndRun() {
    constexpr int kPointSize = 8;
    if (points_.empty()) return;
    file_.Add(run_, {bounds_.x0, bounds_.y0, bounds_.x1, bounds_.y1, std::ssize(points_) / kPointSize}, points_);
    points_.clear();
  }

 private:
  void Continue(RecordType run, std::initializer_list<Point> points) {
    // Three lines followed by one curve become a kPolylineTo with 3 points and a kPolyBezierTo
    // with 3 points.
    if (run != run_) EndRun();
    run_ = run;
    for (const Point p : points) {
      AppendLittleEndian(points_, Units(p.x));
      AppendLittleEndian(points_, Units(p.y));
    }
  }

  emf::Builder& file_;
  IntRect bounds_;
  RecordType run_ = RecordType::kPolylineTo;
  std::string points_;
};

int64_t StyleOf(const Pen& pen) {
  // Both tables are indexed by the value of the pen's enum, so their order has to follow its
  // declaration.
  constexpr int kCaps[] = {2, 0, 1}, kJoins[] = {2, 0, 1};
  return emf::kGeometricPen | Number(pen.dashes.empty() ? emf::PenStyle::kSolid : emf::PenStyle::kUserStyle) |
         kCaps[Number(pen.cap)] << emf::kPenCapShift | kJoins[Number(pen.join)] << emf::kPenJoinShift;
}

}  // namespace

EmfDeviceContext::EmfDeviceContext(int width, int height, int dpi)
    : RecordingDeviceContext(width, height, dpi), file_(width, height, dpi) {
  constexpr int kTransparentBackground = 1;
  file_.UseObjectIndex(kObject);
  file_.Add(RecordType::kSetMapMode, {Number(emf::MapMode::kAnisotropic)});
  // The window is 16 times the viewport: a width of 800 pixels gives 12800 units. The mapping mode
  // comes first because extents take effect only in a mode that allows them.
  file_.Add(RecordType::kSetWindowExt, {Units(width), Units(height)});
  file_.Add(RecordType::kSetViewportExt, {width, height});
  file_.Add(RecordType::kSetBkMode, {kTransparentBackground});
  file_.Add(RecordType::kSetTextAlign, {emf::kAlignBaseline});
}

void EmfDeviceContext::RecordPath(const DevicePath& path) {
  file_.Add(RecordType::kSetPolyFillMode,
            {Number(path.Rule() == FillRule::kWinding ? emf::FillMode::kWinding : emf::FillMode::kAlternate)});
  file_.Add(RecordType::kBeginPath, {});
  PathRecords records(file_, EnclosingPixels(path.Bounds()));
  path.Replay(records);
  // Replay ends without a signal, so the last run would be lost without this call.
  records.EndRun();
  file_.Add(RecordType::kEndPath, {});
}

// The caller must have added the record that creates the object. A stock object is selected before
// the deletion, since an object should not be deleted while it is in use.
void EmfDeviceContext::UseObject(emf::StockObject afterwards, const std::function<void()>& draw) {
  file_.Add(RecordType::kSelectObject, {kObject});
  draw();
  file_.Add(RecordType::kSelectObject, {emf::StockIndex(afterwards)});
  file_.Add(RecordType::kDeleteObject, {kObject});
}

bool EmfDeviceContext::RecordFill(const DevicePath& path, SolidColor color) {
  if (color.alpha < 1) return false;
  file_.Add(RecordType::kCreateBrushIndirect, {kObject, Number(emf::BrushStyle::kSolid), color.color, 0});
  UseObject(emf::StockObject::kNullBrush, [&] {
    const IntRect box = EnclosingPixels(path.Bounds());
    RecordPath(path);
    file_.Add(RecordType::kFillPath, {box.x0, box.y0, box.x1, box.y1});
  });
  return true;
}

bool EmfDeviceContext::RecordStroke(const DevicePath& path, const Pen& pen, SolidColor color) {
  constexpr size_t kMostDashes = 16;
  if (color.alpha < 1 || pen.dashes.size() > kMostDashes) return false;
  std::string dashes;
  // A dash that rounds to 0 units is lengthened to 1.
  for (const double dash : pen.dashes) AppendLittleEndian(dashes, std::max(Units(dash), 1));
  if (dashes.empty()) AppendLittleEndian(dashes, 0);  // Readers expect room for one entry, as the system leaves it.
  file_.Add(RecordType::kExtCreatePen,
            {kObject, 0, 0, 0, 0, StyleOf(pen), Units(pen.width), Number(emf::BrushStyle::kSolid), color.color, 0,
             std::ssize(pen.dashes)},
            dashes);
  UseObject(emf::StockObject::kNullPen, [&] {
    // The ink reaches beyond the path by up to the pen's reach, so the path's own bounds would be
    // too small.
    const IntRect box = EnclosingPixels(path.Bounds().Inflated(pen.Reach()));
    file_.Add(RecordType::kSetMiterLimit, {ClampToInt(pen.miter_limit, 1)});
    RecordPath(path);
    file_.Add(RecordType::kStrokePath, {box.x0, box.y0, box.x1, box.y1});
  });
  return true;
}

bool EmfDeviceContext::RecordBitmap(const PlacedBitmap& picture) {
  // The prefix and 18 parameters take 8 + 72 = 80 bytes; the bitmap's header follows, then its
  // pixels.
  constexpr int64_t kFixedSize = 80;
  const Bitmap& bitmap = picture.bitmap;
  const Matrix& m = picture.to_device;
  // The record has a position and a size but no rotation or alpha, so turned, mirrored or
  // translucent pictures are refused.
  if (!picture.IsUpright() || m.a < 0 || m.d < 0 || picture.alpha < 1 || bitmap.HasAlpha()) return false;
  const PackedBitmap packed(bitmap);
  const auto info_size = static_cast<int64_t>(packed.info_size);
  const IntRect box = EnclosingPixels(picture.Bounds());
  file_.Add(RecordType::kStretchDIBits,
            {box.x0, box.y0, box.x1, box.y1, Units(m.e), Units(m.f), 0, 0, bitmap.Width(), bitmap.Height(), kFixedSize,
             info_size, kFixedSize + info_size, std::ssize(packed.bytes) - info_size, 0, emf::kSourceCopy, Units(m.a),
             Units(m.d)},
            packed.bytes);
  return true;
}

bool EmfDeviceContext::RecordClip(const DevicePath& path) {
  // A rectangle fits in a single record. Other shapes go through a path, combined with kAnd so
  // that the clip can only shrink, as it does for a rectangle.
  if (const std::optional<Rect> rect = path.AsRectangle()) {
    file_.Add(RecordType::kIntersectClipRect, {Units(rect->x0), Units(rect->y0), Units(rect->x1), Units(rect->y1)});
  } else {
    RecordPath(path);
    file_.Add(RecordType::kSelectClipPath, {Number(emf::RegionMode::kAnd)});
  }
  return true;
}

void EmfDeviceContext::TextOut(Point at, std::u16string_view text, const TextFont& font, TColor color) {
  constexpr int kNormalWeight = 400, kBoldWeight = 700, kDefaultCharset = 1 << 24, kCompatibleMode = 1;
  constexpr size_t kLongestFaceName = 31, kRestOfFont = 292;
  constexpr int64_t kTextOffset = 76;
  RecordPatches();
  std::string face = WideToUtf16LE(font.face_name.substr(0, kLongestFaceName));
  // At most 31 characters are kept, 62 bytes, so the zeros that fill the rest also terminate the
  // name.
  face.resize(kRestOfFont);
  file_.Add(RecordType::kExtCreateFontIndirect,
            {kObject, -int64_t{Units(font.size)}, 0, 0, 0, font.bold ? kBoldWeight : kNormalWeight,
             kDefaultCharset | font.italic, 0},
            face);
  UseObject(emf::StockObject::kSystemFont, [&] {
    file_.Add(RecordType::kSetTextColor, {color});
    // The position is on the baseline, as the constructor set the alignment. The text follows the
    // 76 fixed bytes directly, and an advance offset of 0 leaves the spacing to the font.
    file_.Add(RecordType::kExtTextOutW,
              {0, 0, -1, -1, kCompatibleMode, 0, 0, Units(at.x), Units(at.y), std::ssize(text), kTextOffset, 0, 0, 0,
               -1, -1, 0},
              WideToUtf16LE(text));
  });
}

}  // namespace veldomark
