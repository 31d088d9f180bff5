/*
 * Gathers what a font dictionary, its descendant and its descriptor say into one FontDescription.
 * DescribeFont starts from the metrics of a standard font when the name means one, then lets the
 * descriptor override them, and for a Type 3 font lets the font's own box override both. The
 * result points to the dictionaries and the program without owning them, so they must outlive it.
 */
#include "engine/fonts/font_description.h"

#include "engine/core/filters/filter_chain.h"
#include "engine/core/objects.h"
#include "engine/fonts/font_names.h"
#include "platform/system/numbers.h"

namespace veldomark {
namespace {

// Also accepts a dictionary where the array should be. Null makes DescribeFont read the font's own
// dictionary instead.
TPDFDictionary* FindDescendant(TPDFDictionary& font) {
  if (font.NameValue("Subtype") != "Type0") return nullptr;
  TPDFObject* descendants = font.Find("DescendantFonts");
  if (const auto* array = As<TPDFArray>(descendants)) return array->At<TPDFDictionary>(0);
  return As<TPDFDictionary>(descendants);
}

TPDFStream* FindProgram(const TPDFDictionary& descriptor) {
  for (const std::string_view key : {"FontFile3", "FontFile2", "FontFile"}) {
    // An empty stream is passed over, so that a later key can still supply the program.
    if (auto* program = descriptor.Find<TPDFStream>(key); program && !program->Stream().empty()) return program;
  }
  return nullptr;
}

// A missing or empty box leaves the bound as it was, which keeps that of a standard font.
void ReadBound(FontDescription& description, const TPDFDictionary& holder) {
  const auto box = holder.RectValue("FontBBox");
  if (!box || box->IsEmpty()) return;
  description.bound = {RoundNearest(box->x0), RoundNearest(box->y0), RoundNearest(box->x1), RoundNearest(box->y1)};
}

// Ascent and descent fall back to the values already in the description, so those of a standard
// font must be there before this runs. The flags are replaced as a whole.
void ReadDescriptor(FontDescription& description, const TPDFDictionary& descriptor) {
  description.program = FindProgram(descriptor);
  description.flags.bits = static_cast<uint32_t>(descriptor.IntValue("Flags"));
  description.ascent = descriptor.NumberValue("Ascent", description.ascent);
  description.descent = descriptor.NumberValue("Descent", description.descent);
  ReadBound(description, descriptor);
  if (description.base_font.empty()) description.base_font = descriptor.StringValue("FontName");
}

}  // namespace

std::string DecodeFontProgram(const TPDFStream& program) {
  // The one byte beyond the limit tells a program of exactly 67,108,864 bytes, which is kept, from
  // a larger one, which is refused.
  std::string decoded = DecodeFiltersUpTo(program.Stream(), FiltersOf(*program.Dictionary()), kLargestFontProgram + 1);
  return decoded.size() > kLargestFontProgram ? std::string() : decoded;
}

FontDescription DescribeStandardFont(TPDFStdFont font) {
  const StandardFontInfo& info = GetStandardFontInfo(font);
  FontDescription description{.subtype = "Type1", .base_font = std::string(info.name), .standard = font};
  description.ascent = info.ascent;
  description.descent = info.descent;
  description.bound = info.bound;
  // Relies on the order of the enumeration: the symbolic fonts must come last, from kSymbol on.
  description.flags.Set(font >= TPDFStdFont::kSymbol ? FontFlag::kSymbolic : FontFlag::kNonsymbolic);
  description.flags.Set(FontFlag::kFixedPitch, info.family == "Courier");
  description.flags.Set(FontFlag::kSerif, info.family == "Courier" || info.family == "Times");
  description.flags.Set(FontFlag::kItalic, info.italic);
  return description;
}

FontDescription DescribeFont(TPDFDictionary& font) {
  TPDFDictionary* descendant = FindDescendant(font);
  const TPDFDictionary& glyph_source = descendant ? *descendant : font;
  const std::string_view subtype = glyph_source.NameValue("Subtype");
  std::string base_font = glyph_source.StringValue("BaseFont");
  if (base_font.empty()) base_font = font.StringValue(subtype == "Type3" ? "Name" : "BaseFont");

  // A Type 3 font draws with its own procedures, so even a standard name must not bring in
  // standard metrics.
  const auto standard = subtype == "Type3" ? std::nullopt : StandardFontOfAlias(base_font);
  FontDescription description = standard ? DescribeStandardFont(*standard) : FontDescription();
  description.font = &font;
  description.descendant = descendant;
  description.object_number = font.IsIndirect() ? font.Id().number : 0;
  description.subtype = subtype;
  // Replaces the standard font's name with the one in the file; `standard` still tells which font
  // it means.
  description.base_font = std::move(base_font);
  description.descriptor = glyph_source.Find<TPDFDictionary>("FontDescriptor");
  if (description.descriptor) ReadDescriptor(description, *description.descriptor);
  if (subtype == "Type3") {
    ReadBound(description, font);
    // Kept unrounded beside the bound: a box of [0 -0.2 0.8 0.9] becomes 0, 0, 1, 1 there.
    if (const auto box = font.RectValue("FontBBox"); box && !box->IsEmpty()) description.glyph_box = box->Normalized();
  }
  return description;
}

}  // namespace veldomark
