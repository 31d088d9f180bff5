/*
 * Reads family and style out of font names, and finds the standard font that can stand in for a
 * named one. ParseBaseFontName and StandardFontOfAlias both drop a subset tag first.
 * StandardFontOfAlias then matches the name, without blanks, against the alias table and hands
 * family and style on to StandardFontOfStyle. The alias match minds upper and lower case; the
 * search for style words does not.
 */
#include "engine/fonts/font_names.h"

#include "engine/core/text_strings.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

constexpr size_t kSubsetTagLength = 6;

/// Families, without blanks, and the standard family that has their metrics.
constexpr std::pair<std::string_view, std::string_view> kFamilyAliases[] = {
    {"Arial", "Helvetica"}, {"Courier", "Courier"}, {"CourierNew", "Courier"},  {"Helvetica", "Helvetica"},
    {"Symbol", "Symbol"},   {"Times", "Times"},     {"TimesNewRoman", "Times"}, {"ZapfDingbats", "ZapfDingbats"},
};

/// What may follow a family name without naming another design, as "Narrow" or "Black" would.
constexpr std::string_view kPlainStyleWords[] = {"MT", "PS", "Bold", "Italic", "Oblique", "Roman", "Regular", "-", ","};

// Peels known words off the front until nothing is left: "-BoldMT" goes as "-", "Bold" and "MT".
// No word in the table begins another, so their order there is free. An empty style is plain.
bool IsPlainStyle(std::string_view style) {
  while (!style.empty()) {
    const auto* word = std::ranges::find_if(kPlainStyleWords, [style](auto word) { return style.starts_with(word); });
    if (word == std::end(kPlainStyleWords)) return false;
    style.remove_prefix(word->size());
  }
  return true;
}

}  // namespace

std::string_view WithoutSubsetTag(std::string_view base_font) {
  // Only the place of the first '+' counts, not what stands before it. The result points into
  // `base_font` and lives no longer than its characters.
  return base_font.substr(base_font.find('+') == kSubsetTagLength ? kSubsetTagLength + 1 : 0);
}

std::u16string FontNameToWide(std::string_view name) { return IsValidUTF8(name) ? Utf8ToWide(name) : AnsiToWide(name); }

FontRequest ParseBaseFontName(std::string_view base_font) {
  const std::string_view name = WithoutSubsetTag(base_font);
  std::string_view family = name.substr(0, name.find_first_of(",-"));
  // One pass suffices because the suffixes are tried from the outermost inwards:
  // "ArialBoldItalicMT" loses "MT", "Italic" and "Bold" in turn. The size test keeps a font called
  // just "Bold" from ending up without a family.
  for (const std::string_view suffix : {"MT", "Italic", "Bold", "PS"}) {
    if (family.size() > suffix.size() && family.ends_with(suffix)) family.remove_suffix(suffix.size());
  }
  const std::string lower = LowerCase(name);
  const auto mentions = [&lower](std::initializer_list<std::string_view> words) {
    return std::ranges::any_of(words, [&lower](std::string_view word) { return Contains(lower, word); });
  };
  return {std::string(family), mentions({"bold", "black", "heavy", "demi"}), mentions({"italic", "oblique"})};
}

std::optional<TPDFStdFont> StandardFontOfAlias(std::string_view base_font) {
  const std::string name = ReplaceAll(WithoutSubsetTag(base_font), " ", "");
  for (const auto& [alias, family] : kFamilyAliases) {
    // A match on the beginning alone is not enough: "CourierNew" also starts with "Courier", but
    // "New" is no plain style, so the search goes on to its own entry.
    if (!name.starts_with(alias) || !IsPlainStyle(std::string_view(name).substr(alias.size()))) continue;
    const FontRequest style = ParseBaseFontName(name);
    return StandardFontOfStyle(family, style.bold, style.italic);
  }
  return std::nullopt;
}

TPDFStdFont StandardFontOfStyle(std::string_view family, bool bold, bool italic) {
  for (int id = 0; id < kStandardFontCount; ++id) {
    const StandardFontInfo& info = GetStandardFontInfo(*StandardFontFromID(id));
    if (info.family == family && info.bold == bold && info.italic == italic) return *StandardFontFromID(id);
  }
  // Reached when the family has no member of that style, as for a bold "Symbol": the style is
  // dropped before the family is.
  return StandardFontFromName(family).value_or(TPDFStdFont::kHelvetica);
}

}  // namespace veldomark
