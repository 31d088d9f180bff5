/*
 * Checks how fonts are read from PDF dictionaries: codes are split from bytes, and from them come
 * the text, widths and outlines. The fixture decodes a dictionary written as text, and its
 * collection turns that into font data. Most cases then compare what a few bytes give as text and
 * how large their ink is, which shows whether the right glyph was drawn. Others cover the sharing
 * of shapes between documents, the trimming of outlines, and the choice of substitutes for missing
 * programs.
 */
#include <gtest/gtest.h>

#include "engine/fonts/font_collection.h"
#include "engine/fonts/font_names.h"
#include "engine/fonts/reading/font_substitute.h"
#include "engine/fonts/type3_rasterizer.h"
#include "engine/graphics/generic_shape.h"
#include "platform/fonts/font_face.h"
#include "platform/system/files.h"
#include "platform/system/unicode.h"
#include "tests/support/memory_store.h"

namespace veldomark {
namespace {

using namespace std::string_literals;

// The tests read fonts installed under this directory. It must be defined before the path below,
// which is built from it when the program starts.
const std::string kFonts = "/usr/share/fonts/";
const std::string kTrueType = kFonts + "truetype/liberation2/LiberationSerif-Regular.ttf";

/// Fonts are given as the text of their dictionaries, in which "1 0 R" is the first stream added, and so on.
class FontReading : public testing::Test {
 protected:
  // The order of the calls sets the object numbers, so a test must add its streams in the order in
  // which its dictionaries refer to them.
  void AddStream(std::string data, bool compress = false) {
    store_.MakeIndirect(store_.NewStream(std::move(data), compress));
  }
  TPDFFontCollectionData& Font(const std::string& entries) {
    return *fonts_.GetFontData(store_.Decode("<<" + entries + ">>"));
  }
  // Both arguments are bare entries without brackets. The second set goes into the single
  // descendant font, where widths, glyph maps and the descriptor belong.
  TPDFFontCollectionData& CompositeFont(const std::string& entries, const std::string& cid_entries) {
    return Font("/Subtype/Type0" + entries + "/DescendantFonts[<<" + cid_entries + ">>]");
  }

  // The font's encoding decides where one code ends and the next begins. A code may add several
  // characters, as a ligature does.
  static std::string Text(TPDFFontCollectionData& font, std::string_view bytes) {
    std::u16string text;
    for (const CharCode code : font.GetCodeList(bytes)) text += font.GetWideMap(code);
    return WideToUtf8(text);
  }
  // Gives the bounds of the first code's outline after its placement, or an empty box if it has no
  // shape. It takes one point per command, so curves are measured roughly.
  static Rect Ink(TPDFFontCollectionData& font, std::string_view bytes) {
    const GlyphOutline outline = font.Outline(font.ReadCode(bytes));
    if (!outline.shape) return {};
    // The box starts inside out, so that the first point sets all four sides.
    Rect box{1e9, 1e9, -1e9, -1e9};
    for (const auto& command : outline.shape->Commands()) {
      // Closing a path returns to its start and adds no point of its own.
      if (command.type != TPDFGenericShapeCommandType::kClose)
        box = box.Including(outline.placement.Apply(command.points[0]));
    }
    return box;
  }

 private:
  test::MemoryStore store_;
  TPDFFontCollection fonts_;
};

// The same two Differences are tried on TrueType, Type 1, bare CFF and whole OpenType programs.
// Names such as uni0416 must lead to the glyph in each of them.
TEST_F(FontReading, EachKindOfProgramFollowsTheDifferences) {
  AddStream(*ReadFile(kTrueType));
  // The newline in front checks that a Type 1 program is still read when it does not start at the
  // first byte.
  AddStream("\n" + *ReadFile(kFonts + "type1/urw-base35/NimbusRoman-Regular.t1"));
  AddStream(FontFace::FromFile(kFonts + "opentype/urw-base35/NimbusRoman-Regular.otf")->Table("CFF "));
  AddStream(*ReadFile(kFonts + "opentype/urw-base35/NimbusRoman-Regular.otf"));
  for (const std::string program : {"/FontFile2 1 0 R", "/FontFile 2 0 R", "/FontFile3 3 0 R", "/FontFile3 4 0 R"}) {
    SCOPED_TRACE(program);
    auto& font =
        Font("/Subtype/Type1/Encoding<</Differences[65/emdash/uni0416]>>/FontDescriptor<</Flags 32" + program + ">>");
    // Code 65 is "A" and becomes the em dash, 66 is "B" and becomes U+0416, while "i" keeps its
    // usual meaning.
    EXPECT_EQ(Text(font, "ABi"), "—Жi");
    // The dictionary has no Widths, so these numbers come from the program itself.
    EXPECT_EQ(font.Glyph({'A'}).width, 1000);
    EXPECT_EQ(font.Glyph({'i'}).width, 278) << "the substitute's is 222";
    // An em dash is wide and flat, and the Cyrillic letter is tall, so the sizes tell whether the
    // right glyphs were drawn.
    EXPECT_NEAR(Ink(font, "A").Width(), 1000, 30);
    EXPECT_LT(Ink(font, "A").Height(), 80);
    EXPECT_GT(Ink(font, "B").Height(), 600);
    EXPECT_EQ(font.Outline({' '}).shape, nullptr);
  }
}

// The render workers each load the document that the window shows: they hold one copy of each program that it
// embeds, and of the shapes of its glyphs.
TEST(EmbeddedPrograms, DocumentsThatEmbedOneProgramShareItsShapes) {
  // Each document has a store and a collection of its own, so a shape that two of them share must
  // come from something beyond both.
  struct Document {
    test::MemoryStore store;
    TPDFFontCollection fonts;
    const TPDFGenericShape* ShapeOfA(const std::string& program) {
      store.MakeIndirect(store.NewStream(program, false));
      const std::string entries = "<</Subtype/Type1/FontDescriptor<</Flags 32/FontFile 1 0 R>>>>";
      return fonts.GetFontData(store.Decode(entries))->Outline({'A'}).shape;
    }
  };
  const std::string roman = "\n" + *ReadFile(kFonts + "type1/urw-base35/NimbusRoman-Regular.t1");
  const std::string sans = "\n" + *ReadFile(kFonts + "type1/urw-base35/NimbusSans-Regular.t1");
  Document first, second, other;
  // Shapes are compared by address, so equality means one shared copy and not just a like one. The
  // three documents live until the end, so no address can be used again in between.
  const TPDFGenericShape* shape = first.ShapeOfA(roman);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(second.ShapeOfA(roman), shape);
  EXPECT_NE(other.ShapeOfA(sans), shape);
}

TEST_F(FontReading, AProgramsOwnEncodingGivesTheText) {
  // There is no Encoding entry here, so the meaning of "a" and "b" can come only from the program.
  AddStream(*ReadFile(kFonts + "X11/Type1/StandardSymbolsPS.pfb"));
  EXPECT_EQ(Text(Font("/Subtype/Type1/BaseFont/X/FontDescriptor<</Flags 4/FontFile 1 0 R>>"), "ab"), "αβ");
  // The dictionary claims WinAnsiEncoding, by which "4" would be a digit. The font's own encoding
  // must win over it.
  auto& dingbats = Font("/Subtype/Type1/BaseFont/ZapfDingbats/Encoding/WinAnsiEncoding");
  EXPECT_EQ(Text(dingbats, "4"), "✔");
  EXPECT_EQ(dingbats.Glyph({'4'}).width, 846);
  EXPECT_FALSE(Ink(dingbats, "4").IsEmpty());
}

TEST_F(FontReading, ABrokenProgramGetsASubstituteFittedToTheWidths) {
  AddStream("no font");
  auto& font =
      Font("/Subtype/TrueType/BaseFont/Odd/FirstChar 77/Widths[300]/FontDescriptor<</MissingWidth 9/FontFile2 1 0 R>>");
  // Code 77 is "M", with a width of 300. The substitute's outline is narrowed to fit, so its right
  // edge lies near 275.
  EXPECT_NEAR(Ink(font, "M").x1, 275, 20);
  // "N" is code 78, past the end of Widths, and so gets MissingWidth.
  EXPECT_EQ(font.Glyph({'N'}).width, 9);
}

TEST_F(FontReading, AFontsLikenessComesFromItsNameElseItsDescriptor) {
  using Kind = FaceLikeness::Kind;
  struct Case {
    std::string entries;
    FaceLikeness likeness;
  };
  // Where the name tells the kind, it wins over the flags: GEInspiraSans has flags 34, which is 32
  // plus 2 for serif, and still counts as sans. F1 and F2 say nothing by name, so their flags,
  // weight and angle decide. A subset prefix of six letters and a plus sign is not part of the
  // family.
  const Case cases[] = {
      {"/Subtype/TrueType/BaseFont/ABCDEF+TimesNewRomanPS-BoldItalicMT", {"TimesNewRoman", Kind::kSerif, true, true}},
      {"/Subtype/Type1/BaseFont/Courier-Oblique", {"Courier", Kind::kMonospaced, false, true}},
      {"/Subtype/TrueType/BaseFont/XYZABC+GEInspiraSans/FontDescriptor<</Flags 34>>",
       {"GEInspiraSans", Kind::kSans, false, false}},
      {"/Subtype/Type1/BaseFont/ABCDEF+MinionPro-Regular/FontDescriptor<</Flags 32>>",
       {"MinionPro", Kind::kSerif, false, false}},
      {"/Subtype/Type1/BaseFont/F1/FontDescriptor<</Flags 2/FontWeight 700>>", {"F1", Kind::kSerif, true, false}},
      {"/Subtype/Type1/BaseFont/F2/FontDescriptor<</Flags 1/ItalicAngle -12>>", {"F2", Kind::kMonospaced, false, true}},
      {"/Subtype/Type1/BaseFont/ABCDEF+NimbusRomNo9L-Medi/FontDescriptor<</Flags 4/StemV 140>>",
       {"NimbusRomNo9L", Kind::kSerif, true, false}},
      {"/Subtype/Type1/BaseFont/ABCDEF+CMTT9/FontDescriptor<</Flags 4/StemV 74>>",
       {"CMTT9", Kind::kMonospaced, false, false}},
      {"/Subtype/TrueType/BaseFont/F3/FontDescriptor<</FontFamily(Noto Serif)/Flags 32>>",
       {"Noto Serif", Kind::kSerif, false, false}},
  };
  for (const Case& c : cases) {
    const FaceLikeness likeness = LikenessOf(Font(c.entries).Description());
    EXPECT_EQ(likeness.family, c.likeness.family) << c.entries;
    EXPECT_EQ(likeness.kind, c.likeness.kind) << c.entries;
    EXPECT_EQ(likeness.bold, c.likeness.bold) << c.entries;
    EXPECT_EQ(likeness.italic, c.likeness.italic) << c.entries;
  }
}

// A font without its program, whose name is installed nowhere, is drawn in a standard face of the kind that its
// name says, which many writers' flags do not: the widths of "i" tell Times (278), Helvetica (222) and Courier (600).
TEST_F(FontReading, AMissingProgramIsDrawnInAStandardFaceOfTheKindThatItsNameSays) {
  const struct {
    const char* entries;
    double width_of_i;
  } cases[] = {
      {"/BaseFont/VeldoGaramond-Book/FontDescriptor<</Flags 32>>", 278},
      {"/BaseFont/VeldoGrotesk/FontDescriptor<</Flags 32>>", 222},
      {"/BaseFont/VeldoTypewriter/FontDescriptor<</Flags 32>>", 600},
      {"/BaseFont/Veldo/FontDescriptor<</Flags 34>>", 278},
      {"/BaseFont/Veldo/FontDescriptor<</Flags 33>>", 600},
      {"/BaseFont/Veldo/FontDescriptor<</Flags 32>>", 222},
  };
  for (const auto& [entries, width_of_i] : cases) {
    // No Widths are given, so the width that comes back is that of the standard face chosen.
    auto& font = Font(std::string("/Subtype/TrueType/Encoding/WinAnsiEncoding") + entries);
    const GlyphOutline outline = font.Outline(font.ReadCode("i"));
    ASSERT_NE(outline.shape, nullptr) << entries;
    EXPECT_EQ(font.Glyph({'i'}).width, width_of_i) << entries;
  }
}

TEST_F(FontReading, CIDsGoThroughTheirTables) {
  AddStream(*ReadFile(kTrueType));
  // The map has two bytes for each CID, high byte first. These four give CID 0 glyph 0 and CID 1
  // the hyphen, whose index must fit into one byte. The length 3 is spelled out because a literal
  // of zero bytes would otherwise end at once.
  AddStream(std::string("\0\0\0", 3) + static_cast<char>(FontFace::FromFile(kTrueType)->GlyphOfCharacter('-')));
  // W gives CID 1 a width of 400 and CIDs 5 to 9 a width of 250. W2 gives CID 5 a vertical advance
  // of -500 and its origin at 100, 800.
  auto& font = CompositeFont("/Encoding/Identity-V",
                             "/Subtype/CIDFontType2/CIDToGIDMap 2 0 R/DW 700/W[1[400]5 9 250]"
                             "/W2[5 5 -500 100 800]/FontDescriptor<</FontFile2 1 0 R>>");
  const std::string hyphen("\0\1", 2);
  EXPECT_EQ(Text(font, hyphen), "-");
  EXPECT_LT(Ink(font, hyphen).Height(), 100);
  EXPECT_TRUE(font.IsVertical());
  // CID 1 is not in W2, so its origin lies at half its width: 400 / 2 = 200.
  EXPECT_EQ(font.Glyph({1, 2}).vertical_origin_x, 200);
  EXPECT_EQ(font.Glyph({5, 2}).vertical_advance, -500);
  EXPECT_EQ(font.Glyph({9, 2}).width, 250);
  // CID 10 is just past the range 5 to 9 and falls back to DW.
  EXPECT_EQ(font.Glyph({10, 2}).width, 700);
}

// Producers give most CIDs one width with a wide range and then the exceptions; where entries overlap, the one that
// starts nearest below the CID counts, and of two that start together the later, as in other readers.
TEST_F(FontReading, OfOverlappingWidthsTheEntryThatStartsNearestWins) {
  struct Case {
    const char* widths;
    std::vector<std::pair<int, double>> expected;  // CID and width.
  };
  // An entry counts only for the CIDs that it covers. In the first case CID 3 is nearest to the
  // entry at 2, but that one holds a single width, so the range from 1 to 8 gives 200. In the
  // fourth, the later list at 1 has two widths, so CID 3 keeps the 200 of the earlier one.
  const Case cases[] = {
      {"1 8 200 2[722] 5[556 222]", {{2, 722}, {3, 200}, {5, 556}, {6, 222}, {8, 200}}},
      {"2[722] 5[556 222] 1 8 200", {{1, 200}, {2, 722}, {5, 556}, {6, 222}, {7, 200}}},
      {"1 8 200 1 8 700", {{1, 700}, {8, 700}}},
      {"1[200 200 200] 1[700 700]", {{1, 700}, {2, 700}, {3, 200}}},
      {"1 8 200 3 5 700", {{2, 200}, {4, 700}, {6, 200}}},
      {"3 5 700 1 8 200", {{2, 200}, {4, 700}, {6, 200}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.widths);
    auto& font = CompositeFont("/Encoding/Identity-H", "/Subtype/CIDFontType0/W[" + std::string(test.widths) + "]");
    for (const auto& [cid, width] : test.expected)
      EXPECT_EQ(font.Glyph({static_cast<uint32_t>(cid), 2}).width, width) << cid;
  }
}

// A compressed map is decoded as far as the CIDs asked for reach, and gives each the glyph that the whole map gives:
// near its start, far into it, back again, and past its end.
TEST_F(FontReading, AMapOfCIDsGivesTheGlyphsOfTheWholeMap) {
  const auto face = FontFace::FromFile(kTrueType);
  AddStream(*ReadFile(kTrueType));
  // Two bytes for each of 60000 CIDs, so 59999 is the last one in the map. CIDs that are not set
  // below keep glyph 0.
  std::string map(2 * 60000, '\0');
  for (const auto& [cid, character] : {std::pair{1, '-'}, {3000, 'A'}, {59999, 'z'}}) {
    const GlyphIndex glyph = face->GlyphOfCharacter(character);
    map[2 * cid] = static_cast<char>(glyph >> 8);
    map[2 * cid + 1] = static_cast<char>(glyph & 0xFF);
  }
  // The map is compressed here, unlike in the other tests, since partial decoding matters only
  // then.
  AddStream(std::move(map), true);
  auto& font = CompositeFont("/Encoding/Identity-H",
                             "/Subtype/CIDFontType2/CIDToGIDMap 2 0 R/FontDescriptor<</FontFile2 1 0 R>>");
  const auto code = [](int cid) { return std::string{static_cast<char>(cid >> 8), static_cast<char>(cid & 0xFF)}; };
  // The order of these calls is the point of the test: going back to 3000 after 59999 must not
  // depend on where decoding last stopped.
  EXPECT_EQ(Text(font, code(1)), "-");
  EXPECT_EQ(Text(font, code(59999)), "z");
  EXPECT_EQ(Text(font, code(3000)), "A");
  // CID 2 has a zero entry inside the map, and 65000 would start at byte 130000 of 120000.
  EXPECT_EQ(Text(font, code(2)), Text(font, code(65000))) << "neither has a glyph";
}

TEST_F(FontReading, ACodeFindsItsCIDAmongThoseOfItsOwnLength) {
  // <20> and <0020> are different codes of different CIDs, and so of different widths.
  AddStream(
      "begincmap 2 begincodespacerange <20> <20> <0000> <19FF> endcodespacerange "
      "2 begincidchar <20> 1 <0020> 2 endcidchar endcmap");
  auto& font = CompositeFont("/Encoding 1 0 R", "/Subtype/CIDFontType2/W[1[300 600]]");
  // The first byte is a whole code by the range <20>. The zero byte begins a code of two bytes,
  // <0020>. The s suffix keeps the string from ending at that zero.
  const auto codes = font.GetCodeList("\x20\x00\x20"s);
  ASSERT_EQ(codes.size(), 2u);
  // Both codes have the value 0x20, so a lookup by value alone would give them the same CID and
  // width.
  EXPECT_EQ(codes[0], (CharCode{0x20, 1}));
  EXPECT_EQ(codes[1], (CharCode{0x20, 2}));
  EXPECT_EQ(font.Glyph(codes[0]).width, 300);
  EXPECT_EQ(font.Glyph(codes[1]).width, 600);
}

TEST_F(FontReading, AJapaneseFontNeedsNoProgram) {
  // The map builds on a predefined one and overrides a single code, so "A" and the two-byte code
  // still go through the predefined map while "B" becomes CID 1125.
  AddStream("begincmap /90ms-RKSJ-H usecmap 1 begincidchar <42> 1125 endcidchar endcmap");
  auto& font = CompositeFont("/Encoding 1 0 R", "/Subtype/CIDFontType0/CIDSystemInfo<</Ordering(Japan1)>>");
  // The literal is split because a hex escape takes in the hex digits that follow it, and "B" is
  // one.
  EXPECT_EQ(Text(font,
                 "A\x93\xFA"
                 "B"),
            "A日亜");
  // The ideograph fills nearly the whole em, which a Latin "B" would not.
  EXPECT_GT(Ink(font, "B").Width(), 800);
  // The one-byte code 32 takes word spacing even in a composite font.
  EXPECT_TRUE(font.ReadCode(" ").IsWordSpace());
}

TEST_F(FontReading, APrivateUseCodeIsDrawnAsTheStandardCharacterOfItsCID) {
  // U+E687 is Hong Kong's private-use code for CID 14975, which is U+2555B; no installed font draws U+E687.
  auto& font = CompositeFont("/Encoding/UniCNS-UTF16-H",
                             "/Subtype/CIDFontType2/BaseFont/PMingLiU/CIDSystemInfo<</Ordering(CNS1)>>");
  // The encoding is UTF-16 with the high byte first. The pair D855 DD5B is 0x10000 + 0x55 * 0x400
  // + 0x15B = 0x2555B, so both strings must draw the same glyph.
  const Rect private_use = Ink(font, "\xE6\x87");
  EXPECT_GT(private_use.Width(), 500);
  EXPECT_EQ(private_use, Ink(font, "\xD8\x55\xDD\x5B"));
  EXPECT_EQ(Text(font, "\xE6\x87"), "\uE687");  // The text stays what the file says.
}

TEST_F(FontReading, TextTellsOneByteCodesFromTwoByteOnes) {
  AddStream("begincmap 2 begincodespacerange <20> <20> <0000> <19FF> endcodespacerange endcmap");
  // Both orders are tried, so that neither length of code can win just by coming first or last in
  // the map.
  for (const char* mappings : {"<20> <0020> <0020> <00FE>", "<0020> <00FE> <20> <0020>"}) {
    AddStream("begincmap 2 beginbfchar "s + mappings + " endbfchar endcmap");
    // Each pass adds one more stream after the encoding. The list that starts with <20> is the
    // first, object 2, and the other is object 3.
    const std::string reference = std::to_string(mappings[1] == '2' ? 2 : 3);
    auto& font = CompositeFont("/Encoding 1 0 R/ToUnicode " + reference + " 0 R", "/Subtype/CIDFontType2");
    // The bytes 00 20 make one code that maps to U+00FE, and the last 20 is a code by itself that
    // maps to a space.
    EXPECT_EQ(Text(font, "\0  "s), "þ ") << mappings;
    EXPECT_EQ(Text(font, "\0  "s), "þ ") << mappings << ", asked again";
  }
}

TEST_F(FontReading, Type3GlyphsAreTheirProcedures) {
  AddStream("10 0 d0");
  AddStream("begincmap 1 beginbfchar <01> <00660069> endbfchar endcmap");
  // Differences names code 1 "x", and CharProcs leads from that name to the first stream. Code 2
  // has no name and so gets an empty procedure.
  auto& font = Font(
      "/Subtype/Type3/FontMatrix[.1 0 0 .1 0 0]/Encoding<</Differences[1/x]>>/CharProcs<</x 1 0 R>>"
      "/FirstChar 1/Widths[10]/ToUnicode 2 0 R");
  constexpr size_t kMostBytes = 1 << 20;
  EXPECT_EQ(font.Type3()->GetCharProc({1}, kMostBytes), "10 0 d0");
  EXPECT_EQ(font.Type3()->GetCharProc({2}, kMostBytes), "");
  // One code maps to two characters, U+0066 and U+0069.
  EXPECT_EQ(Text(font, "\1"), "fi");
}

/// Outlines of a font that a collection without a budget drops at each trim, once enough others have been used since.
class FontTrimming : public testing::Test {
 protected:
  const TPDFGenericShape& Outline(char letter) {
    return *fonts_.GetFontData(font_)->Outline({static_cast<uint8_t>(letter), 1}).shape;
  }
  // Uses eight other fonts after the tested one, so that it is no longer among the recently used
  // when the trim runs. The next request must then read it again.
  void UseOthersAndTrim() {
    for (int other = 0; other < 8; ++other) {
      fonts_.GetFontData(store_.Decode("<</Subtype/Type1/BaseFont/F" + std::to_string(other) + ">>"));
    }
    fonts_.Trim();
  }

  test::MemoryStore store_;
  // The store must be declared before this member and the next, since members are initialized in
  // the order of their declaration and both are made from it. The program is the first object, as
  // the dictionary expects.
  TPDFStream& program_ = *store_.MakeIndirect(store_.NewStream(*ReadFile(kTrueType), false));
  TPDFObject* font_ = store_.Decode("<</Subtype/TrueType/FontDescriptor<</Flags 32/FontFile2 1 0 R>>>>");
  TPDFFontCollection fonts_{0};
};

TEST_F(FontTrimming, AGlyphRecordedAgainKeepsItsSerialWhileItsProgramIsTheSame) {
  // This is a copy, because the trim may drop the font data that owns the shape.
  const TPDFGenericShape first = Outline('A');
  // Were the serial zero, the comparison after the trim could hold without naming any shape.
  ASSERT_NE(first.Serial(), 0u);
  EXPECT_NE(Outline('B').Serial(), first.Serial());

  UseOthersAndTrim();
  const TPDFGenericShape& again = Outline('A');
  EXPECT_EQ(again.Serial(), first.Serial());
  EXPECT_EQ(again.Commands().size(), first.Commands().size());

  // Other bytes in the same stream make other shapes, which must not be taken for those named before.
  program_.SetStream(*ReadFile(kFonts + "truetype/liberation2/LiberationSans-Regular.ttf"));
  UseOthersAndTrim();
  // The dictionary and its reference are unchanged, so the difference must be noticed from the
  // stream's data.
  const TPDFGenericShape& other = Outline('A');
  EXPECT_NE(other.Commands().size(), first.Commands().size());
  EXPECT_NE(other.Serial(), first.Serial());
}

// An alias may stand for a standard font only if its glyphs and widths match. Black and narrow
// faces have other widths and get no answer, while Symbol has a single style among the standard
// fonts, so its bold leads to the plain one.
TEST(FontNames, OnlyTrueTwinsAreStandardFonts) {
  EXPECT_EQ(StandardFontOfAlias("TimesNewRomanPS-BoldItalicMT"), TPDFStdFont::kTimesBoldItalic);
  EXPECT_EQ(StandardFontOfAlias("Courier New,Italic"), TPDFStdFont::kCourierOblique);
  EXPECT_EQ(StandardFontOfAlias("Symbol,Bold"), TPDFStdFont::kSymbol);
  EXPECT_EQ(StandardFontOfAlias("Arial-Black"), std::nullopt);
  EXPECT_EQ(StandardFontOfAlias("ArialNarrow"), std::nullopt);
}

}  // namespace
}  // namespace veldomark
