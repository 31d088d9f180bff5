/*
 * Turns the colour text of HTML attributes into paint colours in two stages. Text is first brought
 * to a form of eight characters, with names looked up in a sorted table and unusable lengths
 * replaced by black. The pairs of hex digits in that form are then read as components from 0 to 1.
 * The "##" at the start is what tells three RGB components from four CMYK ones, and the fixed
 * length is what lets the digits be read without further bounds checks.
 */
#include "engine/content/html/html_colors.h"

#include <algorithm>
#include <iterator>

#include "platform/system/text.h"

namespace veldomark {
namespace {

// The arrays hold the text itself, with its closing zero. The longest name,
// "lightgoldenrodyellow", has 20 characters and so just fits; a longer one needs a larger array or
// it will not compile. The digits are six, for red, green and blue, without a prefix.
struct NamedColor {
  char name[21];
  char digits[7];
};

// Sorted by name.
constexpr NamedColor kNamedColors[] = {{"aliceblue", "F0F8FF"},
                                       {"antiquewhite", "FAEBD7"},
                                       {"aqua", "00FFFF"},
                                       {"aquamarine", "7FFFD4"},
                                       {"azure", "F0FFFF"},
                                       {"beige", "F5F5DC"},
                                       {"bisque", "FFE4C4"},
                                       {"black", "000000"},
                                       {"blanchedalmond", "FFEBCD"},
                                       {"blue", "0000FF"},
                                       {"blueviolet", "8A2BE2"},
                                       {"brown", "A52A2A"},
                                       {"burlywood", "DEB887"},
                                       {"cadetblue", "5F9EA0"},
                                       {"chartreuse", "7FFF00"},
                                       {"chocolate", "D2691E"},
                                       {"coral", "FF7F50"},
                                       {"cornflowerblue", "6495ED"},
                                       {"cornsilk", "FFF8DC"},
                                       {"crimson", "DC143C"},
                                       {"cyan", "00FFFF"},
                                       {"darkblue", "00008B"},
                                       {"darkcyan", "008B8B"},
                                       {"darkgoldenrod", "B8860B"},
                                       {"darkgray", "A9A9A9"},
                                       {"darkgreen", "006400"},
                                       {"darkkhaki", "BDB76B"},
                                       {"darkmagenta", "8B008B"},
                                       {"darkolivegreen", "556B2F"},
                                       {"darkorange", "FF8C00"},
                                       {"darkorchid", "9932CC"},
                                       {"darkred", "8B0000"},
                                       {"darksalmon", "E9967A"},
                                       {"darkseagreen", "8FBC8F"},
                                       {"darkslateblue", "483D8B"},
                                       {"darkslategray", "2F4F4F"},
                                       {"darkturquoise", "00CED1"},
                                       {"darkviolet", "9400D3"},
                                       {"deeppink", "FF1493"},
                                       {"deepskyblue", "00BFFF"},
                                       {"dimgray", "696969"},
                                       {"dodgerblue", "1E90FF"},
                                       {"firebrick", "B22222"},
                                       {"floralwhite", "FFFAF0"},
                                       {"forestgreen", "228B22"},
                                       {"fuchsia", "FF00FF"},
                                       {"gainsboro", "DCDCDC"},
                                       {"ghostwhite", "F8F8FF"},
                                       {"gold", "FFD700"},
                                       {"goldenrod", "DAA520"},
                                       {"gray", "808080"},
                                       {"green", "008000"},
                                       {"greenyellow", "ADFF2F"},
                                       {"honeydew", "F0FFF0"},
                                       {"hotpink", "FF69B4"},
                                       {"indianred", "CD5C5C"},
                                       {"indigo", "4B0082"},
                                       {"ivory", "FFFFF0"},
                                       {"khaki", "F0E68C"},
                                       {"lavender", "E6E6FA"},
                                       {"lavenderblush", "FFF0F5"},
                                       {"lawngreen", "7CFC00"},
                                       {"lemonchiffon", "FFFACD"},
                                       {"lightblue", "ADD8E6"},
                                       {"lightcoral", "F08080"},
                                       {"lightcyan", "E0FFFF"},
                                       {"lightgoldenrodyellow", "FAFAD2"},
                                       {"lightgreen", "90EE90"},
                                       {"lightgrey", "D3D3D3"},
                                       {"lightpink", "FFB6C1"},
                                       {"lightsalmon", "FFA07A"},
                                       {"lightseagreen", "20B2AA"},
                                       {"lightskyblue", "87CEFA"},
                                       {"lightslategray", "778899"},
                                       {"lightsteelblue", "B0C4DE"},
                                       {"lightyellow", "FFFFE0"},
                                       {"lime", "00FF00"},
                                       {"limegreen", "32CD32"},
                                       {"linen", "FAF0E6"},
                                       {"magenta", "FF00FF"},
                                       {"maroon", "800000"},
                                       {"mediumaquamarine", "66CDAA"},
                                       {"mediumblue", "0000CD"},
                                       {"mediumorchid", "BA55D3"},
                                       {"mediumpurple", "9370DB"},
                                       {"mediumseagreen", "3CB371"},
                                       {"mediumslateblue", "7B68EE"},
                                       {"mediumspringgreen", "00FA9A"},
                                       {"mediumturquoise", "48D1CC"},
                                       {"mediumvioletred", "C71585"},
                                       {"midnightblue", "191970"},
                                       {"mintcream", "F5FFFA"},
                                       {"mistyrose", "FFE4E1"},
                                       {"moccasin", "FFE4B5"},
                                       {"navajowhite", "FFDEAD"},
                                       {"navy", "000080"},
                                       {"oldlace", "FDF5E6"},
                                       {"olive", "808000"},
                                       {"olivedrab", "6B8E23"},
                                       {"orange", "FFA500"},
                                       {"orangered", "FF4500"},
                                       {"orchid", "DA70D6"},
                                       {"palegoldenrod", "EEE8AA"},
                                       {"palegreen", "98FB98"},
                                       {"paleturquoise", "AFEEEE"},
                                       {"palevioletred", "DB7093"},
                                       {"papayawhip", "FFEFD5"},
                                       {"peachpuff", "FFDAB9"},
                                       {"peru", "CD853F"},
                                       {"pink", "FFC0CB"},
                                       {"plum", "DDA0DD"},
                                       {"powderblue", "B0E0E6"},
                                       {"purple", "800080"},
                                       {"red", "FF0000"},
                                       {"rosybrown", "BC8F8F"},
                                       {"royalblue", "4169E1"},
                                       {"saddlebrown", "8B4513"},
                                       {"salmon", "FA8072"},
                                       {"sandybrown", "F4A460"},
                                       {"seagreen", "2E8B57"},
                                       {"seashell", "FFF5EE"},
                                       {"sienna", "A0522D"},
                                       {"silver", "C0C0C0"},
                                       {"skyblue", "87CEEB"},
                                       {"slateblue", "6A5ACD"},
                                       {"slategray", "708090"},
                                       {"snow", "FFFAFA"},
                                       {"springgreen", "00FF7F"},
                                       {"steelblue", "4682B4"},
                                       {"tan", "D2B48C"},
                                       {"teal", "008080"},
                                       {"thistle", "D8BFD8"},
                                       {"tomato", "FF6347"},
                                       {"turquoise", "40E0D0"},
                                       {"violet", "EE82EE"},
                                       {"wheat", "F5DEB3"},
                                       {"white", "FFFFFF"},
                                       {"whitesmoke", "F5F5F5"},
                                       {"yellow", "FFFF00"},
                                       {"yellowgreen", "9ACD32"}};

// Both forms have this length: "##" with six RGB digits, and eight CMYK digits. ParseHTMLColor
// reads up to index 7 and depends on it.
constexpr size_t kColorValueLength = 8;
// No hex digit is a "#", so this start cannot be mistaken for the first CMYK component.
constexpr std::string_view kRgbPrefix = "##";

// Reads two digits as one byte and scales it to 0 to 1: "80" is 8 * 16 + 0 = 128, which gives 128
// / 255, about 0.502. If either character is no hex digit the whole component is 0, not just that
// half. The caller must make sure that position + 1 lies within the text.
double HexComponent(std::string_view value, size_t position) {
  const int high = HexDigitValue(value[position]);
  const int low = HexDigitValue(value[position + 1]);
  return high < 0 || low < 0 ? 0 : (high * 16 + low) / 255.0;
}

}  // namespace

// Text that is no known name comes back as it was given, with its case and blanks, so
// ResolveHTMLColor can pass hex values through here too.
std::string GetHTMLNamedColor(std::string_view name) {
  // The table holds lower-case names without blanks, so the text is brought to that shape first: "
  // Red " is sought as "red" and gives "##FF0000". The key must outlive the search, which only
  // views it.
  const std::string key = LowerCase(Trim(name));
  // A binary search, which finds a name only while the table stays sorted. A new colour has to go
  // in at its place in the order and not at the end.
  const auto* found = std::ranges::lower_bound(kNamedColors, std::string_view(key), {},
                                               [](const NamedColor& color) { return std::string_view(color.name); });
  // The search gives the first name that is not less than the key, which need not be equal: "blac"
  // lands on "black" and must be turned down here. A key beyond "yellowgreen" lands on the end,
  // where there is no entry to read, so that is tested first.
  if (found == std::end(kNamedColors) || key != found->name) return std::string(name);
  return std::string(kRgbPrefix) + found->digits;
}

// Examples: "#FF8000" becomes "##FF8000", "navy" becomes "##000080", and "##FF8000" and "00FF0000"
// stay as they are. Empty text and the short form "#FFF" end as black.
std::string ResolveHTMLColor(std::string_view value) {
  // A value that already has two hashes must not get a third, which would make it nine characters
  // long and so turn it black.
  const bool single_hash = value.starts_with('#') && !value.starts_with(kRgbPrefix);
  // One more hash makes the usual seven characters of "#RRGGBB" into the eight of the common form.
  // Values with a single hash skip the table, as no name in it begins with one.
  const std::string resolved = single_hash ? "#" + std::string(value) : GetHTMLNamedColor(value);
  // Length is the only test made here. Characters that are no hex digits are dealt with later, by
  // HexComponent, one pair at a time: "##12ZZ34" keeps its red and blue and gets a green of 0.
  return resolved.size() == kColorValueLength ? resolved : "##000000";
}

// The number of components carries the colour space: three for RGB, four for CMYK. Colour names
// end as RGB, since the table has only such values.
PaintColor ParseHTMLColor(std::string_view value) {
  const std::string digits = ResolveHTMLColor(value);
  if (digits.starts_with(kRgbPrefix)) {
    // The digits start after the prefix, at index 2: "##FF8000" gives 1, about 0.502 and 0.
    return {HexComponent(digits, 2), HexComponent(digits, 4), HexComponent(digits, 6)};
  }
  // Without a prefix the digits start at index 0, and the last pair is at 6 and 7: "00FF0000"
  // gives 0, 1, 0, 0, which is full magenta.
  return {HexComponent(digits, 0), HexComponent(digits, 2), HexComponent(digits, 4), HexComponent(digits, 6)};
}

}  // namespace veldomark
