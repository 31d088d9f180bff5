/*
 * Turns drawing calls into EMF+ records, each wrapped in a comment record of an ordinary enhanced
 * metafile. A path, pen or image is first written as an object into the slot of its type, and the
 * drawing record then names that slot. The constructor writes the header and the modes under which
 * later records are read, and File ends the stream before the builder finishes. Where RecordBitmap
 * returns false, the base class shows the result as a patch.
 */
#include "platform/gdi/recording/emf_plus_device_context.h"

#include "platform/gdi/bmp_file.h"
#include "platform/gdi/device_path.h"
#include "platform/system/byte_order.h"
#include "platform/system/numbers.h"

namespace veldomark {

enum class EmfPlusDeviceContext::Record : uint16_t {
  kHeader = 0x4001,
  kEndOfFile = 0x4002,
  kObject = 0x4008,
  kFillPath = 0x4014,
  kDrawPath = 0x4015,
  kDrawImagePoints = 0x401B,
  kSetAntiAliasMode = 0x401E,
  kSetPixelOffsetMode = 0x4022,
  kSave = 0x4025,
  kRestore = 0x4026,
  kSetPageTransform = 0x4030,
  kSetClipPath = 0x4033,
};

// The values serve both as type numbers and as slots, so a pen in slot 2 and a path in slot 3 can
// be in use together.
enum class EmfPlusDeviceContext::ObjectType { kPen = 2, kPath, kImage = 5 };

namespace {

using emf::FloatField;

constexpr int64_t kVersion = 0xDBC01002;
constexpr int kPixelUnit = 2;

/// Of 32 bits each.
std::string Fields(std::initializer_list<int64_t> fields) {
  std::string data;
  for (const int64_t field : fields) AppendLittleEndian(data, field, 4);
  return data;
}

std::string PointFields(Point p) { return Fields({FloatField(p.x), FloatField(p.y)}); }

int64_t Argb(SolidColor solid) {
  // Half opacity gives 127.5, which rounds to 128, so half-transparent red becomes 0x80FF0000. In
  // 64 bits the shifted alpha cannot reach the sign.
  const int64_t alpha = ClampToInt(std::rint(solid.alpha * 255), 0, 255);
  return alpha << 24 | RedOf(solid.color) << 16 | GreenOf(solid.color) << 8 | BlueOf(solid.color);
}

std::string PenData(const Pen& pen, SolidColor color) {
  constexpr int kCaps[] = {0, 2, 1}, kJoins[] = {0, 2, 1};
  constexpr int kHasCapsJoinAndMiter = 0x1E, kHasStyleOffsetAndDashes = 0x1A0, kCustomDashes = 5;
  constexpr int kWorldUnit = 0, kSolidBrush = 0;
  const int cap = kCaps[static_cast<int>(pen.cap)];
  const bool dashed = !pen.dashes.empty();
  // The optional fields follow in the order of their flag bits, so flags and fields must change
  // together: 0x1E announces two caps, the join and the miter limit, and 0x1A0 the dash style,
  // offset and lengths.
  std::string data =
      Fields({kVersion, 0, kHasCapsJoinAndMiter | (dashed ? kHasStyleOffsetAndDashes : 0), kWorldUnit,
              FloatField(pen.width), cap, cap, kJoins[static_cast<int>(pen.join)], FloatField(pen.miter_limit)});
  // Dashes are written in pen widths: lengths 6 and 4 of a pen 2 wide become 3 and 2.
  if (dashed) data += Fields({kCustomDashes, FloatField(pen.dash_offset / pen.width), std::ssize(pen.dashes)});
  for (const double dash : pen.dashes) data += Fields({FloatField(dash / pen.width)});
  return data + Fields({kVersion, kSolidBrush, Argb(color)});
}

}  // namespace

EmfPlusDeviceContext::EmfPlusDeviceContext(int width, int height, int dpi)
    : RecordingDeviceContext(width, height, dpi), file_(width, height, dpi) {
  constexpr int kForDisplay = 1, kAntiAliased = 4 << 1 | 1, kHalfPixel = 4;
  Add(Record::kHeader, 0, Fields({kVersion, kForDisplay, dpi, dpi}));
  Add(Record::kSetPageTransform, kPixelUnit, Fields({FloatField(1)}));
  Add(Record::kSetAntiAliasMode, kAntiAliased);
  Add(Record::kSetPixelOffsetMode, kHalfPixel);
}

void EmfPlusDeviceContext::Add(Record record, int flags, std::string_view data) {
  constexpr int64_t kSignature = 0x2B464D45;  // "EMF+"
  constexpr int64_t kHeaderSize = 12;
  // Five bytes of data count as 8, which makes the record 20 long, and the comment 24 with its
  // signature.
  const int64_t size = (std::ssize(data) + 3) / 4 * 4;
  file_.Add(emf::RecordType::kComment,
            {4 + kHeaderSize + size, kSignature, static_cast<int64_t>(record) | int64_t{flags} << 16,
             kHeaderSize + size, size},
            data);
}

int EmfPlusDeviceContext::AddObject(ObjectType type, std::string_view data) {
  const int slot = static_cast<int>(type);
  // A path gives 0x303: the type in the upper byte, the slot in the lower.
  Add(Record::kObject, static_cast<int>(type) << 8 | slot, data);
  return slot;
}

int EmfPlusDeviceContext::AddPath(const DevicePath& path) {
  constexpr int kWindingFill = 0x2000;
  std::string data =
      Fields({kVersion, std::ssize(path.Points()), path.Rule() == FillRule::kWinding ? kWindingFill : 0});
  for (const Point p : path.Points()) data += PointFields(p);
  data += AsBytes(path.Types().data(), path.Types().size());
  return AddObject(ObjectType::kPath, data);
}

bool EmfPlusDeviceContext::RecordFill(const DevicePath& path, SolidColor color) {
  constexpr int kHasColor = 0x8000;
  // AddPath runs while the arguments are evaluated, so the object precedes the record that uses
  // it. The flag makes the data field a colour, and no brush object is needed.
  Add(Record::kFillPath, kHasColor | AddPath(path), Fields({Argb(color)}));
  return true;
}

bool EmfPlusDeviceContext::RecordStroke(const DevicePath& path, const Pen& pen, SolidColor color) {
  const int pen_slot = AddObject(ObjectType::kPen, PenData(pen, color));
  Add(Record::kDrawPath, AddPath(path), Fields({pen_slot}));
  return true;
}

bool EmfPlusDeviceContext::RecordBitmap(const PlacedBitmap& picture) {
  constexpr int kBitmapImage = 1, kCompressed = 1, kNoAttributes = -1, kCornerCount = 3;
  const Bitmap& bitmap = picture.bitmap;
  if (picture.alpha < 1 || bitmap.HasAlpha()) return false;
  // Readers agree better on a whole image file than on bare pixels.
  const int slot = AddObject(ObjectType::kImage, Fields({kVersion, kBitmapImage, 0, 0, 0, 0, kCompressed}) +
                                                     BitmapToBmp(bitmap.Converted(PixelFormat::k24Bit)));
  std::string data =
      Fields({kNoAttributes, kPixelUnit, 0, 0, FloatField(bitmap.Width()), FloatField(bitmap.Height()), kCornerCount});
  // The unit square's upper left, upper right and lower left corners, once mapped, also carry
  // rotation and skew.
  for (const Point corner : {Point{0, 0}, {1, 0}, {0, 1}}) data += PointFields(picture.to_device.Apply(corner));
  Add(Record::kDrawImagePoints, slot, data);
  return true;
}

bool EmfPlusDeviceContext::RecordClip(const DevicePath& path) {
  constexpr int kIntersect = 1 << 8;
  Add(Record::kSetClipPath, kIntersect | AddPath(path));
  return true;
}

// The number pairs a save with its restore: two nested saves write 0 and 1, and their restores 1
// and 0.
void EmfPlusDeviceContext::RecordSave() { Add(Record::kSave, 0, Fields({saves_++})); }

void EmfPlusDeviceContext::RecordRestore() { Add(Record::kRestore, 0, Fields({--saves_})); }

std::string EmfPlusDeviceContext::File() {
  Add(Record::kEndOfFile, 0);
  return file_.Finish();
}

}  // namespace veldomark
