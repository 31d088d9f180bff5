#include "platform/fonts/installed_fonts.h"

#include <fontconfig/fontconfig.h>
#ifdef VELDOMARK_SANITIZE
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <span>

#include "platform/fonts/font_answers.h"
#include "platform/fonts/font_face.h"
#include "platform/system/shared_library.h"
#include "platform/system/text.h"

namespace veldomark {
namespace fontconfig {

// Every function of the library that this file calls. It is bound on first use: most runs look for no installed font.
#define VELDOMARK_FONTCONFIG_FUNCTIONS(X) \
  X(FcCharSetHasChar)                     \
  X(FcConfigGetConfigFiles)               \
  X(FcConfigGetFontDirs)                  \
  X(FcConfigGetFonts)                     \
  X(FcConfigSubstitute)                   \
  X(FcDefaultSubstitute)                  \
  X(FcFontSetMatch)                       \
  X(FcLangSetCreate)                      \
  X(FcLangSetDestroy)                     \
  X(FcLangSetEqual)                       \
  X(FcLangSetHasLang)                     \
  X(FcPatternAddInteger)                  \
  X(FcPatternAddString)                   \
  X(FcPatternCreate)                      \
  X(FcPatternDestroy)                     \
  X(FcPatternGetBool)                     \
  X(FcPatternGetCharSet)                  \
  X(FcPatternGetInteger)                  \
  X(FcPatternGetLangSet)                  \
  X(FcPatternGetString)                   \
  X(FcPatternGetWithBinding)              \
  X(FcStrListDone)                        \
  X(FcStrListNext)

VELDOMARK_BOUND_LIBRARY(VELDOMARK_FONTCONFIG_FUNCTIONS)
VELDOMARK_BIND_LIBRARY(VELDOMARK_FONTCONFIG_FUNCTIONS, "libfontconfig.so.1", "Fontconfig")

}  // namespace fontconfig

namespace {

constexpr int kDefaultCharset = 1;
constexpr int kSymbolCharset = 2;

constexpr std::pair<int, std::string_view> kCharsetLanguages[] = {
    {0, "fr"},      {77, "en"},  {128, "ja"}, {129, "ko"}, {130, "ko"}, {134, "zh-cn"},
    {136, "zh-tw"}, {161, "el"}, {162, "tr"}, {163, "vi"}, {177, "he"}, {178, "ar"},
    {186, "lt"},    {204, "ru"}, {222, "th"}, {238, "pl"}, {255, "en"},
};

template <auto Destroy>
struct DestroyWith {
  void operator()(auto* object) const { Destroy(object); }
};
using Pattern = std::unique_ptr<FcPattern, DestroyWith<fontconfig::FcPatternDestroy>>;

const FcChar8* AsFcString(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

/// Empty when the pattern has no such value.
std::string_view StringOf(const FcPattern* pattern, const char* property, int position = 0) {
  FcChar8* value = nullptr;
  fontconfig::FcPatternGetString(pattern, property, position, &value);
  return value ? reinterpret_cast<const char*>(value) : "";
}

int IntegerOf(const FcPattern* pattern, const char* property, int fallback) {
  fontconfig::FcPatternGetInteger(pattern, property, 0, &fallback);
  return fallback;
}

bool IsUsable(const FcPattern* font) {
  const std::string_view format = StringOf(font, FC_FONTFORMAT);
  FcBool outline = FcFalse;
  fontconfig::FcPatternGetBool(font, FC_OUTLINE, 0, &outline);
  return outline && (format == "TrueType" || format == "CFF");
}

const std::vector<FcPattern*>& UsableFonts() {
  static const std::vector<FcPattern*> fonts = [] {
#ifdef VELDOMARK_SANITIZE
    const __lsan::ScopedDisabler disabler;  // Fontconfig loses a few bytes while it reads its configuration.
#endif
    std::vector<FcPattern*> usable;
    if (const FcFontSet* all = fontconfig::FcConfigGetFonts(nullptr, FcSetSystem)) {
      std::ranges::copy_if(std::span(all->fonts, static_cast<size_t>(all->nfont)), std::back_inserter(usable),
                           IsUsable);
    }
    return usable;
  }();
  return fonts;
}

/// Fontconfig, which matches and substitutes, is asked by one thread at a time.
std::mutex& FontconfigMutex() {
  static std::mutex mutex;
  return mutex;
}

FontAnswers::Answer AnswerOf(const FcPattern* font) {
  return font ? FontAnswers::Answer{std::string(StringOf(font, FC_FILE)), IntegerOf(font, FC_INDEX, 0)}
              : FontAnswers::Answer();
}

std::string Folded(std::string_view name) {
  std::string folded = LowerCase(name);
  std::erase_if(folded, [](char c) { return c == ' ' || c == '-'; });
  return folded;
}

/// The fonts that have a name, under any of the values of one property.
class NameIndex {
 public:
  explicit NameIndex(std::initializer_list<const char*> properties) {
    for (FcPattern* font : UsableFonts()) {
      for (const char* property : properties) {
        for (int i = 0; !StringOf(font, property, i).empty(); ++i)
          fonts_[Folded(StringOf(font, property, i))].push_back(font);
      }
    }
  }

  std::span<FcPattern* const> Find(std::string_view name) const {
    const auto found = fonts_.find(Folded(name));
    return found == fonts_.end() ? std::span<FcPattern* const>() : found->second;
  }

 private:
  StringMap<std::vector<FcPattern*>> fonts_;
};

const FcPattern* NearestStyle(std::span<FcPattern* const> fonts, const FontRequest& request) {
  const auto distance = [&request](const FcPattern* font) {
    constexpr int kWrongSlant = 1000;
    constexpr int kWrongWidth = 10;
    const bool italic = IntegerOf(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    return (italic != request.italic ? kWrongSlant : 0) +
           std::abs(IntegerOf(font, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL) * kWrongWidth +
           std::abs(IntegerOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR) -
                    (request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR));
  };
  return fonts.empty() ? nullptr : *std::ranges::min_element(fonts, {}, distance);
}

/// The request as a pattern, with the families that the system's configuration offers in its place.
Pattern ConfiguredPattern(const FontRequest& request, std::string_view language = {}) {
  Pattern pattern(fontconfig::FcPatternCreate());
  fontconfig::FcPatternAddString(pattern.get(), FC_FAMILY, AsFcString(request.name));
  fontconfig::FcPatternAddInteger(pattern.get(), FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  fontconfig::FcPatternAddInteger(pattern.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  if (!language.empty()) fontconfig::FcPatternAddString(pattern.get(), FC_LANG, AsFcString(std::string(language)));
  fontconfig::FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  fontconfig::FcDefaultSubstitute(pattern.get());
  return pattern;
}

/// The best match among the usable fonts that pass a test.
template <typename Test>
FontAnswers::Answer MatchAmong(const FontRequest& request, std::string_view language, Test test) {
  std::vector<FcPattern*> fonts;
  std::ranges::copy_if(UsableFonts(), std::back_inserter(fonts), test);
  if (fonts.empty()) return {};
  const Pattern pattern = ConfiguredPattern(request, language);
  const int count = static_cast<int>(fonts.size());
  FcFontSet set{count, count, fonts.data()};
  FcFontSet* sets[] = {&set};
  FcResult result{};
  const Pattern match(fontconfig::FcFontSetMatch(nullptr, sets, 1, pattern.get(), &result));
  return AnswerOf(match.get());
}

bool CoversLanguage(const FcPattern* font, std::string_view language) {
  FcLangSet* languages = nullptr;
  return fontconfig::FcPatternGetLangSet(font, FC_LANG, 0, &languages) == FcResultMatch &&
         fontconfig::FcLangSetHasLang(languages, AsFcString(std::string(language))) == FcLangEqual;
}

bool CoversCharset(const FcPattern* font, int charset) {
  if (charset == kDefaultCharset) return true;
  if (charset != kSymbolCharset) return CoversLanguage(font, LanguageOfCharset(charset));
  FcBool symbol = FcFalse;
  fontconfig::FcPatternGetBool(font, FC_SYMBOL, 0, &symbol);
  FcLangSet* languages = nullptr;
  fontconfig::FcPatternGetLangSet(font, FC_LANG, 0, &languages);
  const std::unique_ptr<FcLangSet, DestroyWith<fontconfig::FcLangSetDestroy>> none(fontconfig::FcLangSetCreate());
  return symbol || !languages || fontconfig::FcLangSetEqual(languages, none.get());
}

/// The files and folders whose change may change fontconfig's answers: its configuration files and their folders,
/// its font folders and those that hold them, the folders of the fonts, and the places where a user's own fonts and
/// configuration would be created.
std::vector<std::filesystem::path> ConfigurationPaths() {
  std::set<std::filesystem::path> paths;
  const auto add_with_folder = [&](const std::filesystem::path& path) {
    paths.insert(path);
    paths.insert(path.parent_path());
  };
  for (FcStrList* list : {fontconfig::FcConfigGetConfigFiles(nullptr), fontconfig::FcConfigGetFontDirs(nullptr)}) {
    if (!list) continue;
    while (const FcChar8* item = fontconfig::FcStrListNext(list)) add_with_folder(reinterpret_cast<const char*>(item));
    fontconfig::FcStrListDone(list);
  }
  for (const FcPattern* font : UsableFonts())
    paths.insert(std::filesystem::path(StringOf(font, FC_FILE)).parent_path());
  const auto folder = [](const char* variable, const std::filesystem::path& otherwise) {
    const char* value = std::getenv(variable);
    return value && *value == '/' ? std::filesystem::path(value) : otherwise;
  };
  const char* home_variable = std::getenv("HOME");
  const std::filesystem::path home = home_variable ? home_variable : "";
  const std::filesystem::path config = folder("XDG_CONFIG_HOME", home / ".config") / "fontconfig";
  for (const std::filesystem::path& path :
       {config / "fonts.conf", config / "conf.d", home / ".fonts.conf", home / ".fonts",
        folder("XDG_DATA_HOME", home / ".local/share") / "fonts"}) {
    add_with_folder(path);
  }
  paths.erase("");
  return {paths.begin(), paths.end()};
}

FontAnswers& Answers() {
  static FontAnswers answers(FontAnswers::DefaultFile());
  return answers;
}

std::string Question(std::string_view kind, const FontRequest& request, std::string_view detail) {
  return std::string(kind) + "\t" + request.name + "\t" + (request.bold ? "b" : "") + (request.italic ? "i" : "") +
         "\t" + std::string(detail);
}

/// The font that answers a question: as an earlier run learnt it, or else as `ask` finds it with fontconfig.
std::shared_ptr<FontFace> Answered(std::string question, const std::function<FontAnswers::Answer()>& ask) {
  if (const std::optional<FontAnswers::Answer> known = Answers().Find(question)) {
    if (known->file.empty()) return nullptr;
    if (auto face = OpenInstalledFont(known->file, known->index)) return face;
  }
  FontAnswers::Answer answer;
  {
    const std::lock_guard lock(FontconfigMutex());
    answer = ask();
    Answers().Remember(std::move(question), answer, ConfigurationPaths);
  }
  return answer.file.empty() ? nullptr : OpenInstalledFont(answer.file, answer.index);
}

}  // namespace

FontRequest ParseStyledFontName(std::string_view name) {
  for (const std::string_view style : {" [Bold]", " [Italic]", " [BoldItalic]", ",Bold", ",Italic", ",BoldItalic"}) {
    if (name.ends_with(style)) {
      return {std::string(name.substr(0, name.size() - style.size())), Contains(style, "Bold"),
              Contains(style, "Italic")};
    }
  }
  return {std::string(name)};
}

namespace {

/// The fonts by family name; by full or PostScript name.
const NameIndex& Families() {
  static const NameIndex families({FC_FAMILY});
  return families;
}
const NameIndex& Faces() {
  static const NameIndex faces({FC_FULLNAME, FC_POSTSCRIPT_NAME});
  return faces;
}

/// The font of the request's name, else of a family that the configuration gives the same metrics, among those that
/// pass a test.
template <typename Test>
FontAnswers::Answer FindNamed(const FontRequest& request, Test test) {
  const auto nearest = [&](std::span<FcPattern* const> named) {
    std::vector<FcPattern*> fonts;
    std::ranges::copy_if(named, std::back_inserter(fonts), test);
    return NearestStyle(fonts, request);
  };
  for (const NameIndex* index : {&Families(), &Faces()}) {
    if (const FcPattern* font = nearest(index->Find(request.name))) return AnswerOf(font);
  }
  // The configuration binds the families with the same metrics strongly, and mere look-alikes weakly.
  const Pattern pattern = ConfiguredPattern(request);
  FcValue family;
  FcValueBinding binding;
  for (int i = 0; fontconfig::FcPatternGetWithBinding(pattern.get(), FC_FAMILY, i, &family, &binding) == FcResultMatch;
       ++i) {
    if (binding == FcValueBindingWeak) continue;
    if (const FcPattern* font = nearest(Families().Find(StringOf(pattern.get(), FC_FAMILY, i)))) return AnswerOf(font);
  }
  return {};
}

bool HasCharacter(const FcPattern* font, char32_t character) {
  FcCharSet* characters = nullptr;
  return fontconfig::FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch &&
         fontconfig::FcCharSetHasChar(characters, character);
}

bool IsSymbolFont(const FcPattern* font) {
  FcBool symbol = FcFalse;
  fontconfig::FcPatternGetBool(font, FC_SYMBOL, 0, &symbol);
  return symbol;
}

/// Arrows, shapes, dingbats, pictographs and private characters: what a symbol font may draw as well as a text face.
bool IsPicture(char32_t character) {
  constexpr char32_t kArrows = 0x2190, kLastSymbols = 0x2BFF, kPrivate = 0xE000, kLastPrivate = 0xF8FF;
  constexpr char32_t kPictographs = 0x1F000;
  return (character >= kArrows && character <= kLastSymbols) || (character >= kPrivate && character <= kLastPrivate) ||
         character >= kPictographs;
}

/// For each kind of face, the family that PDF files most often use, which the configuration gives look-alikes of
/// and then the system's own preferences for the kind.
constexpr std::string_view kGenericFamilies[] = {"Helvetica", "Times", "Courier"};

/// As many faces that draw pictures for letters as a search for a like face passes over.
constexpr int kMostPictureFaces = 4;

/// Whether a face that names its glyphs gives "a" or "0" a glyph of another name: a dingbat or symbol font that
/// draws pictures, or Greek letters, at the codes of letters and digits, and that fontconfig takes for a text face.
bool DrawsPicturesForLetters(FontFace& face) {
  constexpr std::pair<char32_t, std::string_view> kNamed[] = {{U'a', "a"}, {U'0', "zero"}};
  return std::ranges::any_of(kNamed, [&face](const auto& named) {
    const GlyphIndex glyph = face.GlyphOfCharacter(named.first);
    const std::string name = glyph ? face.NameOfGlyph(glyph) : std::string();
    return !name.empty() && name != named.second && !name.starts_with("uni");
  });
}

}  // namespace

std::shared_ptr<FontFace> FindInstalledFont(const FontRequest& request) {
  return Answered(Question("installed", request, {}),
                  [&] { return FindNamed(request, [](const FcPattern*) { return true; }); });
}

std::shared_ptr<FontFace> FindLikeFont(const FaceLikeness& likeness, char32_t character) {
  const auto kind = static_cast<std::size_t>(likeness.kind);
  const FontRequest request{likeness.family, likeness.bold, likeness.italic};
  const bool picture = IsPicture(character);
  std::shared_ptr<FontFace> face =
      Answered(Question("like", request, std::string(kGenericFamilies[kind]) + " " + std::to_string(character)), [&] {
        std::set<const FcPattern*> refused;
        const auto draws = [&](const FcPattern* font) {
          return HasCharacter(font, character) && (picture || !IsSymbolFont(font)) && !refused.contains(font);
        };
        // The search starts again without a face that draws pictures for letters, which fontconfig cannot tell.
        for (int tries = 0; tries < kMostPictureFaces; ++tries) {
          FontAnswers::Answer answer = request.name.empty() ? FontAnswers::Answer() : FindNamed(request, draws);
          if (answer.file.empty()) {
            answer = MatchAmong({std::string(kGenericFamilies[kind]), likeness.bold, likeness.italic}, {}, draws);
          }
          if (answer.file.empty()) return answer;
          const std::shared_ptr<FontFace> found = OpenInstalledFont(answer.file, answer.index);
          if (!found || picture || !DrawsPicturesForLetters(*found)) return answer;
          for (const FcPattern* font : UsableFonts()) {
            if (StringOf(font, FC_FILE) == answer.file && IntegerOf(font, FC_INDEX, 0) == answer.index)
              refused.insert(font);
          }
        }
        return FontAnswers::Answer();
      });
  // Fontconfig's character sets are its own reading of the font's tables; the face itself must agree.
  return face && face->GlyphOfCharacter(character) != 0 ? face : nullptr;
}

std::shared_ptr<FontFace> FindNearestFont(const FontRequest& request, std::string_view language) {
  return Answered(Question("nearest", request, language), [&] {
    return MatchAmong(request, language,
                      [language](const FcPattern* font) { return language.empty() || CoversLanguage(font, language); });
  });
}

std::shared_ptr<FontFace> FindFontWithCharacter(const FontRequest& request, char32_t character) {
  return Answered(Question("character", request, std::to_string(character)), [&] {
    return MatchAmong(request, {}, [character](const FcPattern* font) { return HasCharacter(font, character); });
  });
}

std::shared_ptr<FontFace> OpenInstalledFont(const std::filesystem::path& file, int index) {
  static std::mutex mutex;
  static std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>> faces;
  const std::lock_guard lock(mutex);
  const auto [entry, is_new] = faces.try_emplace({file.native(), index});
  if (is_new) entry->second = FontFace::FromFile(file, index);
  return entry->second;
}

std::string_view LanguageOfCharset(int charset) {
  const auto* row = std::ranges::find(kCharsetLanguages, charset, &std::pair<int, std::string_view>::first);
  return row != std::end(kCharsetLanguages) ? row->second : std::string_view();
}

const std::vector<std::string>& ListInstalledFontsForCharset(int charset) {
  static std::map<int, std::vector<std::string>> lists;  // A list, once made, never changes.
  const std::lock_guard lock(FontconfigMutex());
  const auto [entry, is_new] = lists.try_emplace(charset);
  if (is_new) {
    std::map<std::string, std::string_view> families;  // Sorted and distinct, whatever the case.
    for (const FcPattern* font : UsableFonts()) {
      const std::string_view family = StringOf(font, FC_FAMILY);
      if (!family.empty() && CoversCharset(font, charset)) families.emplace(LowerCase(family), family);
    }
    for (const auto& [key, family] : families) entry->second.emplace_back(family);
  }
  return entry->second;
}

}  // namespace veldomark
