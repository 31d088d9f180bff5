/*
 * Replaces embedded fonts whose names are known aliases of the standard ones. ReplaceFonts gathers
 * the simple fonts of the pages and the form, matches each BaseFont against the alias lists, and
 * works out which programs other fonts still need before it changes anything. It then goes through
 * the fonts one by one, releasing the program before the dictionary is rewritten, and finally has
 * the document's font list reload the fonts that were edited.
 */
#include "engine/document/fonts/replace_fonts.h"

#include "engine/core/structure.h"
#include "engine/document/document.h"
#include "engine/document/fonts/document_fonts.h"
#include "engine/document/pages/page_tree.h"
#include "engine/fonts/font_names.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

/// In the order of `TPDFStdFont`, separated by "*".
constexpr std::string_view kAliases[kStandardFontCount] = {
    "Courier*CourierNew*CourierNewPS",
    "Courier-Bold*Courier,Bold*CourierNew-Bold*CourierNew,Bold*CourierNewPS,Bold*CourierNewPS,BoldMT,Bold*CourierNewPS-"
    "Bold",
    "Courier-BoldOblique*Courier,BoldItalic*CourierNew-BoldItalic*CourierNew,BoldItalic*CourierNewPS-BoldItalic",
    "Courier-Oblique*Courier,Italic*CourierNew-Italic*CourierNew,Italic*CourierNewPS-Italic*CourierNewPS,ItalicMT,"
    "Italic",
    "Helvetica*Arial*ArialMT*HelveticaNeue-Roman*HelveticaNeue-UltraLight",
    "Helvetica-Bold*Arial,BoldMT,Bold*Helvetica,Bold*Arial-Bold*Arial,Bold*HelveticaNeue,Bold",
    "Helvetica-BoldOblique*Helvetica-BoldItalic*Helvetica,BoldItalic*Arial-BoldItalic*Arial,BoldItalic",
    "Helvetica-Oblique*Helvetica-Italic*Helvetica,Italic*Arial-Italic*Arial,Italic",
    "Times-Roman*TimesNewRoman*TimesNewRomanPS",
    "Times-Bold*TimesNewRoman-Bold*TimesNewRoman,Bold*TimesNewRomanPS-Bold*TimesNewRomanPS,Bold",
    "Times-Italic*TimesNewRoman-Italic*TimesNewRoman,Italic*TimesNewRomanPS-Italic",
    "Times-BoldItalic*TimesNewRoman-BoldItalic*TimesNewRoman,BoldItalic*TimesNewRomanPS-BoldItalic",
    "Symbol",
    "ZapfDingbats",
};

using ObjectSet = std::unordered_set<const TPDFObject*>;

std::optional<TPDFStdFont> FindReplacement(const TPDFDictionary& font) {
  const std::string_view name = font.NameValue("BaseFont");
  // The whole name has to match, commas included, as only the asterisk separates aliases.
  // "Arial,Bold" is found in list 5, Helvetica-Bold, while "ABCDEF+Arial" matches none because of
  // its subset tag. Without a match the index is one past the last list, which is no standard
  // font's number.
  const auto* aliases = std::ranges::find_if(
      kAliases, [name](std::string_view list) { return std::ranges::count(Split(list, '*'), name) > 0; });
  return StandardFontFromID(static_cast<int>(aliases - kAliases));
}

std::set<TPDFDictionary*> FindSimpleFonts(TPDFDocument& document) {
  // A set, because pages often share a font, which must be treated once.
  std::set<TPDFDictionary*> fonts;
  const auto collect = [&fonts](const TPDFDictionary* resources) {
    // A page or form without font resources gives null, which counts as an empty list.
    for (const TPDFEntry& entry : resources ? resources->Entries() : std::span<const TPDFEntry>()) {
      auto* font = Resolve<TPDFDictionary>(entry.value);
      const std::string_view subtype = font && font->DictType() == "Font" ? font->NameValue("Subtype") : "";
      if (subtype == "TrueType" || subtype == "Type1") fonts.insert(font);
    }
  };
  TPDFPageTree& pages = PageTree(document);
  for (int number = 1; number <= pages.PageCount(); ++number) {
    if (const TPDFDictionary* page = pages.GetPage(number))
      collect(page->FindPath<TPDFDictionary>({"Resources", "Font"}));
  }
  collect(document.RootDict().FindPath<TPDFDictionary>({"AcroForm", "DR", "Font"}));
  return fonts;
}

/// The TrueType programs of all fonts, anywhere in the document, other than those given.
ObjectSet FindProgramsOfOthers(TPDFDocument& document, const ObjectSet& replaced) {
  ObjectSet programs;
  for (const int number : document.Objects().Numbers()) {
    // Goes into the objects nested in each numbered one, so a font dictionary written directly
    // inside another object keeps its program too.
    ForEachDirectObject(document.Objects().FindObj(number), [&](TPDFObject& object) {
      const auto* font = As<TPDFDictionary>(&object);
      // Any dictionary with this path counts, whatever its type, which covers the descendants of
      // composite fonts. A font without a program may put null in the set; ReleaseProgram tests
      // for null before it looks there.
      if (font && !replaced.contains(font)) programs.insert(font->FindPath({"FontDescriptor", "FontFile2"}));
    });
  }
  return programs;
}

void UseWinAnsi(TPDFDictionary& font) {
  for (const std::string_view key : {"FirstChar", "LastChar", "ToUnicode"}) font.PurgeKey(key);
  font.AddName("Encoding", "WinAnsiEncoding");
}

void MakeStandard(TPDFDictionary& font, TPDFStdFont standard) {
  // A standard font can do without widths and descriptor, as readers know its metrics. Removing
  // the descriptor also cuts the way to the program, so ReleaseProgram has to run first.
  for (const std::string_view key : {"FirstChar", "LastChar", "Widths", "FontDescriptor"}) font.PurgeKey(key);
  font.AddName("Subtype", "Type1");
  font.AddName("BaseFont", GetStandardFontInfo(standard).name);
}

void ReleaseProgram(TPDFDictionary& font, const ObjectSet& still_used, FontReplacement replacement) {
  auto* descriptor = font.Find<TPDFDictionary>("FontDescriptor");
  TPDFObject* program = descriptor ? descriptor->Find("FontFile2") : nullptr;
  // Emptying or deleting a shared program would take the glyphs from the font that still needs it.
  if (!descriptor || (program && still_used.contains(program))) return;
  auto* stream = As<TPDFStream>(program);
  if (replacement != FontReplacement::kDropPrograms) {
    // The descriptor goes with MakeStandard, so here the stream is just emptied and its object
    // stays.
    if (stream) stream->SetTo({}, false);
    return;
  }
  // The descriptor outlives this mode, so its reference is removed before the object it leads to
  // is deleted.
  descriptor->PurgeKey("FontFile2");
  if (stream && stream->IsIndirect()) font.Owner().DeleteIndObj(stream->Id());
}

}  // namespace

void ReplaceFonts(TPDFDocument& document, FontReplacement replacement) {
  const std::set<TPDFDictionary*> fonts = FindSimpleFonts(document);
  ObjectSet edited;
  // Holds the fonts with a standard replacement at first; the loop adds subsets that merely change
  // their encoding.
  std::ranges::copy_if(fonts, std::inserter(edited, edited.end()),
                       [](const TPDFDictionary* font) { return FindReplacement(*font).has_value(); });
  // Must come before the loop, while the descriptors still lead to their programs. If "Arial" and
  // "ABCDEF+Arial" share one, the second is not being replaced, so the program is kept.
  const ObjectSet still_used = FindProgramsOfOthers(document, edited);

  for (TPDFDictionary* font : fonts) {
    const auto standard = FindReplacement(*font);
    const std::string_view name = font->NameValue("BaseFont");
    if (standard) ReleaseProgram(*font, still_used, replacement);
    if (standard && replacement != FontReplacement::kDropPrograms) MakeStandard(*font, *standard);
    // A font named "ABCDEF+Foo" has no replacement but does have a tag, so it gets the encoding
    // and keeps its program. `name` was read before MakeStandard changed BaseFont; the test on
    // `standard` comes first, so it is not used after such a change.
    if (replacement == FontReplacement::kStandardFontsInWinAnsi && (standard || WithoutSubsetTag(name) != name)) {
      UseWinAnsi(*font);
      edited.insert(font);
    }
  }
  Fonts(document).Reload([&edited](const TPDFObject* font) { return edited.contains(font); });
}

}  // namespace veldomark
