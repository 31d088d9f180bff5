// A form's default resources, "DR": the fonts and colour spaces that its fields name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/encodings/standard_fonts.h"
#include "engine/core/objects.h"
#include "platform/system/text.h"

namespace veldomark {

class TPDFFont;

/// What a form needs of its document's fonts. They all outlive the form.
class FormFontSource {
 public:
  virtual ~FormFontSource() = default;

  /// A new font, under its customary name in forms.
  virtual TPDFFont& StandardFont(TPDFStdFont font) = 0;
  /// The embedded font that has most of the text's characters, made on first need; null when none is installed.
  virtual TPDFFont* FallbackFont(std::u16string_view text) = 0;
  /// An embedded installed face like `like` that has every character of the text; null when none has.
  virtual TPDFFont* LikeFont(TPDFFont& like, std::u16string_view text) = 0;
  /// The document's own object for a font dictionary, which may be a subset that can still grow; or null.
  virtual TPDFFont* FindFont(const TPDFDictionary& dictionary) = 0;
};

/// Fonts are counted from 0.
class DefaultResources {
 public:
  DefaultResources(TPDFDictionary& form, FormFontSource& source);
  ~DefaultResources();

  /// Null when the form has no such dictionary.
  TPDFDictionary* Dictionary() const { return form_.Find<TPDFDictionary>("DR"); }
  /// The same as an indirect object, made when the form has none, for appearance streams to use as their resources.
  TPDFDictionary* ShareWithAppearances();

  TPDFDictionary* GetFormFontDict() const { return form_.FindPath<TPDFDictionary>({"DR", "Font"}); }
  int FontCount() const;
  /// The resource name of a font; empty when out of range.
  std::string_view GetFontKey(int index) const;
  /// That of the first font, or of Helvetica when there is none.
  std::string_view GetDefaultFontKey() const;
  /// The BaseFont of the font with that resource name.
  std::string_view GetFontName(std::string_view key) const;
  /// Enters the font under its own name and returns its position. A form without a default appearance gets one.
  int AddFont(const TPDFFont& font);

  /// The font with that resource name. A standard font's customary name adds that font when it is missing.
  TPDFFont* GetFont(std::string_view key);
  /// `wanted`, unless it lacks some of the text's characters: then an installed face like it that has them all, else
  /// another font that has more of them, which is added.
  TPDFFont& FontForText(TPDFFont& wanted, std::u16string_view text);
  /// For when font dictionaries may have been replaced.
  void ForgetFonts();

  void UseSeparationColor(std::string_view name, TPDFIndRef* color_space);

 private:
  struct KnownFont {
    const TPDFDictionary* dictionary = nullptr;
    TPDFFont* font = nullptr;
    std::unique_ptr<TPDFFont> own;  ///< Unless the document has one.
  };

  TPDFFont* FindOrAddFallback(std::u16string_view text);

  TPDFDictionary& form_;
  FormFontSource& source_;
  StringMap<KnownFont> fonts_;
  std::vector<TPDFFont*> fallbacks_;
};

/// "Helv" and its like.
std::string_view StandardFontKey(TPDFStdFont font);

}  // namespace veldomark
