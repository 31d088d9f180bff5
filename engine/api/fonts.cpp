// Selecting fonts, and what the selected font is. Adding them is in fonts_adding.cpp.

#include <algorithm>
#include <span>

#include "engine/api/facade_codes.h"
#include "engine/api/facade_state.h"
#include "engine/api/font_groups.h"
#include "engine/content/text/text_metrics.h"
#include "engine/core/encodings/font_data.h"
#include "engine/core/inheritance.h"
#include "engine/document/fonts/document_fonts.h"
#include "engine/document/fonts/replace_fonts.h"
#include "engine/fonts/character_shapes.h"
#include "engine/fonts/font_collection.h"
#include "engine/fonts/font_names.h"
#include "engine/fonts/type3_rasterizer.h"
#include "engine/graphics/generic_shape.h"
#include "platform/system/files.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

/// In the order of their item numbers, from 1.
constexpr FontFlag kFlagItems[] = {FontFlag::kFixedPitch, FontFlag::kSerif,  FontFlag::kSymbolic, FontFlag::kScript,
                                   FontFlag::kItalic,     FontFlag::kAllCap, FontFlag::kSmallCap, FontFlag::kForceBold};

// One row for each encoding number that can be set. Reading and setting use different numbers, so
// the two columns must not be swapped.
struct EncodingNumbers {
  std::string_view name;
  int when_getting;
  int when_setting;
};

constexpr int kWinAnsiEncoding = 2;
// GetFontEncoding takes the first row with a matching name, and SetFontEncoding the first with a
// matching when_setting. The last two rows share a name, so setting 5 and setting 0 have the same
// effect. The number 3 is in no row and is refused.
constexpr EncodingNumbers kEncodings[] = {{"MacRomanEncoding", font_encoding::kMacRoman, 1},
                                          {"WinAnsiEncoding", font_encoding::kWinAnsi, 2},
                                          {"MacExpertEncoding", font_encoding::kMacExpert, 4},
                                          {"", font_encoding::kNone, 5},
                                          {"", font_encoding::kNone, 0}};

// Refuses what does not fit one UTF-16 unit instead of cutting it short: 0x10041 would otherwise
// be taken for 0x0041, the letter A.
std::optional<char16_t> ToCharacter(int char_code) {
  return char_code >= 0 && char_code <= 0xFFFF ? std::optional(static_cast<char16_t>(char_code)) : std::nullopt;
}

/// A character's shape as the interface gives it.
FontCharacterShape ShapeElements(const CharacterShape& shape) {
  using Drawer = CharacterShape::Drawer;
  // The drawer is given as 1 for the font itself, 2 for a face like it, and 0 for anything else.
  FontCharacterShape out{.drawn_by = shape.drawer == Drawer::kFont       ? 1
                                     : shape.drawer == Drawer::kLikeFace ? 2
                                                                         : 0,
                         .width = shape.width,
                         .outlined = shape.outlined};
  // Without an outline the width and the drawer are still reported, with no elements or points.
  if (!shape.outline.shape) return out;
  // Points go into one flat list of x and y values, with nothing to mark where an element starts.
  // A reader finds its place from the letters: M and L take 2 numbers, Q takes 4, C takes 6 and Z
  // none. MLZ therefore comes with 4 numbers.
  const auto add = [&](char element, std::span<const Point> points) {
    out.elements += element;
    for (const Point point : points) {
      const Point placed = shape.outline.placement.Apply(point);
      out.points.push_back(placed.x);
      out.points.push_back(placed.y);
    }
  };
  for (const TPDFGenericShapeCommand& command : shape.outline.shape->Commands()) {
    // The calls to first below need a command to hold at least as many points as its type uses; a
    // span does not promise a check of that.
    const std::span<const Point> points(command.points);
    switch (command.type) {
      case TPDFGenericShapeCommandType::kMove:
        add('M', points.first(1));
        break;
      case TPDFGenericShapeCommandType::kLine:
        add('L', points.first(1));
        break;
      case TPDFGenericShapeCommandType::kQBezier:
        add('Q', points.first(2));
        break;
      case TPDFGenericShapeCommandType::kBezier:
        add('C', points.first(3));
        break;
      case TPDFGenericShapeCommandType::kClose:
        add('Z', {});
        break;
      // A command of another type adds neither a letter nor points, which keeps the two lists in
      // step.
      default:
        break;
    }
  }
  return out;
}

}  // namespace

int TZaltoPDF::FontCount() { return Fonts(state_->Document()).FontCount(); }

// Fonts are numbered from 1 for callers and from 0 in the list, so index 1 reads entry 0. An index
// of 0 or less gives 0, which is no font's ID.
int TZaltoPDF::GetFontID(int index) {
  return index > 0 ? state_->ObjectToID(Fonts(state_->Document()).GetFont(index - 1)) : 0;
}

int TZaltoPDF::SelectedFont() { return state_->ObjectToID(state_->Selection().font); }

// An ID that yields no font returns before anything is touched, so the earlier selection stays.
// AddFont relies on this when adding a font has failed.
int TZaltoPDF::SelectFont(int font_id) {
  TPDFFont* font = state_->IDToDocumentObject<TPDFFont>(font_id);
  if (!font) return 0;
  // The selection is stored first because the two calls after it take no font and work from the
  // state.
  state_->Selection().font = font;
  state_->ReselectFont();
  state_->UsePainterFont();
  return 1;
}

std::u16string TZaltoPDF::FontName() {
  const TPDFFont* font = state_->Selection().font;
  return font ? FontNameToWide(font->FontName()) : u"";
}

std::u16string TZaltoPDF::FontFamily() {
  const TPDFFont* font = state_->Selection().font;
  return font ? FontNameToWide(font->FontFamily()) : u"";
}

std::u16string TZaltoPDF::FontReference() {
  const TPDFFont* font = state_->Selection().font;
  return font ? AnsiToWide(font->Name()) : u"";
}

int TZaltoPDF::FontHasCharacter(int character) {
  TPDFFont* font = state_->Selection().font;
  // The range is checked before the cast, since a negative number would turn into a large
  // char32_t. The upper bound is the last Unicode code point.
  return font && character > 0 && character <= 0x10FFFF &&
         font->UnicodeCharacterExists(static_cast<char32_t>(character));
}

// Selects the font that the current page knows by a resource name. The name is looked up in the
// page's resources, its object is matched against the listed fonts, and a new entry is made only
// when none matches.
int TZaltoPDF::SelectPageFont(std::u16string_view resource_name) {
  const std::string name = WideToAnsi(resource_name);
  // A page may take its resources from a parent in the page tree, so looking in the page's own
  // dictionary alone would miss them.
  const auto* resources = FindInheritedValue<TPDFDictionary>(state_->Pages().ThisPage(), "Resources");
  auto* fonts = resources ? resources->Find<TPDFDictionary>("Font") : nullptr;
  if (!fonts) return 0;
  if (auto* direct = As<TPDFDictionary>(fonts->FindRaw(name)); direct && !direct->IsIndirect()) {
    // A font is listed by its object: one held directly becomes an object of its own, the same to every reader.
    fonts->Add(name, state_->ChangeDocument().Structure().MakeIndirect(direct));
  }
  // Read after the step above, which may just have put a reference in place of a direct
  // dictionary. A name that is missing, or that leads to something other than a dictionary, gives
  // 0.
  TPDFIndRef* reference = fonts->FindRef(name);
  if (!reference || !As<TPDFDictionary>(reference->Obj())) return 0;
  DocumentFonts& listed = Fonts(state_->Document());
  TPDFFont* font = nullptr;
  // Comparing object numbers finds a font that is already listed under another resource name, so
  // one font object does not get two entries and two IDs.
  for (int index = 0; index < listed.FontCount() && !font; ++index) {
    TPDFFont* candidate = listed.GetFont(index);
    if (candidate->IndRef()->ObjNum() == reference->ObjNum()) font = candidate;
  }
  if (!font) {
    font = Guarded([&] {
      // The new entry wraps the font already in the file through its reference; returning true
      // tells NewFont to accept it.
      return listed.NewFont([&](TPDFFont& made) {
        made.PopulateFromIndRef(reference);
        return true;
      });
    });
  }
  if (!font) return 0;
  state_->Selection().font = font;
  state_->ReselectFont();
  state_->UsePainterFont();
  return state_->ObjectToID(font);
}

int TZaltoPDF::FontType() {
  const TPDFFont* font = state_->Selection().font;
  // One is added to the enumerator so that 0 is left to mean that no font is selected.
  return font ? static_cast<int>(font->FontType()) + 1 : 0;
}

int TZaltoPDF::GetFontObjectNumber() {
  const TPDFFont* font = state_->Selection().font;
  // Object 0 is never a usable object in a PDF, so 0 can stand for no selection.
  return font ? font->IndRef()->ObjNum() : 0;
}

int TZaltoPDF::FontWritesVertically() {
  const TPDFFont* font = state_->Selection().font;
  const TPDFDictionary* dictionary = font ? Resolve<TPDFDictionary>(font->IndRef()) : nullptr;
  // Only composite fonts name a CMap, which is what sets the writing direction; a simple font
  // always writes horizontally. Identity-V therefore gives 1 and Identity-H gives 0.
  if (!dictionary || dictionary->NameValue("Subtype") != "Type0") return 0;
  // A predefined CMap says so by its name; an embedded one by its WMode.
  if (const std::string_view name = dictionary->NameValue("Encoding"); !name.empty()) return name.ends_with("-V");
  const auto* cmap = dictionary->Find<TPDFStream>("Encoding");
  return cmap && cmap->Dictionary() && cmap->Dictionary()->IntValue("WMode") == 1;
}

// Splits a string shown with the selected font into its character codes, with the text and width
// of each. The lengths add up to the size of the input, so a caller can map every entry back to
// its bytes.
std::vector<ShownFontCode> TZaltoPDF::GetFontShownCodes(std::string_view bytes) {
  TPDFFont* font = state_->Selection().font;
  if (!font || !font->IndRef()) return {};
  return Guarded([&] {
    std::vector<ShownFontCode> codes;
    TPDFFontCollectionData* data = Fonts(state_->Document()).Collection().GetFontData(font->IndRef()->Obj());
    if (!data) return codes;
    // A Type 3 font's widths are in its glyph space.
    const double scale = data->Type3() ? data->Type3()->FontMatrix().a * 1000 : 1;
    while (!bytes.empty()) {
      const CharCode code = data->ReadCode(bytes);
      // At least 1 makes the loop end even when no code is recognised, and at most the bytes left
      // keeps remove_prefix valid. A two-byte code with only one byte remaining counts as 1.
      const size_t length = std::clamp<size_t>(code.length, 1, bytes.size());
      // Widths come out in thousandths of the text size. For a Type 3 font whose matrix has 0.01
      // as its first value the scale is 10, so a glyph width of 50 is given as 500.
      codes.push_back({.length = static_cast<int>(length),
                       .text = std::u16string(data->GetWideMap(code)),
                       .width = data->Glyph(code).width * scale});
      bytes.remove_prefix(length);
    }
    return codes;
  });
}

// Gives one shape for each code point, not for each UTF-16 unit, so a surrogate pair yields a
// single entry and the result can be shorter than the text.
std::vector<FontCharacterShape> TZaltoPDF::GetFontCharacterShapes(std::u16string_view text) {
  TPDFFont* font = state_->Selection().font;
  if (!font) return {};
  return Guarded([&] {
    std::vector<FontCharacterShape> shapes;
    // A font without an object in the document has no collection data. The loop still runs then,
    // and ShapeOfCharacter is given the null.
    TPDFFontCollectionData* data =
        font->IndRef() ? Fonts(state_->Document()).Collection().GetFontData(font->IndRef()->Obj()) : nullptr;
    // There is no increment here because NextCodePoint moves position past the one or two units
    // that it reads.
    for (size_t position = 0; position < text.size();) {
      const CharacterShape shape = ShapeOfCharacter(*font, data, NextCodePoint(text, position));
      shapes.push_back(ShapeElements(shape));
    }
    return shapes;
  });
}

// Splits the bytes by the same rule as GetFontShownCodes, including the limits on each length. The
// two must change together, or their entries would no longer line up.
std::vector<int> TZaltoPDF::GetFontCodeLengths(std::string_view bytes) {
  TPDFFont* font = state_->Selection().font;
  if (!font || !font->IndRef()) return {};
  return Guarded([&] {
    std::vector<int> lengths;
    TPDFFontCollectionData* data = Fonts(state_->Document()).Collection().GetFontData(font->IndRef()->Obj());
    if (!data) return lengths;
    while (!bytes.empty()) {
      const size_t length = std::clamp<size_t>(data->ReadCode(bytes).length, 1, bytes.size());
      lengths.push_back(static_cast<int>(length));
      bytes.remove_prefix(length);
    }
    return lengths;
  });
}

int TZaltoPDF::FontSize() {
  TPDFFont* font = state_->Selection().font;
  return font ? Guarded([font] { return static_cast<int>(font->FontSize()); }) : 0;
}

int TZaltoPDF::GetFontMetrics(int metric_type) {
  if (!state_->Selection().font) return 0;
  TPDFPainter painter;  // The page's own has no font after a page has been selected.
  // A painter of its own at text size 1 keeps the result independent of the size in use on the
  // page and leaves the page's painter as it was.
  painter.SelectFont(state_->Selection().font, 1);
  return GetTextMetrics(painter, static_cast<TextMetric>(metric_type));
}

int TZaltoPDF::GetFontIsSubsetted() {
  const TPDFFont* font = state_->Selection().font;
  return font && font->GetFontIsSubsetted();
}

int TZaltoPDF::GetFontIsEmbedded() {
  const TPDFFont* font = state_->Selection().font;
  return font && font->GetFontIsEmbedded();
}

int TZaltoPDF::GetFontFlags(int font_flag_item_id) {
  const TPDFFont* font = state_->Selection().font;
  // Items run from 1 to 8 and index kFlagItems one lower: item 5 reads entry 4, kItalic. A result
  // of 0 also means no font or an unknown item.
  if (!font || font_flag_item_id < 1 || font_flag_item_id > std::ssize(kFlagItems)) return 0;
  return font->GetFlags().Has(kFlagItems[font_flag_item_id - 1]);
}

// Replaces the whole set of flags instead of changing single ones: it starts from an empty set, so
// a flag the font had before is lost unless its argument is nonzero.
int TZaltoPDF::SetFontFlags(int fixed, int serif, int symbolic, int script, int italic, int all_cap, int small_cap,
                            int force_bold) {
  state_->ChangeDocument();
  TPDFFont* font = state_->Selection().font;
  if (!font) return 0;
  // Must stay in the order of kFlagItems, because the loop pairs the two arrays by position.
  const int values[] = {fixed, serif, symbolic, script, italic, all_cap, small_cap, force_bold};
  FontFlags flags;
  for (size_t i = 0; i < std::size(values); ++i) flags.Set(kFlagItems[i], values[i] != 0);
  // PDF wants exactly one of Symbolic and Nonsymbolic set, so this one is derived from the
  // symbolic argument and not offered to the caller.
  flags.Set(FontFlag::kNonsymbolic, symbolic == 0);
  font->SetFlags(flags);
  return 1;
}

int TZaltoPDF::GetFontEncoding() {
  const TPDFFont* font = state_->Selection().font;
  if (!font) return 0;
  const auto* encoding = std::ranges::find(kEncodings, font->GetEncoding(), &EncodingNumbers::name);
  // An encoding that is in no row gives 0, the same as having no font selected.
  return encoding != std::end(kEncodings) ? encoding->when_getting : 0;
}

int TZaltoPDF::SetFontEncoding(int encoding) {
  TPDFFont* font = state_->Selection().font;
  const auto* row = std::ranges::find(kEncodings, encoding, &EncodingNumbers::when_setting);
  // Both checks come before ChangeDocument, so a refused number does not count as a change to the
  // document.
  if (!font || row == std::end(kEncodings)) return 0;
  state_->ChangeDocument();
  return font->SetEncoding(row->name);
}

int TZaltoPDF::CharWidth(int char_code) {
  TPDFFont* font = state_->Selection().font;
  const auto character = ToCharacter(char_code);
  // A width of 0 also stands for no selected font and for a code outside 0 to 0xFFFF.
  return font && character ? font->CharWidth(*character) : 0;
}

int TZaltoPDF::SetCharWidth(int char_code, int new_width) {
  TPDFFont* font = state_->Selection().font;
  const auto character = ToCharacter(char_code);
  if (!font || !character) return 0;
  state_->ChangeDocument();
  font->SetCharWidth(*character, new_width);
  return 1;
}

std::string TZaltoPDF::GetFontCharacterCodesToString(std::u16string_view input_text) {
  TPDFFont* font = state_->Selection().font;
  return font ? font->GetCharacterCodes(input_text) : "";
}

// Answers only for encoding 2, WinAnsi; any other number gives an empty string.
std::u16string TZaltoPDF::GetUnicodeCharactersFromEncoding(int encoding) {
  std::u16string characters;
  if (encoding != kWinAnsiEncoding) return characters;
  for (const LatinGlyph& glyph : LatinGlyphSet()) {
    // A code of 0 marks a glyph that the encoding does not have.
    if (glyph.codes[static_cast<size_t>(TPDFEncodingVector::kWinAnsi)]) characters += glyph.unicode;
  }
  // The glyph set need not be in Unicode order, and the sort gives callers characters in rising
  // code order.
  std::ranges::sort(characters);
  return characters;
}

int TZaltoPDF::UpdateTrueTypeSubsettedFont(std::u16string_view subset_chars) {
  state_->ChangeDocument();
  TPDFFont* font = state_->Selection().font;
  if (!font || !font->CanUpdate()) return 0;
  // The characters must join the subset before the rebuild, which would otherwise write a font
  // program without them.
  font->AddToSubset(subset_chars);
  font->UpdateSubsettedFont();
  return 1;
}

int TZaltoPDF::AddToUnicodeFontGroup(std::u16string_view font_group_name, int font_id) {
  const TPDFFont* font = state_->IDToDocumentObject<TPDFFont>(font_id);
  // Only fonts of the kUnicode type may join, since a group is used to look up arbitrary
  // characters of a text. The group stores the font's serial and does not own the font.
  if (!font || font->FontType() != TPDFFontType::kUnicode) return 0;
  state_->Family<UnicodeFontGroups>().Add(font_group_name, *font);
  return 1;
}

int TZaltoPDF::FindFonts() {
  // Goes through ChangeDocument because the search can add to the document's list of fonts;
  // HasFonts below only asks and leaves the document unmarked.
  return Guarded([this] { return Fonts(state_->ChangeDocument()).FindFonts(); });
}

int TZaltoPDF::HasFonts() {
  return Guarded([this] { return Fonts(state_->Document()).HasFonts() ? 1 : 0; });
}

// Option 10 drops the font programs, and 1 selects standard fonts in WinAnsi. Every other number
// below 10, negative ones included, selects standard fonts. A number above 10 replaces nothing,
// and the result is 1 in each case.
int TZaltoPDF::ReplaceFonts(int options) {
  constexpr int kInWinAnsi = 1;
  constexpr int kDropPrograms = 10;
  TPDFDocument& document = state_->ChangeDocument();
  if (options == kDropPrograms) {
    veldomark::ReplaceFonts(document, FontReplacement::kDropPrograms);
  } else if (options < kDropPrograms) {
    veldomark::ReplaceFonts(
        document, options == kInWinAnsi ? FontReplacement::kStandardFontsInWinAnsi : FontReplacement::kStandardFonts);
  }
  return 1;
}

int TZaltoPDF::CompressFonts(int compress) {
  // Only 0 and 1 are accepted; another number returns 0 and leaves the setting as it was.
  if (compress != 0 && compress != 1) return 0;
  state_->Document().Settings().compress_fonts = compress == 1;
  return 1;
}

int TZaltoPDF::SaveFontToFile(std::u16string_view file_name) {
  TPDFFont* font = state_->Selection().font;
  return font && Guarded([&] { return font->SaveToFile(WideToPath(file_name)); });
}

}  // namespace veldomark
