/*
 * Answers for each one-byte code of a font its width, outline, implied text and presence in the
 * embedded program. Construction only settles the encoding and copies the stated widths; the
 * program, the substitute and the outlines are made when first needed and then kept. Glyph lookups
 * go through `FindGlyph`, which opens the program first, because opening it may rename codes in
 * the encoding, and turns to a substitute only when no program opens. Type 3 fonts stay outside
 * that path: their glyphs are procedures, reached through `Type3`.
 */
#include "engine/fonts/reading/simple_font.h"

#include "engine/core/objects.h"
#include "engine/fonts/reading/font_substitute.h"
#include "engine/fonts/reading/simple_encoding.h"
#include "engine/fonts/type3_rasterizer.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

class SimpleFont final : public TPDFFontCollectionData {
 public:
  // The base takes the description before the members are built, so the encoding must read it
  // through `Description()`, not from the moved parameter.
  SimpleFont(FontDescription description, FontProgramCache& programs)
      : TPDFFontCollectionData(std::move(description)), programs_(programs), encoding_(Description()) {
    if (Description().subtype == "Type3") {
      // The rasterizer keeps a reference to these names, so `encoding_` has to stay declared
      // before `type3_` and thus be destroyed after it.
      type3_ = std::make_unique<TPDFType3Rasterizer>(*Description().font, encoding_.Names());
    }
    ReadWidths();
  }

  TPDFType3Rasterizer* Type3() override { return type3_.get(); }
  TPDFFontRasterizer* OpenedProgram() const override { return program_ ? program_->get() : nullptr; }
  CharCode ReadCode(std::string_view text) const override { return {static_cast<uint8_t>(text[0]), 1}; }

  GlyphMetrics Glyph(CharCode code) override {
    std::optional<double>& width = widths_[Byte(code)];
    if (!width) width = ImpliedWidth(Byte(code));
    return {.width = *width};
  }

  ProgramGlyph Presence(CharCode code) override {
    // A procedure that paints nothing cannot be told from one that paints without running it.
    if (type3_) return {type3_->GetCharProcStream(code) ? GlyphPresence::kUnknown : GlyphPresence::kMissing};
    TPDFFontRasterizer* program = Program();
    if (!program) return {};
    const FaceGlyph glyph = FindGlyph(Byte(code));
    // The index can exceed the count: for a TrueType program without character maps the encoding
    // may return the code itself as the glyph.
    if (glyph.index == 0 || glyph.index >= program->Face().GlyphCount()) return {GlyphPresence::kMissing};
    return {glyph.Shape() ? GlyphPresence::kInk : GlyphPresence::kBlank, glyph.Advance(), glyph.index};
  }

  uint32_t ProgramGlyphOfCharacter(char32_t character) override {
    TPDFFontRasterizer* program = type3_ ? nullptr : Program();
    return program ? program->Face().GlyphOfCharacter(character) : 0;
  }

  GlyphOutline Outline(CharCode code) override {
    if (type3_) return {};
    std::optional<GlyphOutline>& outline = outlines_[Byte(code)];
    if (!outline) {
      const FaceGlyph glyph = FindGlyph(Byte(code));
      // Only a substitute is scaled to the document's width; an embedded outline is used as it is.
      outline = Program() ? GlyphOutline{glyph.Shape(), {}} : Substitute().Fit(glyph, Glyph(code).width);
    }
    return *outline;
  }

 private:
  size_t OwnBytes() const override { return sizeof(*this) + (type3_ ? type3_->Bytes() : 0); }

  static uint8_t Byte(CharCode code) { return static_cast<uint8_t>(code.value); }

  std::u16string ImpliedText(CharCode code) override {
    // Called for its side effect: opening the program lets the encoding take over the program's
    // own name for this code.
    if (encoding_.IsLeftToProgram(Byte(code)) && Description().subtype != "TrueType") Program();
    std::u16string text = encoding_.TextOfName(Byte(code));
    // Fonts whose glyph names say nothing mostly keep their characters at the usual codes.
    if (text.empty() && code.value >= ' ') text += static_cast<char16_t>(code.value);
    return text;
  }

  void ReadWidths() {
    const FontDescription& description = Description();
    const auto* array = description.font ? description.font->Find<TPDFArray>("Widths") : nullptr;
    // The widths then stay unset, and `Glyph` works each out on first request.
    if (!array || array->IsEmpty()) return;
    const double missing_width = description.descriptor ? description.descriptor->NumberValue("MissingWidth") : 0;
    // The clamp keeps the subtraction below from overflowing on an extreme "FirstChar". With 32,
    // code 65 reads element 33.
    const int first_code = std::clamp(description.font->IntValue("FirstChar"), -0xFFFF, 0xFFFF);
    for (int code = 0; code < std::ssize(widths_); ++code)
      widths_[code] = array->NumberAt(code - first_code, missing_width);
  }

  /// For a font without "Widths".
  double ImpliedWidth(uint8_t code) {
    if (type3_) return 0;
    if (Description().standard && !Program()) {
      const std::string& name = encoding_.Names()[code];
      // The standard widths are looked up by name, so a space left as ".notdef" is looked up as
      // "space".
      const bool is_blank = code == ' ' && name == kNotDefGlyph;
      if (const auto width = GetStandardGlyphWidth(*Description().standard, is_blank ? "space" : name)) return *width;
    }
    return std::rint(FindGlyph(code).Advance());
  }

  FaceGlyph FindGlyph(uint8_t code) {
    if (TPDFFontRasterizer* program = Program()) return {program, encoding_.FindGlyph(program->Face(), code)};
    const std::string& name = encoding_.Names()[code];
    if (name == kNotDefGlyph) return {};
    std::u16string text = encoding_.TextOfName(code);
    // The name's own meaning comes first, the font's mapping to Unicode second. Only the first
    // code point is then sought.
    if (text.empty()) text = ToUnicodeText({code, 1});
    size_t position = 0;
    return Substitute().Find(name, text.empty() ? 0 : NextCodePoint(text, position));
  }

  /// Opens the embedded program, which completes the encoding. Null when there is no usable one.
  TPDFFontRasterizer* Program() {
    // The outer optional records that opening was tried, so a failure, held as a null pointer, is
    // not tried again.
    if (!program_) {
      program_ = programs_.Open(Description().program);
      if (*program_) encoding_.AdoptBuiltIn((*program_)->Face());
    }
    return program_->get();
  }

  FontSubstitute& Substitute() {
    if (!substitute_) substitute_.emplace(Description());
    return *substitute_;
  }

  template <typename T>
  using LazyVector = std::array<std::optional<T>, kSimpleFontCodes>;

  FontProgramCache& programs_;
  SimpleEncoding encoding_;
  std::unique_ptr<TPDFType3Rasterizer> type3_;
  std::optional<std::shared_ptr<TPDFFontRasterizer>> program_;
  std::optional<FontSubstitute> substitute_;
  LazyVector<double> widths_;
  LazyVector<GlyphOutline> outlines_;
};

}  // namespace

std::unique_ptr<TPDFFontCollectionData> AnalyseSimpleFont(FontDescription description, FontProgramCache& programs) {
  return std::make_unique<SimpleFont>(std::move(description), programs);
}

}  // namespace veldomark
