// Font programs with the outlines that have been taken from them.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/graphics/generic_shape.h"
#include "platform/fonts/font_face.h"

namespace veldomark {

class TPDFStream;

/// Records each glyph of a face once. Shared between threads when the face is an installed one.
class TPDFFontRasterizer {
 public:
  explicit TPDFFontRasterizer(std::shared_ptr<FontFace> face) : face_(std::move(face)) {}
  /// Names the shape of each glyph by a serial of its own from `first_serial` on, reserved for the glyphs of the face,
  /// so that a rasterizer opened again on the same program names its shapes as this one did.
  TPDFFontRasterizer(std::shared_ptr<FontFace> face, uint64_t first_serial)
      : face_(std::move(face)), first_serial_(first_serial), named_glyphs_(face_->GlyphCount()) {}

  /// The one rasterizer of an installed font, which all documents share; null for a null face.
  static TPDFFontRasterizer* OfInstalledFont(const std::shared_ptr<FontFace>& face);

  FontFace& Face() const { return *face_; }
  /// The serial of the shape of glyph 0, when the shapes are named by their glyphs.
  uint64_t FirstSerial() const { return first_serial_; }
  /// In thousandths of the em; null for a glyph that is blank, missing or damaged.
  const TPDFGenericShape* Shape(GlyphIndex glyph);

  /// About what the program and the shapes recorded so far take in memory.
  size_t Bytes() const;

 private:
  std::shared_ptr<FontFace> face_;
  std::mutex mutex_;
  std::unordered_map<GlyphIndex, TPDFGenericShape> shapes_;  ///< A shape, once recorded, never changes or moves.
  std::atomic<size_t> shape_bytes_ = 0;                      // Grows under the lock; read without it.
  uint64_t first_serial_ = 0;
  GlyphIndex named_glyphs_ = 0;
};

/// The embedded programs of a document, each opened once however many fonts use it at a time. A program lasts as long
/// as a font holds it, and is opened again if a font needs it after that, with its glyphs' shapes named as before
/// when the stream still holds the same bytes. A program of the same bytes that is open in any document of the process,
/// such as the same document loaded by the engine of another thread, is shared with its shapes.
class FontProgramCache {
 public:
  /// Null when there is no stream, or it holds no usable font.
  std::shared_ptr<TPDFFontRasterizer> Open(const TPDFStream* program);

 private:
  struct Entry {
    std::weak_ptr<TPDFFontRasterizer> program;
    bool usable = false;
    uint64_t first_serial = 0;  // Of its glyphs' shapes.
    size_t digest = 0;          // Of the program it was reserved for.
  };

  std::unordered_map<const TPDFStream*, Entry> programs_;
};

}  // namespace veldomark
