/*
 * Answers lookups of a paper by name from one constant table in millimetres. A lookup brings the
 * name to upper case, takes out the word for landscape, scans the table for an exact match and
 * converts the sides to points, turning them if asked. The list for callers is a view of the same
 * table, so a paper added there can be both listed and found.
 */
#include "engine/api/paper_sizes.h"

#include <string>

#include "platform/system/text.h"

namespace veldomark {
namespace {

// In the order in which paper lists show them.
constexpr NamedPaper kPapers[] = {{"A0", {841, 1189}},
                                  {"A1", {594, 841}},
                                  {"A2", {420, 594}},
                                  {"A3", {297, 420}},
                                  {"A4", {210, 297}},
                                  {"A5", {148, 210}},
                                  {"A6", {105, 148}},
                                  {"A7", {74, 105}},
                                  {"A8", {52, 74}},
                                  {"A9", {37, 52}},
                                  {"A10", {26, 37}},
                                  {"B0", {1030, 1456}},
                                  {"B1", {728, 1030}},
                                  {"B2", {515, 728}},
                                  {"B3", {364, 515}},
                                  {"B4", {257, 364}},
                                  {"B5", {182, 257}},
                                  {"B6", {128, 182}},
                                  {"B7", {91, 128}},
                                  {"B8", {64, 91}},
                                  {"B9", {45, 64}},
                                  {"B10", {32, 45}},
                                  {"ISOB0", {1000, 1414}},
                                  {"ISOB1", {707, 1000}},
                                  {"ISOB2", {500, 707}},
                                  {"ISOB3", {353, 500}},
                                  {"ISOB4", {250, 353}},
                                  {"ISOB5", {176, 250}},
                                  {"ISOB6", {125, 176}},
                                  {"ISOB7", {88, 125}},
                                  {"ISOB8", {62, 88}},
                                  {"ISOB9", {44, 62}},
                                  {"ISOB10", {31, 44}},
                                  {"C0", {917, 1297}},
                                  {"C1", {648, 917}},
                                  {"C2", {458, 648}},
                                  {"C3", {324, 458}},
                                  {"C4", {229, 324}},
                                  {"C5", {162, 229}},
                                  {"C6", {114, 162}},
                                  {"C7", {81, 114}},
                                  {"DL", {110, 220}},
                                  {"LETTER", {215.9, 279.4}},
                                  {"LEGAL", {215.9, 355.6}},
                                  {"STATEMENT", {139.7, 215.9}},
                                  {"TABLOID", {279.4, 431.8}},
                                  {"LEDGER", {431.8, 279.4}},
                                  {"EXECUTIVE", {190.5, 254}},
                                  {"FOLIO", {210, 330}}};

// Searched for in a name that is already in upper case, so it has to be in upper case itself, like
// the names in the table.
constexpr std::string_view kLandscape = "LANDSCAPE";

// An inch is 25.4 mm and 72 points, so 210 mm becomes about 595.28 points.
double ToPoints(double millimetres) { return millimetres / 25.4 * 72; }

}  // namespace

// The span points into a constant with static storage, so it stays valid for the whole run and
// nothing is copied.
std::span<const NamedPaper> PaperSizes() { return kPapers; }

// Gives nothing for an unknown name, and also for "landscape" alone, which leaves an empty key
// that no entry has.
std::optional<PaperDimensions> FindPaperSize(std::string_view name) {
  std::string key = UpperCase(name);
  const bool landscape = Contains(key, kLandscape);
  // The word may stand before or after the paper: "A4 landscape" leaves "A4 " and "landscape A4"
  // leaves " A4". Without the trim neither would equal the table's "A4".
  if (landscape) key = Trim(ReplaceAll(key, kLandscape, ""));
  for (const auto& [paper_name, size] : kPapers) {
    if (paper_name != key) continue;
    const bool turned = landscape && size.width < size.height;  // Ledger lies on its side already.
    // "A4 landscape" swaps 210 by 297 mm and gives about 841.89 by 595.28 points; "ledger
    // landscape" stays as the table has it, 1224 by 792.
    return PaperDimensions{ToPoints(turned ? size.height : size.width), ToPoints(turned ? size.width : size.height)};
  }
  return std::nullopt;
}

}  // namespace veldomark
