/*
 * Looks up, encodes and measures text in the engine's fonts, for the content of a page or of a
 * form XObject. EnginePageFonts turns a resource name into an engine font ID and wraps it in an
 * EngineEncoding, which it owns and hands out as a raw pointer that lives as long as it does. When
 * a font has no codes for a character, Fallback adds an installed font and registers its resource
 * name, so that later lookups of that name find it. All of this shares the engine's selected font,
 * so an encoding selects its own again before each question to the engine.
 */
#include "app/editing/content/engine_page_fonts.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "app/editing/content/form_content.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/numbers.h"
#include "platform/system/unicode.h"

namespace veldomark::app {
namespace {

/// One of the engine's fonts.
class EngineEncoding final : public TextEncoding {
 public:
  // Leaves the font selected. Its type and direction are read once here, so that TwoByteCodes and
  // Vertical answer without changing the engine's selection.
  EngineEncoding(TZaltoPDF& engine, int font_id) : engine_(engine), font_id_(font_id) {
    engine.SelectFont(font_id);
    const int type = engine.FontType();
    two_byte_ = type == font_type::kType1Cid || type == font_type::kTrueTypeCid || type == font_type::kCjk ||
                type == font_type::kUnicode;
    // Only a two-byte font is asked for its direction; others count as horizontal.
    vertical_ = two_byte_ && engine.FontWritesVertically() == 1;
  }

  std::optional<std::string> Codes(char32_t character) override {
    engine_.SelectFont(font_id_);
    if (engine_.FontHasCharacter(static_cast<int>(character)) != 1) return std::nullopt;
    std::u16string text;
    AppendCodePoint(text, character);
    std::string codes = engine_.GetFontCharacterCodesToString(text);
    // Empty codes are reported like a missing character: Fallback takes any value from here as
    // proof that the font can draw it.
    return codes.empty() ? std::nullopt : std::optional(std::move(codes));
  }
  std::optional<double> Width(char32_t character) override {
    // A character past U+FFFF, such as U+1F600, has no width here, whatever the font.
    if (character > 0xFFFF || engine_.SelectFont(font_id_) != 1) return std::nullopt;
    return engine_.CharWidth(static_cast<int>(character));
  }
  std::vector<std::string_view> SplitCodes(std::string_view bytes) override {
    if (!two_byte_ || engine_.SelectFont(font_id_) != 1) return TextEncoding::SplitCodes(bytes);
    // A composite font's CMap may mix codes of one byte and of more.
    std::vector<std::string_view> codes;
    for (const int length : engine_.GetFontCodeLengths(bytes)) {
      // `substr` stops at the end of the bytes, and the prefix removed is what it really took, so
      // a length that is too long cannot overrun. With 5 bytes and lengths 1 and 2, the codes are
      // of 1 and 2 bytes, and the last 2 bytes follow as one more code.
      codes.push_back(bytes.substr(0, static_cast<std::size_t>(length)));
      bytes.remove_prefix(codes.back().size());
    }
    if (!bytes.empty()) codes.push_back(bytes);
    return codes;
  }
  std::vector<ShownCode> ReadCodes(std::string_view bytes) override {
    std::vector<ShownCode> codes;
    if (engine_.SelectFont(font_id_) != 1) return codes;
    for (const ShownFontCode& code : engine_.GetFontShownCodes(bytes)) {
      std::u32string text;
      // One code may stand for several characters, and a surrogate pair becomes a single one;
      // `NextCodePoint` moves `at` forward.
      for (std::size_t at = 0; at < code.text.size();) text += NextCodePoint(code.text, at);
      codes.push_back({std::move(text), code.width});
    }
    return codes;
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
  // The engine counts its fonts from 1. The search selects each font in turn and leaves the match
  // selected, so the caller's earlier selection is lost.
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
        stream_object_(stream_object),
        form_fonts_(in_form_ ? FormFontObjects(engine, stream_object) : std::unordered_map<std::string, int>()) {}

  std::optional<FallbackFont> Fallback(char32_t character, std::string_view like) override {
    // The cast holds because each encoding that Encoding returns, fallbacks included, was created
    // as an EngineEncoding.
    auto* original = static_cast<EngineEncoding*>(Encoding(like));
    if (!original) return std::nullopt;
    // Keyed by font ID and not by name, so two resource names of the same font share their
    // fallbacks. A font added for one character is tried for the next before another is added.
    std::vector<FallbackFont>& added = fallbacks_of_[original->Id()];
    for (const FallbackFont& font : added) {
      if (font.encoding->Codes(character)) return font;
    }
    const int id = engine_.AddFontLike(original->Id(), static_cast<int>(character));
    if (id <= 0) return std::nullopt;
    // Entered in the resources that the content reads, under the name that it will use.
    std::string resource;
    if (in_form_) {
      resource = WideToAnsi(engine_.UseSelectedFontInForm(stream_object_));
    } else {
      engine_.SetUpdateMode(0);
      engine_.SelectFont(id);
      engine_.SetUpdateMode(1);
      resource = WideToAnsi(engine_.FontReference());
    }
    if (resource.empty()) return std::nullopt;
    FallbackFont font{"/" + resource, QString::fromStdU16String(engine_.FontName()), nullptr};
    // The encoding is held by its own pointer, so its address stays good when the vector grows.
    font.encoding = encodings_.emplace_back(std::make_unique<EngineEncoding>(engine_, id)).get();
    if (!font.encoding->Codes(character)) return std::nullopt;
    by_resource_.emplace(font.resource_name, font.encoding);
    return added.emplace_back(std::move(font));
  }

  TextEncoding* Encoding(std::string_view resource_name) override {
    // Fallbacks come first: their names, slash included, must give the added font even if the same
    // name was looked up before and cached as unknown.
    if (const auto fallback = by_resource_.find(std::string(resource_name)); fallback != by_resource_.end()) {
      return fallback->second;
    }
    // The entry is made before the search, so a name without a font stays cached as null and is
    // not searched for again.
    const auto [known, is_new] = by_name_.try_emplace(std::string(resource_name));
    if (!is_new) return known->second.get();
    // A form without fonts of its own goes to the other branch and takes its names from the
    // selected page.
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
  // Must stay declared before `form_fonts_`, whose initializer reads it.
  bool in_form_;
  int stream_object_;
  std::unordered_map<std::string, int> form_fonts_;  ///< By their keys.
  std::unordered_map<std::string, std::unique_ptr<EngineEncoding>> by_name_;
  std::vector<std::unique_ptr<EngineEncoding>> encodings_;
  /// The installed fonts added for the characters that a font of the content lacks, by that font's ID.
  std::unordered_map<int, std::vector<FallbackFont>> fallbacks_of_;
  std::unordered_map<std::string, TextEncoding*> by_resource_;  ///< Those fonts, by the names the content uses.
};

}  // namespace

std::unique_ptr<PageFonts> EnginePageFontsOf(TZaltoPDF& engine, int stream_object) {
  return std::make_unique<EnginePageFonts>(engine, stream_object);
}

}  // namespace veldomark::app
