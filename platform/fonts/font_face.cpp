/*
 * Opens a font with FreeType and answers questions about its metrics, codes, glyphs, outlines and
 * tables. Both factories open the face under the library's mutex and then call Prepare, which sets
 * a size of 1000 pixels to the em, so that advances and outlines come out in thousandths; values
 * in font units go through ToThousandths instead. Selecting a character map and loading a glyph
 * change the face itself, so each such step and the reading of its result share one hold of the
 * face's recursive lock. The reverse tables and the rebuilt program are made on first demand and
 * then kept.
 */
#include "platform/fonts/font_face.h"

#include <ft2build.h>

#include <utility>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_CID_H
#include FT_FONT_FORMATS_H
#include FT_MODULE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H
#include FT_TYPE1_TABLES_H

#include <bit>
#include <mutex>

#include "platform/system/byte_order.h"

namespace veldomark {
namespace {

/// Glyphs are loaded at one pixel to the thousandth, in FreeType's fixed-point formats.
constexpr double kOutlineUnit = 64;
// For 16.16 numbers: advances and the italic angle of the "post" table.
constexpr double kFixedUnit = 65536;
// Hinting would round lengths to whole pixels, and an embedded bitmap could be loaded in place of
// the outline.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

/// What this program never asks of FreeType: bitmap formats (a face must be scalable), hinting, rendering, colour
/// glyphs and validation.
constexpr const char* kUnusedModules[] = {"autofitter", "winfonts", "pcf",    "bdf",     "smooth", "raster1",
                                          "sdf",        "bsdf",     "ot-svg", "gxvalid", "otvalid"};

/// Never freed: faces in process-wide caches may outlive any static object.
FT_Library Library() {
  static const FT_Library library = [] {
    FT_Library created = nullptr;
    FT_Init_FreeType(&created);
    // FreeType finds a service by asking its modules in turn, which the loader of Type 1 glyphs does for each glyph:
    // modules that are never used only lengthen the search.
    for (const char* name : kUnusedModules) {
      // A module that this build of FreeType lacks is simply not found. If FreeType could not
      // start, the library stays null and nothing is removed.
      if (const FT_Module module = created ? FT_Get_Module(created, name) : nullptr) FT_Remove_Module(created, module);
    }
    return created;
  }();
  return library;
}

/// FreeType lets faces of one library be opened and closed by one thread at a time.
std::mutex& LibraryMutex() {
  static std::mutex mutex;
  return mutex;
}

bool IsCharMap(FT_CharMap candidate, CharMap map) {
  switch (map) {
    case CharMap::kUnicode:
      // A table of format 14 lists variation sequences and cannot map a single character. Tables
      // that do not come from an sfnt "cmap" report a format of -1 and so pass.
      return candidate->encoding == FT_ENCODING_UNICODE && FT_Get_CMap_Format(candidate) != 14;
    case CharMap::kWindowsSymbol:
      return candidate->encoding == FT_ENCODING_MS_SYMBOL;
    case CharMap::kMacRoman:
      return candidate->encoding == FT_ENCODING_APPLE_ROMAN;
    case CharMap::kPostScript:
      return candidate->platform_id == TT_PLATFORM_ADOBE;
    case CharMap::kFirst:
      return candidate == candidate->face->charmaps[0];
  }
  return false;
}

/// Of several tables of one kind the last is the fullest, since they are sorted by platform and encoding.
FT_CharMap FindCharMap(FT_Face face, CharMap map) {
  for (int i = face->num_charmaps - 1; i >= 0; --i) {
    if (IsCharMap(face->charmaps[i], map)) return face->charmaps[i];
  }
  return nullptr;
}

// The choice stays with the face after the call, so a caller must hold the face's lock until its
// lookup is done. FreeType refuses to select a table of format 14, which kFirst may pick; the
// answer is then false.
bool SelectCharMap(FT_Face face, CharMap map) {
  const FT_CharMap found = FindCharMap(face, map);
  return found && (found == face->charmap || FT_Set_Charmap(face, found) == 0);
}

/// Hands the segments of FreeType's decomposition to a sink.
struct OutlineTracer {
  OutlineSink& sink;
  bool contour_open = false;

  static OutlineTracer& Of(void* self) { return *static_cast<OutlineTracer*>(self); }
  static Point ToPoint(const FT_Vector* v) {
    // The coordinates are 26.6 numbers: 96 is 1.5 thousandths.
    return {static_cast<double>(v->x) / kOutlineUnit, static_cast<double>(v->y) / kOutlineUnit};
  }

  static int Move(const FT_Vector* to, void* self) {
    // FreeType reports where a contour starts but not where it ends, so each start but the first
    // closes the contour before it.
    if (std::exchange(Of(self).contour_open, true)) Of(self).sink.CloseContour();
    Of(self).sink.MoveTo(ToPoint(to));
    // Any other value would stop the decomposition.
    return 0;
  }
  static int Line(const FT_Vector* to, void* self) {
    Of(self).sink.LineTo(ToPoint(to));
    return 0;
  }
  static int Quadratic(const FT_Vector* control, const FT_Vector* to, void* self) {
    Of(self).sink.QuadraticTo(ToPoint(control), ToPoint(to));
    return 0;
  }
  static int Cubic(const FT_Vector* a, const FT_Vector* b, const FT_Vector* to, void* self) {
    Of(self).sink.CubicTo(ToPoint(a), ToPoint(b), ToPoint(to));
    return 0;
  }

  bool Trace(FT_Outline& outline) {
    static constexpr FT_Outline_Funcs kFunctions = {Move, Line, Quadratic, Cubic, 0, 0};
    const bool complete = FT_Outline_Decompose(&outline, &kFunctions, this) == 0;
    // The last contour has no successor to close it. This also runs after a failure, so each
    // MoveTo gets its CloseContour. An outline without contours sends nothing and still counts as
    // complete.
    if (contour_open) sink.CloseContour();
    return complete;
  }
};

uint32_t TableChecksum(std::string_view table) {
  uint32_t sum = 0;
  // The sum wraps modulo 2^32, as the sfnt format defines it: the words 0xFFFFFFFF and 2 give 1.
  for (size_t at = 0; at < table.size(); at += 4) sum += ReadBigEndian<uint32_t>(table, at);
  return sum;
}

/// By the PANOSE classification: Latin text, with one of the serif styles.
bool HasSerifs(const TT_OS2& os2) { return os2.panose[0] == 2 && os2.panose[1] >= 2 && os2.panose[1] <= 10; }

}  // namespace

std::shared_ptr<FontFace> FontFace::FromMemory(std::string bytes) {
  std::shared_ptr<FontFace> font(new FontFace);
  // FreeType reads from this buffer without copying it, so the bytes must be in their final place
  // before the face is opened and must not change while it lives.
  font->bytes_ = std::move(bytes);
  // The lock must be declared after the font. When Prepare refuses, locals go in reverse order, so
  // the mutex is free again before the font's destructor takes it; the other way round would
  // deadlock.
  const std::lock_guard lock(LibraryMutex());
  FT_New_Memory_Face(Library(), AsUnsigned(font->bytes_), std::ssize(font->bytes_), 0, &font->face_);
  return font->Prepare() ? font : nullptr;
}

std::shared_ptr<FontFace> FontFace::FromFile(const std::filesystem::path& file, int index) {
  std::shared_ptr<FontFace> font(new FontFace);
  const std::lock_guard lock(LibraryMutex());
  // An error needs no check here: it leaves the face null, which Prepare refuses. As in
  // FromMemory, the lock is declared after the font so that it is released first.
  FT_New_Face(Library(), file.c_str(), index, &font->face_);
  return font->Prepare() ? font : nullptr;
}

bool FontFace::Prepare() {
  // ToThousandths divides by the units per em, so they must be positive.
  if (!face_ || !FT_IS_SCALABLE(face_) || face_->units_per_EM <= 0 ||
      FT_Set_Pixel_Sizes(face_, kUnitsPerEm, kUnitsPerEm) != 0) {
    return false;
  }
  // Both are asked at every code of a font, and FreeType answers each through a search of its services.
  const std::string_view format = FT_Get_Font_Format(face_);
  // Type 42 is TrueType in a PostScript wrapping. Formats not named here keep the default, kType1.
  if (format == "TrueType" || format == "Type 42") {
    format_ = OutlineFormat::kTrueType;
  } else if (format == "CFF") {
    format_ = OutlineFormat::kCFF;
  }
  FT_Bool keyed = false;
  // For a font of another kind the call fails and leaves the flag false.
  FT_Get_CID_Is_Internally_CID_Keyed(face_, &keyed);
  cid_keyed_ = keyed;
  return true;
}

FontFace::~FontFace() {
  const std::lock_guard lock(LibraryMutex());
  // The face may be null when opening failed; FreeType then only returns an error. The bytes are
  // destroyed after this body, so they outlast the face that reads them.
  FT_Done_Face(face_);
}

bool FontFace::AttachMetricsFile(const std::filesystem::path& file) {
  const std::lock_guard lock(mutex_);
  return FT_Attach_File(face_, file.c_str()) == 0;
}

OutlineFormat FontFace::Format() const { return format_; }

bool FontFace::IsSfnt() const { return FT_IS_SFNT(face_); }

bool FontFace::IsCIDKeyed() const { return cid_keyed_; }

bool FontFace::MayEmbed() const {
  const std::lock_guard lock(mutex_);
  constexpr int kLicenceBits =
      FT_FSTYPE_RESTRICTED_LICENSE_EMBEDDING | FT_FSTYPE_PREVIEW_AND_PRINT_EMBEDDING | FT_FSTYPE_EDITABLE_EMBEDDING;
  const FT_UShort flags = FT_Get_FSType_Flags(face_);
  // The restricted bit forbids embedding only when it stands alone among the licence bits: 0x0002
  // is refused, while 0x0006, which also allows preview and print, passes, as does 0. A font that
  // allows only its bitmaps is refused in any case.
  return (flags & kLicenceBits) != FT_FSTYPE_RESTRICTED_LICENSE_EMBEDDING && !(flags & FT_FSTYPE_BITMAP_EMBEDDING_ONLY);
}

std::string FontFace::PostScriptName() const {
  const std::lock_guard lock(mutex_);
  const char* name = FT_Get_Postscript_Name(face_);
  return name ? name : FamilyName();
}

std::string FontFace::FamilyName() const { return face_->family_name ? face_->family_name : ""; }

GlyphIndex FontFace::GlyphCount() const { return static_cast<GlyphIndex>(face_->num_glyphs); }

// With 2048 units to the em, 1024 units give 500.
double FontFace::ToThousandths(double font_units) const { return font_units * kUnitsPerEm / face_->units_per_EM; }

FaceMetrics FontFace::Metrics() {
  const std::lock_guard lock(mutex_);
  const auto scaled = [this](FT_Pos units) { return ToThousandths(static_cast<double>(units)); };
  const FT_BBox& box = face_->bbox;
  FaceMetrics metrics;
  // These general values come first, and the OS/2 table below replaces those that it fills in.
  metrics.ascent = metrics.cell_ascent = metrics.cap_height = scaled(face_->ascender);
  metrics.descent = metrics.cell_descent = scaled(face_->descender);
  metrics.line_spacing = scaled(face_->height);
  metrics.bounds = {scaled(box.xMin), scaled(box.yMin), scaled(box.xMax), scaled(box.yMax)};
  // Already in thousandths, so it is not scaled again.
  metrics.average_width = Advance(GlyphOfCharacter('x'));
  metrics.weight = face_->style_flags & FT_STYLE_FLAG_BOLD ? 700 : 400;
  metrics.italic = face_->style_flags & FT_STYLE_FLAG_ITALIC;
  metrics.fixed_pitch = FT_IS_FIXED_WIDTH(face_);

  // Without a positive Windows ascent the whole table is passed over, its weight and serif style
  // included.
  if (const auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2)); os2 && os2->usWinAscent > 0) {
    metrics.cell_ascent = scaled(os2->usWinAscent);
    // The table counts this descent as positive downwards, hence the change of sign.
    metrics.cell_descent = -scaled(os2->usWinDescent);
    if (os2->sTypoAscender > 0) {
      metrics.ascent = scaled(os2->sTypoAscender);
      // Fonts differ in the sign they store here; 200 and -200 both become negative.
      metrics.descent = -std::abs(scaled(os2->sTypoDescender));
    }
    // Zero means that the font does not say, so the earlier estimate stays.
    if (os2->sCapHeight > 0) metrics.cap_height = scaled(os2->sCapHeight);
    if (os2->xAvgCharWidth > 0) metrics.average_width = scaled(os2->xAvgCharWidth);
    metrics.weight = os2->usWeightClass;
    metrics.serif = HasSerifs(*os2);
  }
  if (const auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(face_, FT_SFNT_POST))) {
    // A slant of -12 degrees is stored as -786432. The PostScript record below holds whole degrees
    // and needs no division.
    metrics.italic_angle = static_cast<double>(post->italicAngle) / kFixedUnit;
  } else if (PS_FontInfoRec info; FT_Get_PS_Font_Info(face_, &info) == 0) {
    metrics.italic_angle = static_cast<double>(info.italic_angle);
  }
  return metrics;
}

bool FontFace::HasCharMap(CharMap map) const {
  const std::lock_guard lock(mutex_);
  return FindCharMap(face_, map) != nullptr;
}

GlyphIndex FontFace::GlyphOfCode(CharMap map, uint32_t code) {
  const std::lock_guard lock(mutex_);
  return SelectCharMap(face_, map) ? FT_Get_Char_Index(face_, code) : 0;
}

GlyphIndex FontFace::GlyphOfCharacter(char32_t character) {
  const std::lock_guard lock(mutex_);
  // When there is a Unicode table its answer is final, even if it is 0.
  if (HasCharMap(CharMap::kUnicode)) return GlyphOfCode(CharMap::kUnicode, character);
  constexpr char32_t kSymbolPage = 0xF000;
  // Symbol fonts usually put their codes at 0xF000 to 0xF0FF: for "A", 0x41, this tries 0xF041
  // first, then 0x41 itself. Characters above 0xFF are only tried as they are.
  const GlyphIndex glyph = character <= 0xFF ? GlyphOfCode(CharMap::kWindowsSymbol, kSymbolPage + character) : 0;
  return glyph ? glyph : GlyphOfCode(CharMap::kWindowsSymbol, character);
}

std::vector<std::pair<char32_t, GlyphIndex>> FontFace::Characters() {
  const std::lock_guard lock(mutex_);
  std::vector<std::pair<char32_t, GlyphIndex>> characters;
  // From a symbol table the codes come back as stored, such as 0xF041, not as one-byte codes.
  if (!SelectCharMap(face_, CharMap::kUnicode) && !SelectCharMap(face_, CharMap::kWindowsSymbol)) return characters;
  FT_UInt glyph = 0;
  // FreeType signals the end with glyph 0. The limit drops codes beyond Unicode.
  for (FT_ULong code = FT_Get_First_Char(face_, &glyph); glyph != 0 && code <= 0x10FFFF;
       code = FT_Get_Next_Char(face_, code, &glyph)) {
    characters.emplace_back(static_cast<char32_t>(code), glyph);
  }
  return characters;
}

char32_t FontFace::CharacterOfGlyph(GlyphIndex glyph) {
  const std::lock_guard lock(mutex_);
  if (character_of_glyph_.empty()) {
    character_of_glyph_.resize(GlyphCount());
    // The radicals come before the ideographs that share their glyphs, and control codes before the blank.
    const auto is_second_choice = [](char32_t c) { return c < ' ' || (c >= 0x2E80 && c <= 0x2FDF); };
    for (const auto& [character, index] : Characters()) {
      // An unfilled slot holds 0, which counts as a second choice, so the first character fills
      // it. If U+2F00 and U+4E00 share a glyph, the first is stored and the second replaces it;
      // after that nothing does. The bound guards against tables that name glyphs the font lacks.
      if (index < GlyphCount() && is_second_choice(character_of_glyph_[index])) character_of_glyph_[index] = character;
    }
  }
  return glyph < character_of_glyph_.size() ? character_of_glyph_[glyph] : 0;
}

GlyphIndex FontFace::GlyphOfName(const std::string& name) {
  const std::lock_guard lock(mutex_);
  return FT_Get_Name_Index(face_, name.c_str());
}

std::string FontFace::NameOfGlyph(GlyphIndex glyph) {
  const std::lock_guard lock(mutex_);
  // Stays empty when the glyph has no name; a name of more than 127 bytes is cut.
  char name[128] = "";
  FT_Get_Glyph_Name(face_, glyph, name, sizeof name);
  return name;
}

GlyphIndex FontFace::GlyphOfCID(uint32_t cid) {
  const std::lock_guard lock(mutex_);
  // FreeType itself numbers the glyphs of a bare CID-keyed font by their CIDs.
  if (!IsSfnt() || !IsCIDKeyed()) return cid;
  if (glyph_of_cid_.empty()) {
    // One slot for each 16-bit CID, so the index below is always in range. Slots left at 0 mean a
    // missing glyph, which is why the loop can skip glyph 0. Where glyphs share a CID, the last
    // one wins.
    glyph_of_cid_.resize(1 << 16);
    for (GlyphIndex glyph = 1; glyph < GlyphCount(); ++glyph) {
      glyph_of_cid_[static_cast<uint16_t>(CIDOfGlyph(glyph))] = static_cast<uint16_t>(glyph);
    }
  }
  return cid < glyph_of_cid_.size() ? glyph_of_cid_[cid] : 0;
}

uint32_t FontFace::CIDOfGlyph(GlyphIndex glyph) {
  const std::lock_guard lock(mutex_);
  FT_UInt cid = 0;
  // The lookup fails for a font that is not CID-keyed, and the glyph index then serves as the CID.
  return IsSfnt() && FT_Get_CID_From_Glyph_Index(face_, glyph, &cid) == 0 ? cid : glyph;
}

double FontFace::Advance(GlyphIndex glyph) {
  const std::lock_guard lock(mutex_);
  FT_Fixed advance = 0;
  FT_Get_Advance(face_, glyph, kLoadFlags, &advance);
  // At 1000 pixels to the em, an advance of half an em arrives as 32768000 and becomes 500. A
  // failed call gives 0.
  return static_cast<double>(advance) / kFixedUnit;
}

bool FontFace::TraceOutline(GlyphIndex glyph, OutlineSink& sink) {
  const std::lock_guard lock(mutex_);
  // The glyph lands in the face's single slot, which the next load overwrites. The sink is called
  // while the slot is being read, so it must not ask this face for other glyphs or advances. After
  // a failure further on, it may already have received part of the outline.
  if (FT_Load_Glyph(face_, glyph, kLoadFlags) != 0 || face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  return OutlineTracer{sink}.Trace(face_->glyph->outline);
}

bool FontFace::HasKerning() const { return FT_HAS_KERNING(face_) || HasTable("GPOS"); }

double FontFace::TableKerning(GlyphIndex first, GlyphIndex second) {
  const std::lock_guard lock(mutex_);
  FT_Vector kerning{};
  // Unscaled kerning comes in font units, unrounded; a failure leaves it at 0.
  FT_Get_Kerning(face_, first, second, FT_KERNING_UNSCALED, &kerning);
  return ToThousandths(static_cast<double>(kerning.x));
}

bool FontFace::HasTable(std::string_view tag) const {
  const std::lock_guard lock(mutex_);
  FT_ULong size = 0;
  // A length of 0 without a buffer asks only for the size. A face that is not an sfnt gives an
  // error, hence false.
  return FT_Load_Sfnt_Table(face_, ReadBigEndian<uint32_t>(tag, 0), 0, nullptr, &size) == 0;
}

std::string FontFace::Table(std::string_view tag) const {
  const std::lock_guard lock(mutex_);
  const auto number = ReadBigEndian<uint32_t>(tag, 0);
  FT_ULong size = 0;
  // FreeType takes the tag 0 to mean the whole file, not a table.
  if (number == 0 || FT_Load_Sfnt_Table(face_, number, 0, nullptr, &size) != 0) return {};
  std::string table(size, '\0');
  return FT_Load_Sfnt_Table(face_, number, 0, AsWritableUnsigned(table), &size) == 0 ? table : std::string();
}

std::string_view FontFace::Program() {
  const std::lock_guard lock(mutex_);
  // A stream without a base address is not held in memory as a whole and counts as empty here.
  const std::string_view file = AsBytes(face_->stream->base, face_->stream->base ? face_->stream->size : 0);
  // A file that starts with "ttcf" is a collection, so the one face must be taken out of it. The
  // view returned points into the stream or the rebuilt copy and is valid only while the face
  // lives.
  if (!IsSfnt() || (!file.empty() && !file.starts_with("ttcf"))) return file;
  if (rebuilt_.empty()) rebuilt_ = RebuildSfnt();
  return rebuilt_;
}

std::string FontFace::RebuildSfnt() const {
  constexpr size_t kHeaderSize = 12;
  constexpr size_t kEntrySize = 16;
  FT_ULong count = 0;
  FT_Sfnt_Table_Info(face_, 0, nullptr, &count);

  // The length is given because the first zero byte would otherwise end the string.
  std::string directory = Format() == OutlineFormat::kCFF ? "OTTO" : std::string("\0\1\0\0", 4);
  const size_t searched = std::bit_floor(count);
  // The header's search fields follow from the largest power of two that is not above the count:
  // 10 tables give 8, and so 10, 128, 3 and 32.
  for (const size_t field :
       {count, searched * kEntrySize, size_t{std::bit_width(searched)} - 1, (count - searched) * kEntrySize}) {
    AppendBigEndian(directory, field, 2);
  }
  std::string tables;
  for (FT_UInt i = 0; i < count; ++i) {
    FT_ULong number = 0;
    FT_ULong size = 0;
    FT_Sfnt_Table_Info(face_, i, &number, &size);
    std::string tag;
    AppendBigEndian(tag, number, 4);
    const std::string table = Table(tag);
    directory += tag;
    AppendBigEndian(directory, TableChecksum(table));
    // Offsets count from the start of the file, so the whole directory comes before the first
    // table: with 10 tables that one lies at 172. This must be written before the table is
    // appended below.
    AppendBigEndian(directory, kHeaderSize + count * kEntrySize + tables.size(), 4);
    AppendBigEndian(directory, table.size(), 4);
    // Pads to a multiple of four by unsigned wrap-around: 10 bytes get 2 zeros. The directory
    // keeps the unpadded length.
    tables.append(table).append(-table.size() % 4, '\0');
  }
  return directory + tables;
}

}  // namespace veldomark
