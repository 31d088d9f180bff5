// Raster operations are not carried out. They only decide whether a record without a bitmap paints its rectangle, and
// which colour of a bitmap is transparent.
#include <cstring>

#include "engine/content/metafile/drawing_records.h"
#include "engine/images/image_xobject.h"
#include "platform/system/random.h"

namespace veldomark::metafile {
namespace {

using emf::RecordReader;
using emf::RecordType;

/// The ternary raster operations that leave the destination as it is where the source, or the brush, is white; is
/// black.
constexpr uint8_t kKeptUnderWhite[] = {136, 137, 138, 139, 152, 153, 154, 155, 166,
                                       168, 169, 170, 171, 184, 185, 186, 187};
constexpr uint8_t kKeptUnderBlack[] = {34, 38, 42, 46, 98, 102, 106, 110, 145, 162, 170, 174, 226, 230, 234, 238};
constexpr uint8_t kInvertWithBrush = 90;
constexpr uint8_t kPaintWithSource = 238;

// The shift binds tighter than the mask, so this takes bits 16 to 23: 0x00CC0020 gives 0xCC. The
// lists above hold these bytes.
uint8_t TernaryOf(uint32_t operation) { return operation >> 16 & 0xFF; }
bool KeepsUnderWhite(uint32_t operation) { return std::ranges::count(kKeptUnderWhite, TernaryOf(operation)) > 0; }
bool KeepsUnderBlack(uint32_t operation) { return std::ranges::count(kKeptUnderBlack, TernaryOf(operation)) > 0; }

// A negative size gives a box whose second corner lies before its first. That order is kept on
// purpose through the placement matrices, because it is what mirrors an image.
Rect BoxAt(Point corner, Point size) { return {corner.x, corner.y, corner.x + size.x, corner.y + size.y}; }

/// Maps an image's unit square, whose top is at y = 1, to a parallelogram in logical units.
Matrix OntoCorners(Point top_left, Point top_right, Point bottom_left) {
  // The unit square's (0, 0) lands on `bottom_left`, (1, 0) on `bottom_left + across` and (0, 1)
  // on `top_left`. The fourth corner of the parallelogram is implied and never read from a record.
  const Point across = top_right - top_left, up = top_left - bottom_left;
  return {across.x, across.y, up.x, up.y, bottom_left.x, bottom_left.y};
}

// Logical y grows downwards here: the box 0, 0, 10, 20 gives the matrix 10, 0, 0, -20, 0, 20,
// which sends the image's top at y = 1 to y = 0.
Matrix OntoBox(const Rect& box) { return OntoCorners({box.x0, box.y0}, {box.x1, box.y0}, {box.x0, box.y1}); }

/// The fields that most of these records begin with.
struct Blit {
  // In logical units, and possibly reversed when the record holds negative sizes.
  Rect destination;
  uint32_t operation = 0;  ///< Or what the record holds in its place.
  Rect source;             ///< In pixels from the bitmap's top left corner.
  // Empty when the record has no bitmap; the player then fills with the brush instead of drawing.
  std::optional<Dib> dib;
};

/// Reads from the source's transformation to its bitmap.
Matrix ReadSource(RecordReader& fields, Blit& blit) {
  const Matrix transform = fields.Transform();
  fields.Skip(8);  // Background colour and colour usage.
  blit.dib = ReadDibFields(fields);
  return transform;
}

// The reads follow the layout of the record, so their order must not change. With
// `has_source_size` the record has one more point after the bitmap's fields; without it the
// destination's size also measures the source.
Blit ReadBlit(RecordReader& fields, bool has_source_size) {
  fields.Box();
  const Point corner = fields.LongPoint(), size = fields.LongPoint();
  Blit blit{BoxAt(corner, size), fields.Unsigned()};
  const Point source = fields.LongPoint();
  const Matrix transform = ReadSource(fields, blit);
  blit.source = BoxAt(source, has_source_size ? fields.LongPoint() : size);
  if (has_source_size && transform.a != 0 && transform.d != 0) {
    // The corner moves with the whole transformation, the size only with its linear part. With a
    // scale of 2 and an offset of 5, a source at (10, 10) of 4 by 4 becomes one at (25, 25) of 8
    // by 8.
    blit.source = BoxAt(transform.Apply(source), transform.ApplyLinear({blit.source.Width(), blit.source.Height()}));
  }
  return blit;
}

// `area` must lie within the bitmap, which DrawSource ensures by intersecting first. Whole rows
// are read as 24-bit pixels whatever the bitmap's format, and the wanted columns are then copied
// out.
Bitmap Cropped(const Bitmap& bitmap, const IntRect& area) {
  constexpr int kPixelSize = 3;
  Bitmap part(area.Width(), area.Height(), PixelFormat::k24Bit);
  std::vector<uint8_t> row(static_cast<size_t>(bitmap.Width()) * kPixelSize);
  for (int y = 0; y < part.Height(); ++y) {
    bitmap.ReadBgrRow(area.y0 + y, row.data());
    std::memcpy(part.ScanLine(y), &row[static_cast<size_t>(area.x0) * kPixelSize],
                static_cast<size_t>(area.Width()) * kPixelSize);
  }
  return part;
}

// Null for an empty bitmap, for instance a crop that rounds to no pixels, and null when no image
// object could be made. Callers must check.
TPDFStream* NewImage(Playback& playback, const Bitmap& bitmap) {
  TPDFStructure& store = playback.Resources().Owner();
  TPDFStream* image =
      bitmap.Empty() ? nullptr : NewImageXObject(store, RasterImage::FromBitmap(bitmap), /*compress=*/true);
  return image ? store.MakeIndirect(image) : nullptr;
}

/// Draws as much of the source rectangle as the bitmap has, and returns the new image's dictionary, or null.
TPDFDictionary* DrawSource(Playback& playback, const Blit& blit, const Matrix& placement) {
  // The caller must have checked that the record has a bitmap.
  const Bitmap& bitmap = blit.dib->bitmap;
  // Normalized first, since a mirrored source has its corners reversed and would otherwise not
  // intersect properly.
  const Rect shown = blit.source.Normalized().Intersection({0, 0, 1.0 * bitmap.Width(), 1.0 * bitmap.Height()});
  // This uses the source as recorded, neither normalized nor clipped, so that mirroring and the
  // full extent survive. A source without width or height has no inverse, and nothing is drawn.
  const auto source_to_unit = OntoBox(blit.source).Inverse();
  if (shown.IsEmpty() || !source_to_unit) return nullptr;
  const IntRect area{RoundNearest(shown.x0), RoundNearest(shown.y0), RoundNearest(shown.x1), RoundNearest(shown.y1)};
  TPDFStream* image = NewImage(playback, Cropped(bitmap, area));
  if (!image) return nullptr;

  const std::string name = "ZaltoPDFI" + NewUniqueName();
  playback.Resources().EnsureDictionary("XObject")->Add(name, image);
  TPDFPainter& painter = playback.Painter();
  painter.SaveState();
  // Read from left to right: unit square to the visible pixels, pixels to the share of the whole
  // source, that share to the destination, then to output units. If the source spans 0 to 200 but
  // the bitmap is 100 wide, the image covers only the left half of the destination.
  painter.AddMatrix(OntoBox(shown) * *source_to_unit * placement * playback.ToOutput());
  painter.Add("/" + name + " Do");
  painter.LoadState();
  // The page refers to the image by name only, so callers can still add a mask to the dictionary
  // after the drawing operator is written.
  return image->Dictionary();
}

void FillWithBrush(Playback& playback, Outline outline) { playback.Fill(std::move(outline), playback.State().brush); }

/// Draws the bitmap or, when the record has none, fills with the brush.
TPDFDictionary* DrawBlit(Playback& playback, const Blit& blit) {
  if (blit.dib) return DrawSource(playback, blit, OntoBox(blit.destination));
  FillWithBrush(playback, Outline::Box(blit.destination));
  return nullptr;
}

/// Whether the record has no bitmap, and a brush and an operation that together change nothing.
bool IsIdleFill(Playback& playback, const Blit& blit) {
  const Brush& brush = playback.State().brush;
  // A brush with a pattern is never idle, as its colour alone does not tell what it paints.
  if (blit.dib || brush.pattern) return false;
  return (brush.color == kWhiteColor && KeepsUnderWhite(blit.operation)) ||
         (brush.color == kBlackColor && KeepsUnderBlack(blit.operation));
}

// Writes a PDF colour key mask, a lowest and highest level for each of red, green and blue. A
// pixel disappears when all three of its levels lie in their ranges. Null is accepted because
// DrawBlit returns it whenever no image was drawn.
void HideColors(TPDFDictionary* image, TColor from, TColor to) {
  if (!image) return;
  const int ranges[] = {RedOf(from), RedOf(to), GreenOf(from), GreenOf(to), BlueOf(from), BlueOf(to)};
  image->Add("Mask", image->Owner().NewIntArray(ranges));
}

std::optional<Dib> ReadMask(RecordReader& fields) {
  fields.Skip(12);  // Offset and colour usage.
  return ReadDibFields(fields);
}

// The mask becomes an 8-bit image of its own, used as the opacity of `image`: white shows the
// pixel and black hides it. Without an image or a mask nothing changes.
void SetSoftMask(Playback& playback, TPDFDictionary* image, const std::optional<Dib>& mask) {
  if (!image || !mask) return;
  if (TPDFStream* gray = NewImage(playback, mask->bitmap.Converted(PixelFormat::k8Bit))) image->Add("SMask", gray);
}

// Nothing is drawn for the pattern inversion, even with a bitmap, nor for a record without a
// bitmap while the brush paints nothing.
void BitBlt(Playback& playback, RecordReader& fields) {
  const Blit blit = ReadBlit(fields, false);
  const bool lacks_paint = !blit.dib && !playback.State().brush.paints;
  if (blit.operation != emf::kPatternInvert && !lacks_paint && !IsIdleFill(playback, blit)) DrawBlit(playback, blit);
}

void StretchBlt(Playback& playback, RecordReader& fields) {
  Blit blit = ReadBlit(fields, true);
  if (IsIdleFill(playback, blit)) return;
  const Rect box = blit.destination;
  // Only bitmaps get this shifted and enlarged box: 0 to 10 becomes 1 to 12 on both axes. Brush
  // fills keep the recorded box.
  if (blit.dib) blit.destination = {box.x0 + 1, box.y0 + 1, box.x1 + 2, box.y1 + 2};
  TPDFDictionary* image = DrawBlit(playback, blit);
  const bool hides_black = KeepsUnderBlack(blit.operation), hides_white = KeepsUnderWhite(blit.operation);
  // An operation in one list hides just that colour, as both ends of the range are the same.
  // Operation 170 is in both lists, so the range runs from black to white and hides the entire
  // image, which fits an operation that keeps the destination.
  if (hides_black || hides_white)
    HideColors(image, hides_black ? kBlackColor : kWhiteColor, hides_white ? kWhiteColor : kBlackColor);
}

void StretchDIBits(Playback& playback, RecordReader& fields) {
  fields.Box();
  // This record is laid out differently from the others: the source comes before the bitmap's
  // fields, and the destination's size comes last, after the operation.
  const Point corner = fields.LongPoint(), source = fields.LongPoint(), source_size = fields.LongPoint();
  Blit blit{.source = BoxAt(source, source_size), .dib = ReadDibFields(fields)};
  fields.Skip(4);  // Colour usage.
  blit.operation = fields.Unsigned();
  blit.destination = BoxAt(corner, fields.LongPoint());
  if (blit.dib && blit.dib->bottom_up) {  // Alone among these records, this one counts rows as they are stored.
    // Converts to rows counted from the top: in a bitmap 100 rows high, a source at y = 10 that is
    // 20 high starts at row 70.
    blit.source = BoxAt({source.x, blit.dib->bitmap.Height() - source.y - source_size.y}, source_size);
  }
  const uint8_t ternary = TernaryOf(blit.operation);
  const bool idle_in_white = !blit.dib && playback.State().brush.color == kWhiteColor &&
                             (ternary == kInvertWithBrush || ternary == kPaintWithSource);
  if (!idle_in_white && !IsIdleFill(playback, blit)) DrawBlit(playback, blit);
}

void MaskBlt(Playback& playback, RecordReader& fields) {
  const Blit blit = ReadBlit(fields, false);
  // The mask's fields directly follow those that ReadBlit has consumed, so it has to be read here
  // even if no image results. Only a mask of one bit per pixel is applied.
  const std::optional<Dib> mask = ReadMask(fields);
  TPDFDictionary* image = DrawBlit(playback, blit);
  if (mask && mask->bitmap.Format() == PixelFormat::k1Bit) SetSoftMask(playback, image, mask);
}

void ParallelogramBlt(Playback& playback, RecordReader& fields) {
  fields.Box();
  const Point top_left = fields.LongPoint(), top_right = fields.LongPoint(), bottom_left = fields.LongPoint();
  const Matrix placement = OntoCorners(top_left, top_right, bottom_left);
  const Point source = fields.LongPoint();
  Blit blit{.source = BoxAt(source, fields.LongPoint())};
  ReadSource(fields, blit);
  // The corners 0, 0, 1, 1 run through the same placement as an image would, so the brush fills
  // exactly the parallelogram.
  if (!blit.dib) return FillWithBrush(playback, Outline::Box({0, 0, 1, 1}).Transformed(placement));
  const std::optional<Dib> mask = ReadMask(fields);
  SetSoftMask(playback, DrawSource(playback, blit, placement), mask);
}

/// The name of a graphics state with that constant alpha, made if the resources have none.
std::string AlphaStateName(TPDFDictionary& resources, double alpha) {
  TPDFDictionary* states = resources.EnsureDictionary("ExtGState");
  for (const auto& [name, state] : states->Entries()) {
    if (DictionaryOf(state)->NumberValue("ca") == alpha) return std::string(name);
  }
  TPDFDictionary* state = resources.Owner().MakeIndirect(resources.Owner().NewDictionary());
  state->AddName("Type", "ExtGState");
  state->AddName("SMask", "None");
  state->AddNumber("ca", alpha);
  state->AddNumber("CA", alpha);
  std::string name = "ZaltoPDFGS" + NewUniqueName();
  states->Add(name, state);
  return name;
}

void AlphaBlend(Playback& playback, RecordReader& fields) {
  const Blit blit = ReadBlit(fields, true);
  TPDFPainter& painter = playback.Painter();
  painter.SaveState();
  // The blend function stands in the operation's place, with its constant alpha in bits 16 to 23:
  // 128 gives about 0.502. The surrounding save and restore keep the alpha from reaching later
  // drawing.
  painter.SetGS(AlphaStateName(playback.Resources(), (blit.operation >> 16 & 0xFF) / 255.0));
  DrawBlit(playback, blit);
  painter.LoadState();
}

void TransparentBlt(Playback& playback, RecordReader& fields) {
  const Blit blit = ReadBlit(fields, true);
  // The operation's place holds the transparent colour here. Using it for both ends of the range
  // hides exact matches only.
  HideColors(DrawBlit(playback, blit), blit.operation, blit.operation);
}

}  // namespace

bool PlayBitmapRecord(Playback& playback, RecordType type, RecordReader& fields) {
  using Player = std::pair<RecordType, void (*)(Playback&, RecordReader&)>;
  constexpr Player kPlayers[] = {
      {RecordType::kBitBlt, BitBlt},
      {RecordType::kStretchBlt, StretchBlt},
      {RecordType::kStretchDIBits, StretchDIBits},
      {RecordType::kMaskBlt, MaskBlt},
      {RecordType::kPlgBlt, ParallelogramBlt},
      {RecordType::kAlphaBlend, AlphaBlend},
      {RecordType::kTransparentBlt, TransparentBlt},
  };
  // A record of another family yields false with its fields unread, so the caller can offer it
  // elsewhere.
  const Player* player = std::ranges::find(kPlayers, type, &Player::first);
  if (player == std::end(kPlayers)) return false;
  player->second(playback, fields);
  return true;
}

}  // namespace veldomark::metafile
