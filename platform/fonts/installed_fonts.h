// The fonts installed on the system, through fontconfig, which is started by the first call that needs it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace veldomark {

class FontFace;

struct FontRequest {
  std::string name;  ///< A family, full or PostScript name, in UTF-8. Case and blanks do not matter.
  bool bold = false;
  bool italic = false;
};

/// Splits a style off a name: " [Bold]", " [Italic]", " [BoldItalic]", ",Bold", ",Italic" or ",BoldItalic".
FontRequest ParseStyledFontName(std::string_view name);

// Each of these opens a font file once, and keeps it open for the program's run. They return TrueType and OpenType
// fonts only, or null.

/// The font of that name, else one with the same metrics ("Arial" gives Liberation Sans).
std::shared_ptr<FontFace> FindInstalledFont(const FontRequest& request);

/// The best there is for the name, which may be generic ("serif"), and for a language such as "ja" or "zh-tw".
std::shared_ptr<FontFace> FindNearestFont(const FontRequest& request, std::string_view language = {});

/// The best font for the request among those that have the character.
std::shared_ptr<FontFace> FindFontWithCharacter(const FontRequest& request, char32_t character);

/// What a face looks like, for choosing one like it.
struct FaceLikeness {
  enum class Kind { kSans, kSerif, kMonospaced };

  std::string family;  ///< The family's name, without its style; may be empty.
  Kind kind = Kind::kSans;
  bool bold = false;
  bool italic = false;
};

/// An installed face that draws `character` and looks like `likeness`: of its family where one is installed, else
/// of its kind, weight and slant. A symbol font, whose codes draw pictures, is taken only for a character that is
/// neither a letter nor a digit. Null when no installed face draws it.
std::shared_ptr<FontFace> FindLikeFont(const FaceLikeness& likeness, char32_t character);

/// A font at a known place, without asking fontconfig.
std::shared_ptr<FontFace> OpenInstalledFont(const std::filesystem::path& file, int index = 0);

/// The language that stands for a Windows character set number (204 gives "ru"); empty for one that has none.
std::string_view LanguageOfCharset(int charset);

/// The sorted family names of the fonts that cover a Windows character set.
const std::vector<std::string>& ListInstalledFontsForCharset(int charset);

}  // namespace veldomark
