#include "engine/fonts/reading/font_rasterizer.h"

#include <functional>
#include <mutex>
#include <string_view>

#include "engine/core/objects.h"
#include "engine/fonts/font_description.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

// Estimates: what FreeType allocates for an open face besides the program, and a recorded shape's entry in the map.
constexpr size_t kFaceBytes = 16 << 10;
constexpr size_t kShapeEntryBytes = 64;

class ShapeRecorder final : public OutlineSink {
 public:
  explicit ShapeRecorder(TPDFGenericShape& shape) : shape_(shape) {}

  void MoveTo(Point to) override { shape_.MoveTo(to.x, to.y); }
  void LineTo(Point to) override { shape_.AddLineToPath(to.x, to.y); }
  void QuadraticTo(Point control, Point to) override { shape_.AddQBezierToPath(control.x, control.y, to.x, to.y); }
  void CubicTo(Point a, Point b, Point to) override { shape_.AddBezierToPath(a.x, a.y, b.x, b.y, to.x, to.y); }
  void CloseContour() override { shape_.ClosePath(); }

 private:
  TPDFGenericShape& shape_;
};

std::shared_ptr<FontFace> OpenEmbeddedFace(std::string decoded) {
  // FreeType knows a Type 1 program only by its customary first line, which producers alter or precede with blanks.
  const bool may_be_type1 = Contains(decoded, "eexec");
  if (auto face = FontFace::FromMemory(may_be_type1 ? decoded : std::move(decoded))) return face;
  return may_be_type1 ? FontFace::FromMemory("%!PS-AdobeFont-1.0\n" + decoded) : nullptr;
}

}  // namespace

TPDFFontRasterizer* TPDFFontRasterizer::OfInstalledFont(const std::shared_ptr<FontFace>& face) {
  static std::mutex mutex;
  static std::unordered_map<const FontFace*, TPDFFontRasterizer> rasterizers;
  const std::lock_guard lock(mutex);
  return face ? &rasterizers.try_emplace(face.get(), face).first->second : nullptr;
}

const TPDFGenericShape* TPDFFontRasterizer::Shape(GlyphIndex glyph) {
  const std::lock_guard lock(mutex_);
  const auto [entry, is_new] = shapes_.try_emplace(glyph);
  TPDFGenericShape& shape = entry->second;
  if (is_new) {
    // Recorded where the room of the thread's last glyph is reused, and kept in a copy of the size it needs.
    thread_local TPDFGenericShape recorded;
    recorded.Clear();
    ShapeRecorder recorder(recorded);
    if (face_->TraceOutline(glyph, recorder)) shape = recorded;
    if (!shape.Empty() && glyph < named_glyphs_) shape.Rename(first_serial_ + glyph);
    shape_bytes_.fetch_add(kShapeEntryBytes + shape.Commands().size_bytes(), std::memory_order_relaxed);
  }
  return shape.Empty() ? nullptr : &shape;
}

size_t TPDFFontRasterizer::Bytes() const {
  return kFaceBytes + face_->ProgramBytes() + shape_bytes_.load(std::memory_order_relaxed);
}

std::shared_ptr<TPDFFontRasterizer> FontProgramCache::Open(const TPDFStream* program) {
  if (!program) return nullptr;
  const auto [place, is_new] = programs_.try_emplace(program);
  Entry& entry = place->second;
  if (!is_new && !entry.usable) return nullptr;
  if (auto held = entry.program.lock()) return held;
  std::string decoded = DecodeFontProgram(*program);
  const size_t digest = std::hash<std::string_view>()(decoded);
  auto face = decoded.empty() ? nullptr : OpenEmbeddedFace(std::move(decoded));
  entry.usable = face != nullptr;
  if (!face) return nullptr;
  // Serials name commands for the life of the process, and the stream might not be the one opened before.
  if (is_new || digest != entry.digest) {
    entry.first_serial = TPDFGenericShape::ReserveSerials(face->GlyphCount());
    entry.digest = digest;
  }
  auto opened = std::make_shared<TPDFFontRasterizer>(std::move(face), entry.first_serial);
  entry.program = opened;
  return opened;
}

}  // namespace veldomark
