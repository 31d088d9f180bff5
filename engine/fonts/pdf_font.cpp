/*
 * Runs a font once it has been made: finding it by serial, measuring and encoding text, and
 * changing its dictionary. Text goes through Encoder(), which is the growing font for a subset or
 * Unicode font and otherwise an encoder built from the dictionary on first use. Encoding with a
 * growing font only records what is used; UpdateSubsettedFont brings the document's objects up to
 * date. Changes to the dictionary end in NoteChange, which reads it again and raises the revision.
 */
#include "engine/fonts/pdf_font.h"

#include <atomic>
#include <mutex>

#include "engine/core/structure.h"
#include "engine/core/text_strings.h"
#include "engine/fonts/font_names.h"
#include "engine/fonts/writing/font_kerning.h"
#include "engine/fonts/writing/growing_font.h"
#include "platform/fonts/shaper.h"
#include "platform/system/byte_order.h"
#include "platform/system/files.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

/// The fonts of every document of the process, by serial; engines on other threads add and remove theirs.
struct LivingFonts {
  std::mutex mutex;
  std::unordered_map<uint32_t, TPDFFont*> by_serial;
};

/// Never freed: a font may outlive any static object.
LivingFonts& TheLivingFonts() {
  // The initialiser of a local static runs once, even when several threads get here together.
  static auto* fonts = new LivingFonts;
  return *fonts;
}

uint32_t NextSerial() {
  static std::atomic<uint32_t> last = 0;
  // `fetch_add` returns the old value, so serials start at 1. Relaxed order is enough, since the
  // counter guards no other data.
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

TPDFFont::TPDFFont(TPDFStructure& structure, std::string name)
    : structure_(structure), serial_(NextSerial()), name_(std::move(name)), kerning_(std::make_unique<FontKerning>()) {
  LivingFonts& fonts = TheLivingFonts();
  const std::lock_guard lock(fonts.mutex);
  fonts.by_serial[serial_] = this;
}

TPDFFont::~TPDFFont() {
  LivingFonts& fonts = TheLivingFonts();
  const std::lock_guard lock(fonts.mutex);
  fonts.by_serial.erase(serial_);
}

// The lock covers the lookup only. Nothing here keeps the font alive afterwards; that is up to its
// owner.
TPDFFont* TPDFFont::FindBySerial(uint32_t serial) {
  LivingFonts& fonts = TheLivingFonts();
  const std::lock_guard lock(fonts.mutex);
  const auto font = fonts.by_serial.find(serial);
  return font != fonts.by_serial.end() ? font->second : nullptr;
}

// The reference may not be kept across a change to the font: NoteChange and PopulateFromDictionary
// both drop the dictionary's encoder.
FontEncoder& TPDFFont::Encoder() {
  if (growing_) return *growing_;
  if (!encoder_) encoder_ = MakeDictionaryEncoder(description_.font);
  return *encoder_;
}

const std::shared_ptr<FontFace>& TPDFFont::GrowingFace() const {
  // A null pointer with static lifetime, because the result is a reference. `face_` itself will
  // not do: fonts that cannot grow may have one too.
  static const std::shared_ptr<FontFace> kNone;
  return growing_ ? face_ : kNone;
}

bool TPDFFont::GetFontIsSubsetted() const {
  // The type is tested as well because a font made as kSubset counts even when its name has no
  // tag.
  return type_ == TPDFFontType::kSubset || WithoutSubsetTag(description_.base_font) != description_.base_font;
}

// A Type 3 font draws its glyphs by content streams of its own, so it needs no program.
bool TPDFFont::GetFontIsEmbedded() const { return description_.program || description_.subtype == "Type3"; }

size_t TPDFFont::FontSize() {
  UpdateSubsettedFont();
  const TPDFStream* program = description_.program;
  // "FontFile" holds Type 1 programs, which count as 0 here although SaveToFile does write them.
  // The size is that of the decoded bytes.
  return program && program != description_.descriptor->Find("FontFile") ? DecodeFontProgram(*program).size() : 0;
}

bool TPDFFont::SaveToFile(const std::filesystem::path& file) {
  UpdateSubsettedFont();
  const std::string program = description_.program ? DecodeFontProgram(*description_.program) : std::string();
  return !program.empty() && ReplaceFile(file, program);
}

int TPDFFont::CharWidth(char16_t character) {
  if (IsHighSurrogate(character)) {
    // The first half waits here for the next call, so the units of a pair must come in order: for
    // U+1F600, 0xD83D gives 0 and 0xDE00 then gives the whole width.
    last_high_surrogate_ = character;
    return 0;
  }
  if (!IsLowSurrogate(character)) return RoundNearest(Encoder().CharWidth(character));
  const char16_t pair[] = {last_high_surrogate_, character};
  size_t position = 0;
  return RoundNearest(Encoder().CharWidth(NextCodePoint({pair, 2}, position)));
}

int TPDFFont::CodeWidth(uint16_t code) { return RoundNearest(Encoder().CodeWidth(code)); }

int TPDFFont::GetUnicodeWidth(std::u16string_view text) {
  double width = 0;
  // Adds widths that are already rounded, so the total agrees with a caller's own sum over
  // CharWidth. A double cannot overflow here, and the result is clamped.
  for (const char16_t unit : text) width += CharWidth(unit);
  return ClampToInt(width);
}

bool TPDFFont::UnicodeCharacterExists(char32_t character) { return Encoder().Has(character); }

std::u16string TPDFFont::FixWideText(std::u16string_view text) {
  AddToSubset(text);
  return std::u16string(text);
}

std::string TPDFFont::GetCharacterCodes(std::u16string_view text) {
  std::string codes;
  for (size_t position = 0; position < text.size();) {
    const CharCode code = Encoder().Encode(NextCodePoint(text, position));
    // The high byte goes first: a two-byte code 0x0041 becomes the bytes 00 41.
    AppendBigEndian(codes, code.value, code.length);
  }
  return codes;
}

char16_t TPDFFont::GetGIDToCID(uint16_t glyph) const {
  constexpr char16_t kNoCharacter = 0xFFFF;
  const char32_t character = face_ ? face_->CharacterOfGlyph(glyph) : 0;
  // Characters beyond U+FFFF do not fit the result and are reported as none, like a glyph without
  // a character.
  return character == 0 || character > kNoCharacter ? kNoCharacter : static_cast<char16_t>(character);
}

int TPDFFont::GetKernAmount(char16_t first, char16_t second) { return kerning_->Get(first, second); }
void TPDFFont::SetKernAmount(char16_t first, char16_t second, int amount) { kerning_->Set(first, second, amount); }
bool TPDFFont::HasKernData() const { return kerning_->HasData(); }

std::optional<TZovGlyphList> TPDFFont::ShapeText(std::u16string_view text) {
  if (type_ != TPDFFontType::kUnicode) return std::nullopt;
  TZovGlyphList glyphs = UniscribeShapeText(*face_, text);
  // Recorded with the text it stands for, which only the shaper knows; GetUnicodeGlyphWidth has
  // just a number and records no text.
  for (const TZovGlyphItem& glyph : glyphs) growing_->UseGlyph(static_cast<uint16_t>(glyph.glyph_id), glyph.text);
  return glyphs;
}

int TPDFFont::GetUnicodeGlyphWidth(uint16_t glyph) {
  if (type_ == TPDFFontType::kUnicode) growing_->UseGlyph(glyph, {});
  return CodeWidth(glyph);
}

void TPDFFont::AddToSubset(std::u16string_view text) {
  // Called for its side effect: encoding is what marks characters as used. The codes are thrown
  // away.
  if (growing_) GetCharacterCodes(text);
}

void TPDFFont::UpdateSubsettedFont() {
  // The revision stays put when Update() had nothing to do, so callers may ask for an update
  // freely.
  if (growing_ && growing_->Update()) NoteChange();
}

void TPDFFont::SetCharWidth(char16_t character, int width) {
  Encoder().SetCharWidth(character, width);
  NoteChange();
}

std::string TPDFFont::GetEncoding() const {
  if (!description_.font) return {};
  TPDFObject* encoding = description_.font->Find("Encoding");
  // "Encoding" is either a name or a dictionary that changes some codes of the encoding in its
  // "BaseEncoding".
  const auto* dictionary = As<TPDFDictionary>(encoding);
  return std::string(dictionary ? dictionary->NameValue("BaseEncoding") : NameOf(encoding));
}

bool TPDFFont::SetEncoding(std::string_view encoding) {
  // The "Encoding" of these is what ties their codes to glyphs at all; without it their text is lost.
  if (!description_.font || HasDescendantFont() || description_.subtype == "Type3") return false;
  if (encoding.empty()) {
    description_.font->PurgeKey("Encoding");
  } else {
    description_.font->AddName("Encoding", encoding);
  }
  NoteChange();
  return true;
}

void TPDFFont::SetFlags(FontFlags flags) {
  if (!description_.descriptor) return;
  description_.descriptor->AddNumber("Flags", flags.bits);
  // Without this, GetFlags would go on giving the old bits, which come from the description and
  // not from the descriptor.
  NoteChange();
}

void TPDFFont::Reload() {
  // A growing font is not read again: its type would be judged from the dictionary, which cannot
  // tell a kUnicode font from another composite one.
  if (description_.font && !growing_) PopulateFromDictionary(*description_.font);
  ++revision_;
}

void TPDFFont::NoteChange() {
  // The description points at objects such as the program, which an update may have replaced, so
  // it must be taken anew before anyone uses it.
  if (description_.font) description_ = DescribeFont(*description_.font);
  encoder_.reset();
  ++revision_;
}

}  // namespace veldomark
