#include "app/editing/content/engine_page_fonts.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/editing/content/form_content.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"
#include "platform/fonts/font_face.h"
#include "platform/fonts/installed_fonts.h"
#include "platform/system/numbers.h"
#include "platform/system/unicode.h"

namespace veldomark::app {
namespace {

/// One of the engine's fonts.
class EngineEncoding final : public TextEncoding {
 public:
  EngineEncoding(TZaltoPDF& engine, int font_id) : engine_(engine), font_id_(font_id) {
    engine.SelectFont(font_id);
    const int type = engine.FontType();
    two_byte_ = type == font_type::kType1Cid || type == font_type::kTrueTypeCid || type == font_type::kCjk ||
                type == font_type::kUnicode;
    vertical_ = two_byte_ && engine.FontWritesVertically() == 1;
  }

  std::optional<std::string> Codes(char32_t character) override {
    engine_.SelectFont(font_id_);
    if (engine_.FontHasCharacter(static_cast<int>(character)) != 1) return std::nullopt;
    std::u16string text;
    AppendCodePoint(text, character);
    std::string codes = engine_.GetFontCharacterCodesToString(text);
    return codes.empty() ? std::nullopt : std::optional(std::move(codes));
  }
  std::optional<double> Width(char32_t character) override {
    if (character > 0xFFFF || engine_.SelectFont(font_id_) != 1) return std::nullopt;
    return engine_.CharWidth(static_cast<int>(character));
  }
  bool TwoByteCodes() const override { return two_byte_; }
  bool Vertical() const override { return vertical_; }
  int Id() const { return font_id_; }

 private:
  TZaltoPDF& engine_;
  int font_id_;
  bool two_byte_ = false;
  bool vertical_ = false;
};

/// The engine's ID of the font that is object `object_number`; 0 when none is.
int FontIdOfObject(TZaltoPDF& engine, int object_number) {
  engine.FindFonts();
  for (int index = 1, count = engine.FontCount(); index <= count; ++index) {
    const int id = engine.GetFontID(index);
    if (engine.SelectFont(id) == 1 && engine.GetFontObjectNumber() == object_number) return id;
  }
  return 0;
}

/// The fonts that the engine's selected page names, or those of a form XObject's own resources.
class EnginePageFonts final : public PageFonts {
 public:
  EnginePageFonts(TZaltoPDF& engine, int stream_object)
      : engine_(engine),
        in_form_(stream_object != 0),
        form_fonts_(in_form_ ? FormFontObjects(engine, stream_object) : std::unordered_map<std::string, int>()) {}

  std::optional<FallbackFont> Fallback(char32_t character, std::string_view like) override {
    // An installed font is entered in the page's resources, which a form's content does not read.
    if (in_form_) return std::nullopt;
    for (const auto& [name, font] : fallbacks_) {
      if (font.encoding->Codes(character)) return font;
    }
    QString family;
    if (TextEncoding* original = Encoding(like);
        original && engine_.SelectFont(static_cast<EngineEncoding*>(original)->Id()) == 1) {
      family = QString::fromStdU16String(engine_.FontFamily());
    }
    const std::shared_ptr<FontFace> face = FindFontWithCharacter({family.toStdString()}, character);
    if (!face) return std::nullopt;
    const std::u16string name = Utf8ToWide(face->FamilyName());
    const int id = engine_.AddUnicodeFont(name, 0, 0);
    if (id <= 0) return std::nullopt;
    // Entered in the page's resources, under the name that the content will use.
    engine_.SetUpdateMode(0);
    engine_.SelectFont(id);
    engine_.SetUpdateMode(1);
    FallbackFont font{"/" + WideToAnsi(engine_.FontReference()), QString::fromStdU16String(name), nullptr};
    auto& encoding = encodings_.emplace_back(std::make_unique<EngineEncoding>(engine_, id));
    font.encoding = encoding.get();
    if (!font.encoding->Codes(character)) return std::nullopt;
    return fallbacks_.emplace(font.resource_name, font).first->second;
  }

  TextEncoding* Encoding(std::string_view resource_name) override {
    if (const auto fallback = fallbacks_.find(std::string(resource_name)); fallback != fallbacks_.end()) {
      return fallback->second.encoding;
    }
    const auto [known, is_new] = by_name_.try_emplace(std::string(resource_name));
    if (!is_new) return known->second.get();
    if (!form_fonts_.empty()) {
      const auto font = form_fonts_.find(ResourceKey(resource_name));
      const int id = font == form_fonts_.end() ? 0 : FontIdOfObject(engine_, font->second);
      if (id > 0) known->second = std::make_unique<EngineEncoding>(engine_, id);
    } else if (const int id = engine_.SelectPageFont(AnsiToWide(ResourceKey(resource_name))); id > 0) {
      known->second = std::make_unique<EngineEncoding>(engine_, id);
    }
    return known->second.get();
  }

 private:
  TZaltoPDF& engine_;
  bool in_form_;
  std::unordered_map<std::string, int> form_fonts_;  ///< By their keys.
  std::unordered_map<std::string, std::unique_ptr<EngineEncoding>> by_name_;
  std::vector<std::unique_ptr<EngineEncoding>> encodings_;
  std::map<std::string, FallbackFont> fallbacks_;
};

}  // namespace

std::unique_ptr<PageFonts> EnginePageFontsOf(TZaltoPDF& engine, int stream_object) {
  return std::make_unique<EnginePageFonts>(engine, stream_object);
}

}  // namespace veldomark::app
