/*
 * Builds the linked dictionaries of Type 0 fonts, either around an embedded face or for a CJK font
 * that is only named. `CompositeFontWriter` creates its font, CID font and descriptor once, and
 * each `Write` then fills in the program, the mapping from codes to glyphs, the widths and the
 * text. The program has to come first, because subsetting renumbers glyphs and the mapping and CFF
 * widths depend on the new numbers. TrueType faces keep code and CID equal and map CIDs to glyphs;
 * other faces map codes to CIDs in the encoding.
 */
#include "engine/fonts/writing/composite_font_writer.h"

#include "engine/core/cmaps/to_unicode_writer.h"
#include "engine/core/structure.h"
#include "engine/core/text_strings.h"
#include "engine/fonts/font_description.h"
#include "engine/fonts/writing/font_descriptor.h"
#include "engine/fonts/writing/simple_font_writer.h"
#include "platform/fonts/subsetter.h"
#include "platform/system/byte_order.h"

namespace veldomark {
namespace {

// Stands both inside the CMap program and in its stream dictionary, where the two must agree.
constexpr std::string_view kEncodingCMapName = "Vantu-Subset-H";

struct CJKFamily {
  std::string_view name;
  std::string_view cmap;
  std::string_view ordering;
  int supplement;
  std::string_view half_width_cids;  ///< As a "W" array.
  Rect box;
};

// In the width strings, three numbers are a first CID, a last CID and their shared width: "1 632
// 500" makes CIDs 1 to 632 half an em wide.
constexpr CJKFamily kCJKFamilies[] = {
    {"HeiseiKakuGo-W5", "UniJIS-UCS2-HW-H", "Japan1", 2, "[1 632 500 8718 8719 500]", {-92, -250, 1010, 922}},
    {"HYGoThic-Medium", "UniKS-UCS2-H", "Korea1", 1, "[1 100 500 8094 8189 500]", {-6, -145, 1003, 880}},
};
// `WriteCJKFont` derives the style from the font's number, so reordering these changes what
// existing numbers mean.
constexpr std::string_view kCJKStyles[] = {"", ",Bold", ",BoldItalic", ",Italic"};

void AddCIDSystemInfo(TPDFDictionary& holder, std::string_view ordering, int supplement) {
  TPDFDictionary* info = holder.AddDictionary("CIDSystemInfo");
  info->AddString("Registry", "Adobe");
  info->AddString("Ordering", ordering);
  info->AddNumber("Supplement", supplement);
}

/// Six capitals that tell subsets of one font apart.
std::string SubsetTag(std::string_view program) {
  std::string tag;
  // Takes the base-26 digits of the hash, lowest first, and pads with "A": a hash of 28 gives
  // "CBAAAA+".
  for (size_t hash = std::hash<std::string_view>()(program); tag.size() < 6; hash /= 26)
    tag += static_cast<char>('A' + hash % 26);
  return tag + '+';
}

bool IsIdentity(const std::map<uint16_t, uint16_t>& map) {
  // An empty map counts as an identity too.
  return std::ranges::all_of(map, [](const auto& entry) { return entry.first == entry.second; });
}

std::string BuildEncodingCMap(const std::map<uint16_t, uint16_t>& cid_of_code) {
  constexpr size_t kMaxBlockEntries = 100;
  std::string text =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo 3 dict dup begin\n/Registry (Adobe) def\n/Ordering (Identity) def\n/Supplement 0 def\nend def\n"
      "/CMapName /" +
      std::string(kEncodingCMapName) +
      " def\n/CMapType 1 def\n/WMode 0 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  auto entry = cid_of_code.begin();
  for (size_t remaining = cid_of_code.size(); remaining > 0;) {
    // A CMap block may hold at most 100 entries, so 250 codes are written as blocks of 100, 100
    // and 50. The iterator runs on from block to block.
    const size_t count = std::min(remaining, kMaxBlockEntries);
    text += std::to_string(count) + " begincidchar\n";
    for (size_t i = 0; i < count; ++i, ++entry)
      text += '<' + IntToHex(entry->first, 4) + "> " + std::to_string(entry->second) + '\n';
    text += "endcidchar\n";
    remaining -= count;
  }
  return text + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

}  // namespace

CompositeFontWriter::CompositeFontWriter(TPDFStructure& structure, std::shared_ptr<FontFace> face, Extent extent,
                                         bool compress)
    : face_(std::move(face)), extent_(extent), compress_(compress) {
  const std::string name = BaseFontOfFace(*face_);
  font_ = NewFontDictionary(structure, "Type0", name);
  cid_font_ =
      NewFontDictionary(structure, face_->Format() == OutlineFormat::kTrueType ? "CIDFontType2" : "CIDFontType0", name);
  descriptor_ = NewFontDescriptor(structure, *face_, name, true);
  // Two-byte codes are CIDs as they stand, until `WriteEncoding` finds a mapping that is not the
  // identity.
  font_->AddName("Encoding", "Identity-H");
  font_->AddArray("DescendantFonts")->Add(cid_font_);
  AddCIDSystemInfo(*cid_font_, "Identity", 0);
  cid_font_->Add("FontDescriptor", descriptor_);
}

void CompositeFontWriter::Write(const CodedGlyphs& glyphs) {
  // A TrueType font takes any CIDs, through a table; a CFF font has its own, which the encoding must lead to.
  const CodeMap selectors = WriteProgram(glyphs);
  const bool is_true_type = face_->Format() == OutlineFormat::kTrueType;
  if (is_true_type) {
    WriteCIDToGIDMap(selectors);
  } else {
    WriteEncoding(selectors);
  }

  std::map<uint16_t, double> widths;
  std::vector<ToUnicodeEntry> texts;
  for (const auto& [code, glyph] : glyphs) {
    // "W" is indexed by CID. If code 5 selects 9, its width goes under 5 in a TrueType font, but
    // under 9 in a CFF font.
    widths[is_true_type ? code : selectors.at(code)] = glyph.width;
    if (!glyph.text.empty()) texts.push_back({code, glyph.text});
  }
  WriteCIDWidths(*cid_font_, widths);
  SetStreamEntry(*font_, "ToUnicode", BuildToUnicodeCMap(texts), compress_);
}

CompositeFontWriter::CodeMap CompositeFontWriter::WriteProgram(const CodedGlyphs& glyphs) {
  std::set<GlyphIndex> used;
  for (const auto& [code, glyph] : glyphs) used.insert(glyph.glyph);
  // A font that cannot be cut down is embedded whole: large, but right.
  const auto subset = extent_ == Extent::kSubset ? SubsetFont(*face_, used) : std::nullopt;
  FontFace& program = subset ? *subset->face : *face_;
  // A whole program does not change between calls, so it is embedded once; a subset depends on the
  // glyphs and is embedded anew each time.
  if (subset || !has_whole_program_) {
    EmbedFontProgram(*descriptor_, program, {.compress = compress_, .for_cid_font = true});
    WriteName(subset ? SubsetTag(program.Program()) : "");
  }
  // After a subset this is false, so a later fall back to the whole face replaces the subset and
  // drops its tag from the name.
  has_whole_program_ = !subset;

  CodeMap selectors;
  for (const auto& [code, glyph] : glyphs) {
    // The caller's glyph indices are those of the full face, so they must be translated before the
    // subset is asked for a CID.
    selectors[code] =
        static_cast<uint16_t>(program.CIDOfGlyph(subset ? subset->new_index.at(glyph.glyph) : glyph.glyph));
  }
  return selectors;
}

void CompositeFontWriter::WriteName(std::string_view subset_tag) {
  // The three names have to match, tag included, so they are set together.
  const std::string name = std::string(subset_tag) + BaseFontOfFace(*face_);
  font_->AddName("BaseFont", name);
  cid_font_->AddName("BaseFont", name);
  descriptor_->AddName("FontName", name);
}

void CompositeFontWriter::SetToIdentity(TPDFDictionary& holder, std::string_view key, std::string_view name) {
  // An earlier `Write` may have left a stream here. It is deleted because the name takes over its
  // entry.
  if (const TPDFIndRef* stream = holder.FindRef(key)) holder.Owner().DeleteIndObj(stream->Target());
  holder.AddName(key, name);
}

void CompositeFontWriter::WriteCIDToGIDMap(const CodeMap& glyph_of_code) {
  if (IsIdentity(glyph_of_code)) return SetToIdentity(*cid_font_, "CIDToGIDMap", "Identity");
  std::string table;
  for (const auto& [code, glyph] : glyph_of_code) {
    // Each CID has two bytes, and `resize` fills the gap before this one with zeros, which is
    // glyph 0. Codes 3 and 5 put their glyphs at bytes 6 and 10, for a table of 12 bytes. The
    // map's ascending order ensures that nothing already written is cut off.
    table.resize(2 * size_t{code});
    AppendBigEndian(table, glyph);
  }
  SetStreamEntry(*cid_font_, "CIDToGIDMap", std::move(table), true);  // Nearly all zeros.
}

void CompositeFontWriter::WriteEncoding(const CodeMap& cid_of_code) {
  if (IsIdentity(cid_of_code)) return SetToIdentity(*font_, "Encoding", "Identity-H");
  TPDFDictionary* cmap = SetStreamEntry(*font_, "Encoding", BuildEncodingCMap(cid_of_code), compress_);
  cmap->AddName("Type", "CMap");
  cmap->AddName("CMapName", kEncodingCMapName);
  AddCIDSystemInfo(*cmap, "Identity", 0);
}

CodedGlyphs AllGlyphsByCID(FontFace& face) {
  CodedGlyphs glyphs;
  // Glyph 0 is ".notdef" and is passed over, as are glyphs that no character leads to.
  for (GlyphIndex glyph = 1; glyph < face.GlyphCount(); ++glyph) {
    if (const char32_t character = face.CharacterOfGlyph(glyph)) {
      glyphs[static_cast<uint16_t>(face.CIDOfGlyph(glyph))] = {glyph, std::rint(face.Advance(glyph)),
                                                               CodePointToUTF16(character)};
    }
  }
  return glyphs;
}

TPDFDictionary* WriteCJKFont(TPDFStructure& structure, int cjk_font_id) {
  // Each family takes four consecutive numbers, starting at 1. Number 6 gives family 5 / 4 = 1 and
  // style 5 % 4 = 1, hence "HYGoThic-Medium,Bold". The number must be in range, as nothing here
  // checks it.
  const CJKFamily& family = kCJKFamilies[(cjk_font_id - 1) / std::ssize(kCJKStyles)];
  const std::string_view style = kCJKStyles[(cjk_font_id - 1) % std::ssize(kCJKStyles)];
  const std::string name = std::string(family.name).append(style);
  // ",BoldItalic" passes both this test and the next.
  const bool bold = style.starts_with(",Bold");
  const bool italic = style.ends_with("Italic");
  FontFlags flags;
  flags.Set(FontFlag::kSymbolic);
  flags.Set(FontFlag::kItalic, italic);
  flags.Set(FontFlag::kForceBold, bold);

  TPDFDictionary* descriptor = structure.MakeIndirect(structure.NewDictionary());
  descriptor->AddName("Type", "FontDescriptor");
  descriptor->AddName("FontName", name);
  descriptor->AddNumber("Flags", flags.bits);
  descriptor->AddRect("FontBBox", family.box);
  descriptor->AddNumber("ItalicAngle", italic ? -11 : 0);
  descriptor->AddNumber("Ascent", 880);
  descriptor->AddNumber("Descent", -120);
  descriptor->AddNumber("CapHeight", 737);
  descriptor->AddNumber("StemV", bold ? 166 : 88);

  TPDFDictionary* cid_font = NewFontDictionary(structure, "CIDFontType0", name);
  AddCIDSystemInfo(*cid_font, family.ordering, family.supplement);
  cid_font->Add("FontDescriptor", descriptor);
  cid_font->Add("W", structure.Decode(family.half_width_cids));

  TPDFDictionary* font = NewFontDictionary(structure, "Type0", name);
  font->AddName("Encoding", family.cmap);
  font->AddArray("DescendantFonts")->Add(cid_font);
  return font;
}

void WriteCIDWidths(TPDFDictionary& cid_font, const std::map<uint16_t, double>& widths) {
  const double default_width = cid_font.NumberValue("DW", 1000);
  TPDFArray* array = cid_font.AddArray("W");
  TPDFArray* run = nullptr;
  // No CID equals -1, so the first width written starts a run and `run` is set before use.
  int next_cid = -1;
  for (const auto& [cid, width] : widths) {
    if (width == default_width) continue;
    // A gap or a skipped default width ends the run. With a default of 1000, widths of 500, 600,
    // 1000 and 500 for CIDs 3, 4, 5 and 7 become [3 [500 600] 7 [500]].
    if (cid != next_cid) {
      run = cid_font.Owner().NewArray();
      array->AddNumber(cid);
      array->Add(run);
    }
    run->AddNumber(width);
    next_cid = cid + 1;
  }
}

}  // namespace veldomark
