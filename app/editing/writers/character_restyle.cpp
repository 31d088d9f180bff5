/*
 * Gives a range of a text line's characters one new style value, be it font, size, colour or
 * render mode. Characters refer to fonts by index, so nothing is changed in place: a restyled copy
 * of each font met in the range is appended to the line's fonts, and the characters are pointed at
 * it. Offsets in UTF-16 units are first turned into code point positions, the unit in which
 * characters are indexed.
 */
#include "app/editing/writers/character_restyle.h"

#include <algorithm>
#include <map>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_fonts.h"
#include "app/editing/writers/state_settings.h"
#include "app/model/translation.h"
#include "platform/system/numbers.h"
#include "platform/system/unicode.h"

namespace veldomark::app {
namespace {

/// `font` given the new value; false when it cannot take it.
bool Restyled(LineFont& font, const CharacterRestyle& restyle, const ContentState& state, PageFonts& fonts) {
  const StateValue& value = restyle.value;
  const SettingContext context{.state = state, .decimals = 3};
  switch (restyle.key) {
    case StateKey::kFontName:
      font.name = value.text;
      font.encoding = value.text.empty() ? nullptr : fonts.Encoding(value.text);
      return font.encoding != nullptr;
    case StateKey::kFontSize: {
      // The value is the size as seen on the page, so the matrix scale is divided out: 12 at a
      // scale of 2 is stored as 6. Written as negated comparisons, the test turns away NaN as well
      // as zero and negatives.
      const double scale = state.matrix_scale;
      if (!(value.number > 0) || !(scale > 0)) return false;
      font.size_value = value.number / scale;
      font.size.clear();
      AppendExactDecimal(font.size, font.size_value);
      return true;
    }
    case StateKey::kFillColor:
    case StateKey::kStrokeColor: {
      std::string& side = restyle.key == StateKey::kFillColor ? font.style.fill : font.style.stroke;
      side = SettingText(restyle.key, value, context);
      return !side.empty();
    }
    case StateKey::kRenderMode:
      if (value.number < 0 || value.number > 7) return false;
      font.style.render_mode = static_cast<int>(value.number);
      return true;
    default:
      return false;
  }
}

}  // namespace

QString OwnedTextStyleRefusal() {
  return Tr("Ce texte est dessiné par un champ ou une annotation : sa police est celle de son propriétaire.");
}

// Offsets outside the text are clamped to it. With "a😀b", the offsets 1 to 3 give {1, 2}, as the
// emoji takes two units but counts once.
std::pair<std::size_t, std::size_t> RestyledCodePoints(std::u16string_view text, const CharacterRestyle& restyle) {
  const auto points = [&](qsizetype end) {
    const std::size_t until = static_cast<std::size_t>(std::clamp<qsizetype>(end, 0, std::ssize(text)));
    std::size_t count = 0;
    for (std::size_t at = 0; at < until; ++count) NextCodePoint(text, at);
    return count;
  };
  return {points(restyle.from), points(restyle.to)};
}

QString RestyleCharacters(const ContentTree& tree, int first_show, const CharacterRestyle& restyle, std::size_t from,
                          std::size_t to, std::vector<std::size_t>& own_fonts, LineFonts& line, PageFonts& fonts) {
  const ContentState& state = tree.State(first_show);
  // Keeps characters that shared a font sharing its copy. With two fonts and own_fonts {0, 0, 1,
  // 0}, restyling 1 to 4 appends fonts 2 and 3 and leaves {0, 2, 3, 2}.
  std::map<std::size_t, std::size_t> restyled;  // From a font of the line to the same in the new style.
  for (std::size_t at = from; at < std::min(to, own_fonts.size()); ++at) {
    std::size_t& font = own_fonts[at];
    auto known = restyled.find(font);
    if (known == restyled.end()) {
      LineFont changed = line.fonts[font];
      changed.shown = 0;
      changed.restyled = true;
      // A refusal here leaves earlier characters already pointed at their copies, so the caller
      // must not use own_fonts and line after a non-empty result.
      if (!Restyled(changed, restyle, state, fonts)) {
        return restyle.key == StateKey::kFontName ? Tr("La police de ce texte est introuvable.")
                                                  : Tr("Ce texte ne peut pas être modifié.");
      }
      line.fonts.push_back(std::move(changed));
      known = restyled.emplace(font, line.fonts.size() - 1).first;
    }
    font = known->second;
  }
  return {};
}

}  // namespace veldomark::app
