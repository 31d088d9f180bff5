#include "engine/fonts/reading/font_rasterizer.h"

#include <functional>
#include <mutex>
#include <string_view>
#include <unordered_map>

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

constexpr std::string_view kType1FirstLine = "%!PS-AdobeFont-1.0\n";

std::shared_ptr<FontFace> OpenEmbeddedFace(std::string decoded) {
  // FreeType knows a Type 1 program only by its customary first line, which producers alter or precede with blanks.
  const bool may_be_type1 = Contains(decoded, "eexec");
  if (auto face = FontFace::FromMemory(may_be_type1 ? decoded : std::move(decoded))) return face;
  return may_be_type1 ? FontFace::FromMemory(std::string(kType1FirstLine) + decoded) : nullptr;
}

bool OpenedFrom(const FontFace& face, std::string_view decoded) {
  const std::string_view bytes = face.Bytes();
  return bytes == decoded || (bytes.size() == kType1FirstLine.size() + decoded.size() &&
                              bytes.starts_with(kType1FirstLine) && bytes.ends_with(decoded));
}

/// The embedded programs open in the process, known by their decoded bytes. The engines of the render workers each
/// load the document that the window shows: without this, each would hold every program and its glyphs' shapes.
class OpenPrograms {
 public:
  static OpenPrograms& Instance() {
    static auto* programs = new OpenPrograms;  // Never destroyed: fonts of other threads' engines may outlive main.
    return *programs;
  }

  /// The program of these bytes that is open already; else one opened from them, its glyphs' shapes named from
  /// `first_serial` on (from new serials when 0). Null when they hold no usable font.
  std::shared_ptr<TPDFFontRasterizer> Open(std::string decoded, size_t digest, uint64_t first_serial) {
    // Held while a face is opened, so that threads that ask for one program at once open it once.
    const std::scoped_lock lock(mutex_);
    for (auto [at, end] = programs_.equal_range(digest); at != end;) {
      if (auto open = at->second.lock()) {
        if (OpenedFrom(open->Face(), decoded)) return open;
        ++at;
      } else {
        at = programs_.erase(at);
      }
    }
    auto face = OpenEmbeddedFace(std::move(decoded));
    if (!face) return nullptr;
    if (first_serial == 0) first_serial = TPDFGenericShape::ReserveSerials(face->GlyphCount());
    // Not made in one block with its count, which would keep the memory of a closed program for its entry here.
    std::shared_ptr<TPDFFontRasterizer> opened(new TPDFFontRasterizer(std::move(face), first_serial));
    ForgetClosed();
    programs_.emplace(digest, opened);
    return opened;
  }

 private:
  /// Now and then, as the entries grow.
  void ForgetClosed() {
    if (programs_.size() < swept_size_ * 2 + kFewPrograms) return;
    std::erase_if(programs_, [](const auto& entry) { return entry.second.expired(); });
    swept_size_ = programs_.size();
  }

  static constexpr size_t kFewPrograms = 64;
  std::mutex mutex_;
  std::unordered_multimap<size_t, std::weak_ptr<TPDFFontRasterizer>> programs_;
  size_t swept_size_ = 0;
};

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
  // Serials name commands for the life of the process, and the stream might not be the one opened before.
  const uint64_t first_serial = !is_new && digest == entry.digest ? entry.first_serial : 0;
  auto opened = decoded.empty() ? nullptr : OpenPrograms::Instance().Open(std::move(decoded), digest, first_serial);
  entry.usable = opened != nullptr;
  if (!opened) return nullptr;
  entry.first_serial = opened->FirstSerial();
  entry.digest = digest;
  entry.program = opened;
  return opened;
}

}  // namespace veldomark
