#include "engine/content/forms/default_resources.h"

#include <algorithm>

#include "engine/content/forms/default_appearance.h"
#include "engine/core/structure.h"
#include "engine/core/text_strings.h"
#include "engine/fonts/pdf_font.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

std::optional<TPDFStdFont> StandardFontOfKey(std::string_view key) {
  for (int id = 0; id < kStandardFontCount; ++id) {
    if (StandardFontKey(*StandardFontFromID(id)) == key) return StandardFontFromID(id);
  }
  return std::nullopt;
}

std::ptrdiff_t CountMissing(TPDFFont& font, std::u16string_view text) {
  constexpr char32_t kNoBreakSpace = 0xA0;
  return std::ranges::count_if(UTF16ToCodePoints(text), [&](char32_t character) {
    return character >= U' ' && character != kNoBreakSpace && !font.UnicodeCharacterExists(character);
  });
}

}  // namespace

std::string_view StandardFontKey(TPDFStdFont font) { return GetStandardFontInfo(font).form_name; }

DefaultResources::DefaultResources(TPDFDictionary& form, FormFontSource& source) : form_(form), source_(source) {}
DefaultResources::~DefaultResources() = default;

TPDFDictionary* DefaultResources::ShareWithAppearances() {
  TPDFDictionary* resources = form_.Find("DR") ? Dictionary() : form_.AddDictionary("DR");
  if (!resources) return nullptr;
  if (!resources->IsIndirect()) {
    resources = form_.Owner().MakeIndirect(form_.Owner().Clone(resources));
    form_.Add("DR", resources);
  }
  if (!resources->Has("ProcSet")) {
    TPDFArray* sets = resources->AddArray("ProcSet");
    sets->AddName("PDF");
    sets->AddName("Text");
  }
  return resources;
}

int DefaultResources::FontCount() const { return GetFormFontDict() ? GetFormFontDict()->Count() : 0; }

std::string_view DefaultResources::GetFontKey(int index) const {
  return index >= 0 && index < FontCount() ? GetFormFontDict()->Entries()[index].key : std::string_view();
}

std::string_view DefaultResources::GetDefaultFontKey() const {
  return FontCount() > 0 ? GetFontKey(0) : StandardFontKey(TPDFStdFont::kHelvetica);
}

std::string_view DefaultResources::GetFontName(std::string_view key) const {
  return NameOf(form_.FindPath({"DR", "Font", key, "BaseFont"}));
}

int DefaultResources::AddFont(const TPDFFont& font) {
  TPDFDictionary* fonts = form_.EnsureDictionary("DR")->EnsureDictionary("Font");
  fonts->Add(font.Name(), font.IndRef()->Obj());
  if (!form_.Has("DA")) form_.AddString("DA", DefaultAppearance("").WithFont(font.Name()));
  return fonts->FindIndexByKeyName(font.Name());
}

TPDFFont* DefaultResources::GetFont(std::string_view key) {
  auto* dictionary = form_.FindPath<TPDFDictionary>({"DR", "Font", key});
  if (!dictionary) {
    const std::optional<TPDFStdFont> standard = StandardFontOfKey(key);
    if (!standard) return nullptr;
    TPDFFont& font = source_.StandardFont(*standard);
    AddFont(font);
    return &font;
  }

  KnownFont& known = fonts_[std::string(key)];
  if (known.dictionary == dictionary) return known.font;
  known = {.dictionary = dictionary, .font = source_.FindFont(*dictionary)};
  if (!known.font || known.font->Name() != key) {
    known.own = std::make_unique<TPDFFont>(form_.Owner(), std::string(key));
    known.own->PopulateFromDictionary(*dictionary);
    known.font = known.own.get();
  }
  return known.font;
}

TPDFFont& DefaultResources::FontForText(TPDFFont& wanted, std::u16string_view text) {
  const std::ptrdiff_t missing = CountMissing(wanted, text);
  // The glyphs of a symbol font are addressed by their codes, not by what they depict.
  if (missing == 0 || wanted.FontName() == "Symbol" || wanted.FontName() == "ZapfDingbats") return wanted;
  // As typing into a line of the page takes one: a field in a serif shows its accents in a serif.
  if (TPDFFont* like = source_.LikeFont(wanted, text)) {
    form_.EnsureDictionary("DR")->EnsureDictionary("Font")->Add(like->Name(), like->IndRef()->Obj());
    return *like;
  }
  TPDFFont* fallback = FindOrAddFallback(text);
  return fallback && CountMissing(*fallback, text) < missing ? *fallback : wanted;
}

TPDFFont* DefaultResources::FindOrAddFallback(std::u16string_view text) {
  if (FitsAnsi(text)) {
    TPDFFont* helvetica = GetFont(StandardFontKey(TPDFStdFont::kHelvetica));
    if (CountMissing(*helvetica, text) == 0) return helvetica;
  }
  for (TPDFFont* font : fallbacks_) {
    if (CountMissing(*font, text) == 0) return font;
  }
  TPDFFont* font = source_.FallbackFont(text);
  if (!font || std::ranges::count(fallbacks_, font) > 0) return font;
  form_.EnsureDictionary("DR")->EnsureDictionary("Font")->Add(font->Name(), font->IndRef()->Obj());
  return fallbacks_.emplace_back(font);
}

void DefaultResources::ForgetFonts() { fonts_.clear(); }

void DefaultResources::UseSeparationColor(std::string_view name, TPDFIndRef* color_space) {
  form_.EnsureDictionary("DR")->EnsureDictionary("ColorSpace")->Add(name, Resolve(color_space));
}

}  // namespace veldomark
