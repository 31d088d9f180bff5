/*
 * Checks how character codes in PDF strings are cut, turned into CIDs and turned into text. CMaps
 * come from the packed resources, from CMap source text or from mappings added by hand, and the
 * tests then ask them for code lengths, CIDs and Unicode values. Two tests hold fast code against
 * a plain reference: packed CMaps against their text sources, and the range map against a linear
 * scan. The last tests read back a written ToUnicode CMap and check the bounds of the byte buffer.
 * The sources of the packed CMaps must be installed on the machine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/core/cmaps/cmap_parser.h"
#include "engine/core/cmaps/code_range_map.h"
#include "engine/core/cmaps/predefined_cmaps.h"
#include "engine/core/cmaps/to_unicode_writer.h"
#include "engine/core/encodings/font_data.h"
#include "engine/core/zov_buffer.h"
#include "platform/system/files.h"
#include "platform/system/unicode.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark {
namespace {

using namespace std::string_literals;

// Puts the body inside the usual begincmap and endcmap frame. The result can be null, as it is for
// a body whose only entry has no usable value, so a test that isn't sure of its input must check
// before it dereferences.
std::unique_ptr<THalvikPDFLibraryCMap> Parse(const std::string& body) {
  return ParseCMapString("/CIDInit /ProcSet findresource begin begincmap\n" + body + "\nendcmap");
}

// Looks the code up by value alone, without a length. A missing mapping gives "none", so it can't
// be mistaken for a mapping to empty text.
std::string TextOf(const THalvikPDFLibraryCMap& cmap, uint32_t code) {
  const auto value = cmap.GetValue(code);
  return value ? WideToUtf8(value->Text()) : "none";
}

TEST(PredefinedCMaps, AllLoadAndFindTheirParents) {
  int count = 0;
  for (const PackedResource& resource : PackedResources()) {
    if (!resource.name.starts_with("cmap/")) continue;
    ++count;
    const auto cmap = GetPredefinedCMap(resource.name.substr(5));
    ASSERT_TRUE(cmap) << resource.name;
    // A CMap that is not the identity, has no parent and holds no ranges could map nothing, so it
    // would mean that the resource was read badly.
    EXPECT_TRUE(cmap->IsIdentity() || cmap->UseCMap() || cmap->HasCIDRanges()) << resource.name;
    // A parent's name without a loaded parent would show here as a name that is not empty beside a
    // null pointer.
    EXPECT_EQ(cmap->UseCMapName().empty(), !cmap->UseCMap()) << resource.name;
    EXPECT_EQ(cmap->IsVertical(), resource.name.ends_with('V')) << resource.name;
  }
  EXPECT_EQ(count, 165);
  EXPECT_EQ(LoadPredefinedCMap("identity-h"), "");
  EXPECT_EQ(GetPredefinedCMap("Identity-H")->GetCID(0x1234), 0x1234);
}

TEST(PredefinedCMaps, AreReadAsTheirTextIs) {
  std::map<std::string, std::string, std::less<>> sources;
  // The iterator throws if the directory does not exist, which fails the test. Files are keyed by
  // their bare name because the resources carry no directory after "cmap/".
  for (const auto& entry : std::filesystem::recursive_directory_iterator("/usr/share/poppler/cMap")) {
    if (entry.is_regular_file()) sources[entry.path().filename().string()] = entry.path().string();
  }
  std::vector<std::string> samples;
  for (int first = 0; first < 256; ++first) {
    for (const char* rest : {"", "\x40", "\xA1", "\xDC\x00\x41", "\x30\x81\x30"}) {
      samples.push_back(static_cast<char>(first) + std::string(rest));
    }
  }
  for (const PackedResource& resource : PackedResources()) {
    if (!resource.name.starts_with("cmap/")) continue;
    const std::string_view name = resource.name.substr(5);
    const auto packed = GetPredefinedCMap(name);
    if (packed->IsIdentity()) continue;  // Made in code, not read.
    // A resource without a source file makes at() throw, so it fails the test and is not passed
    // over.
    const auto text = ParseCMapString(ReadFile(sources.at(std::string(name))).value_or(""));
    ASSERT_TRUE(packed && text) << name;
    EXPECT_EQ(packed->CMapType(), text->CMapType()) << name;
    EXPECT_EQ(packed->IsVertical(), text->IsVertical()) << name;
    EXPECT_EQ(packed->UseCMapName(), text->UseCMapName()) << name;
    EXPECT_EQ(packed->SingleByteCMap(), text->SingleByteCMap()) << name;
    // The packed ranges are sorted by their first code.
    const auto packed_ranges = packed->CIDRanges();
    auto text_ranges = text->CIDRanges();
    // The sort has to be stable: ranges that start at the same code keep the order of the file,
    // and the comparison by index below relies on that.
    std::ranges::stable_sort(text_ranges, {}, &THalvikPDFLibraryCMapRange::start_code);
    ASSERT_EQ(packed_ranges.size(), text_ranges.size()) << name;
    for (size_t i = 0; i < text_ranges.size(); ++i) {
      const auto &a = packed_ranges[i], &b = text_ranges[i];
      ASSERT_TRUE(a.start_code == b.start_code && a.end_code == b.end_code && a.code_length == b.code_length &&
                  a.value.units[0] == b.value.units[0])
          << name << " range " << i;
    }
    // Both CMaps get the same parent before any code is read or looked up, since ReadCode and
    // GetCID may need it. A difference found below then comes from the CMap's own data and not
    // from its parent.
    text->SetUseCMap(packed->UseCMap() ? GetPredefinedCMap(packed->UseCMapName()) : nullptr);
    for (const std::string& sample : samples) ASSERT_EQ(packed->ReadCode(sample), text->ReadCode(sample)) << name;
    for (const auto& range : text_ranges) {
      // Errors in a range show at its edges, so the codes just outside it are tried along with its
      // first and last. For a range that starts at 0 the first of these wraps to 0xFFFFFFFF, and
      // both CMaps must agree there too.
      for (const uint32_t code : {range.start_code - 1, range.start_code, range.end_code, range.end_code + 1}) {
        ASSERT_EQ(packed->GetCID(CharCode{code, range.code_length}), text->GetCID(CharCode{code, range.code_length}))
            << name << " code " << code;
      }
    }
  }
}

// Follows each string through the whole path: bytes to a code, code to a CID, CID to a character
// by the table of the collection. The first case has a "!" behind its two-byte code, which must
// not be taken into the code; the second begins with a one-byte code in a CMap that also has
// longer ones.
TEST(PredefinedCMaps, LeadFromBytesToCharacters) {
  const struct {
    const char* cmap;
    CJKCodePage collection;
    std::string bytes;
    int length;
    uint16_t cid;
    char16_t character;
  } cases[] = {
      {"90ms-RKSJ-H", CJKCodePage::kJapan1, "\x88\x9F!", 2, 1125, u'亜'},
      {"90ms-RKSJ-V", CJKCodePage::kJapan1, "A\x88\x9F", 1, 264, u'A'},
      {"UniGB-UTF16-H", CJKCodePage::kGB1, "\x4E\x2D", 2, 4559, u'中'},
      {"KSCms-UHC-H", CJKCodePage::kKorea1, "\xB0\xA1", 2, 1086, u'가'},
      {"ETen-B5-H", CJKCodePage::kCNS1, "\xA4\x40", 2, 595, u'一'},
  };
  for (const auto& c : cases) {
    const auto cmap = GetPredefinedCMap(c.cmap);
    const CharCode code = cmap->ReadCode(c.bytes);
    EXPECT_EQ(code.length, c.length) << c.cmap;
    EXPECT_EQ(cmap->GetCID(code.value), c.cid) << c.cmap;
    EXPECT_EQ(GetCodePageUnicodeTable(c.collection).CharacterOf(c.cid), c.character) << c.cmap;
  }
  // This character lies outside the 16-bit range, so its UTF-16 code is the pair D842 DF9F. The
  // list must give it as the one code point 0x20B9F.
  EXPECT_THAT(GetPredefinedCMap("UniJIS-UTF16-H")->GetCIDList(),
              testing::Contains(std::pair<char32_t, uint16_t>(0x20B9F, 13803)));
}

TEST(CodeRangeMap, FindsTheRangeThatWinsAsAScanWould) {
  struct Range {
    uint32_t start_code;
    uint32_t end_code;
  };
  // Few ascending runs are merged, many are sorted; both keep ranges that start at one code in their order.
  for (const int runs : {1, 3, 40}) {
    std::vector<Range> ranges;
    // A fixed seed, set anew for each number of runs, makes a failure repeatable.
    uint32_t seed = 7;
    // Steps a linear congruential generator in wrapping 32-bit arithmetic and takes 16 bits from
    // its middle, giving 0 to bound - 1. From seed 7 the first call, next(8), gives 5, so the
    // first run starts at code 5.
    const auto next = [&seed](uint32_t bound) { return ((seed = seed * 1103515245 + 12345) >> 8 & 0xFFFF) % bound; };
    for (int run = 0; run < runs; ++run) {
      // A step may be 0, which makes ranges with equal starts, and a range spans up to 9 codes
      // while steps stay below 12, so both overlaps and gaps occur. The last code covered is at
      // most 399 + 8 = 407.
      for (uint32_t start = next(8); start < 400; start += next(12)) ranges.push_back({start, start + next(9)});
    }
    for (const RangeOverlap overlap :
         {RangeOverlap::kFirstWins, RangeOverlap::kLastWins, RangeOverlap::kLatestStartWins}) {
      CodeRangeMap<Range> map(overlap);
      for (const Range& range : ranges) map.Add(range);
      // Tells whether a range added later takes the code from the one found so far. With
      // kLatestStartWins, >= lets the later of two equal starts win; with kFirstWins nothing is
      // ever replaced.
      const auto replaces = [overlap](const Range& range, const Range& found) {
        if (overlap == RangeOverlap::kLatestStartWins) return range.start_code >= found.start_code;
        return overlap == RangeOverlap::kLastWins;
      };
      // Goes on to 419, past the end of the last possible range, so that codes above them all are
      // looked up as well.
      for (uint32_t code = 0; code < 420; ++code) {
        const Range* expected = nullptr;
        for (const Range& range : ranges) {
          if (range.start_code <= code && code <= range.end_code && (!expected || replaces(range, *expected)))
            expected = &range;
        }
        // Compares addresses and not values, so that of two equal ranges the right one must be
        // found. This needs Ranges() to keep the order in which they were added.
        ASSERT_EQ(map.Find(code), expected ? &map.Ranges()[expected - ranges.data()] : nullptr)
            << runs << " runs, code " << code;
      }
    }
  }
}

// The first range maps two-byte codes to themselves and later entries override parts of it, so
// 0xE9 still gives "é" while 1 gives "A". In a range the last UTF-16 unit counts up: 0x41 is one
// past <0040>, so "fi" becomes "fj", and 0x31 turns D835DC00 into D835DC01. An array gives each
// code its own text.
TEST(CMapParser, ReadsTextMappings) {
  const auto cmap = Parse(R"(
      1 beginbfrange <0000> <FFFF> <0000> endbfrange
      2 beginbfchar <01> <0041> % a comment
        <02><D835DC00>endbfchar
      4 beginbfrange <0010> <0012> <0061> <0020> <0021> [<0058> <0066 0069>] <0030> <0031> <D835DC00>
        <0040> <0041> <00660069> endbfrange)");
  ASSERT_TRUE(cmap);
  EXPECT_TRUE(cmap->SingleByteCMap());
  const std::pair<uint32_t, std::string> cases[] = {{1, "A"},     {2, "𝐀"},     {0x11, "b"},
                                                    {0x20, "X"},  {0x21, "fi"}, {0x31, "𝐁"},
                                                    {0x41, "fj"}, {0xE9, "é"},  {0x10000, "none"}};
  for (const auto& [code, text] : cases) EXPECT_EQ(TextOf(*cmap, code), text) << code;
}

TEST(CMapParser, ReadsEveryEntryOfABlockWhateverItsCountSays) {
  // As poppler and mutool read them: some producers write "1 beginbfchar" before a hundred entries.
  const auto cmap = Parse(
      "1 beginbfchar <0041> <0058> <0042> <0059> endbfchar 3 beginbfrange <0050> <0051> <0061> endbfrange "
      "beginbfchar <0043> <005A> endbfchar 1 begincidchar <0044> 7 <0045> 8 endcidchar");
  ASSERT_TRUE(cmap);
  for (const auto& [code, text] : {std::pair{0x41, "X"}, {0x42, "Y"}, {0x43, "Z"}, {0x51, "b"}}) {
    // An absent mapping becomes empty text, which fails the comparison; dereferencing the empty
    // optional would be undefined.
    EXPECT_EQ(WideToUtf8(cmap->GetText(code).value_or(CMapValue()).Text()), text) << code;
  }
  EXPECT_EQ(cmap->GetCID(0x45), 8);
}

// The CID of 0x61 comes from the second range, listed before the third, which also holds it. Only
// the third reaches 0x100: 2000 + (0x100 - 0x55) = 2171. For text the later range wins, so 0x50 is
// "P" and not "A", and the second entry for 0x51 replaces the first.
TEST(CMapParser, OfOverlappingRangesTheFirstCIDAndTheLastTextWin) {
  const auto cmap = Parse(
      "3 begincidrange <0050> <0060> 1000 <0000> <00FF> 0 <0055> <0200> 2000 endcidrange "
      "2 beginbfrange <0050> <0060> <0041> <0000> <00FF> <0000> endbfrange 2 beginbfchar <0051> <0078> <0051> <0079> "
      "endbfchar");
  for (const auto& [code, cid] : {std::pair{0x4F, 0x4F}, {0x50, 1000}, {0x60, 1016}, {0x61, 0x61}, {0x100, 2171}}) {
    EXPECT_EQ(cmap->GetCID(code), cid) << code;
  }
  EXPECT_EQ(cmap->GetCID(0x201), std::nullopt);
  for (const auto& [code, text] : {std::pair{0x4F, "O"}, {0x50, "P"}, {0x51, "y"}, {0x61, "a"}}) {
    EXPECT_EQ(WideToUtf8(cmap->GetText(code).value_or(CMapValue()).Text()), text) << code;
  }
}

TEST(CMapParser, TellsCodesApartByTheirLength) {
  const auto cmap = Parse(
      "2 begincodespacerange <20> <20> <0000> <19FF> endcodespacerange "
      "3 begincidchar <0020> 1 <20> 2 <000020> 3 endcidchar 2 beginbfchar <20> <0041> <0020> <0042> endbfchar");
  // The view needs its explicit length, since a plain literal would end at the zero byte. 00 20 is
  // read as one two-byte code and gives CID 1, whereas a lone 20 gives CID 2, though both have the
  // value 0x20.
  EXPECT_EQ(cmap->GetCID(cmap->ReadCode(std::string_view("\0 ", 2))), 1);
  EXPECT_EQ(cmap->GetCID(cmap->ReadCode("  ")), 2);
  EXPECT_EQ(cmap->GetCID(CharCode{0x20, 2}), 1);
  EXPECT_EQ(WideToUtf8(cmap->GetText(CharCode{0x20, 2})->Text()), "B");
  EXPECT_EQ(cmap->GetCID(CharCode{0x20, 3}), 3);
}

/// The lengths of the codes that a string divides into, as "1 2 ...".
std::string CodeLengths(const THalvikPDFLibraryCMap& cmap, std::string_view text) {
  std::string lengths;
  // A string that ends within a code may be shorter than the length read, and remove_prefix must
  // not go past the end. The loop ends only if ReadCode gives at least 1 for text that is not
  // empty.
  for (; !text.empty(); text.remove_prefix(std::min<size_t>(cmap.ReadCode(text).length, text.size()))) {
    lengths += (lengths.empty() ? "" : " ") + std::to_string(cmap.ReadCode(text).length);
  }
  return lengths;
}

TEST(CMapParser, DividesStringsByTheCodeSpace) {
  const struct {
    const char* ranges;
    // Cases with a zero byte need the s suffix on their literal; without it the string would stop
    // at that byte.
    std::string bytes;
    const char* lengths;
  } cases[] = {
      {"<20> <20> <0000> <19FF>", "\x20\x00\x20"s, "1 2"},
      {"<0000> <19FF> <20> <20>", "\x20\x00\x20"s, "1 2"},
      {"<00> <80> <8140> <9FFC> <A0> <DF>", "A\x81\x40\xA5", "1 2 1"},
      {"<000000> <FFFFFF>", "ABCDEF", "3 3"},
      {"<00000000> <7FFFFFFF> <80> <FF>", "\x81\x01\x02\x03\x04", "1 4"},
      // Overlapping ranges: the shortest wins.
      {"<0000> <FFFF> <00> <FF>", "AB", "1 1"},
      // Bytes that fit no range: as long as the range that holds the leading bytes, else one byte.
      {"<00> <80> <8140> <9FFC>", "\x81\x20\xA0\x41", "2 1 1"},
      {"<8140> <9FFC>", "\x41\x81\x40", "1 2"},
      {"<00> <7F> <8000> <80FF> <810000> <81FFFF>", "\x81\x00\x41\x80"s, "3 1"},
      // A string that ends in the middle of a code.
      {"<0000> <FFFF>", "ABC", "2 1"},
      {"<00> <80> <8140> <9FFC>", "A\x81", "1 1"},
  };
  for (const auto& c : cases) {
    // Each range is written as two codes in angle brackets, so half the number of "<" is the
    // number of ranges.
    const auto count = std::ranges::count(std::string_view(c.ranges), '<') / 2;
    const auto cmap = Parse(std::to_string(count) + " begincodespacerange " + c.ranges +
                            " endcodespacerange 1 begincidchar <00> 1 endcidchar");
    EXPECT_EQ(CodeLengths(*cmap, c.bytes), c.lengths) << c.ranges;
  }
}

// Broken input costs the entries it touches, and what can still be read stays. The unclosed array
// gives its one element to code 0 of a range of 2^32 codes. An array where a CID belongs ends its
// block, so 2 has no CID, but the next block is read and 4 gives 9.
TEST(CMapParser, SurvivesDamage) {
  EXPECT_EQ(Parse("1 beginbfchar <01> /name endbfchar"), nullptr);
  EXPECT_EQ(TextOf(*ParseCMapString("begincmap 1 beginbfrange <00000000> <FFFFFFFF> [ <0041> "), 0), "A");
  EXPECT_EQ(TextOf(*Parse("2 beginbfchar <0G> <0041> <02> <0042> endbfchar"), 2), "B");
  const auto cmap = Parse("2 begincidrange <00> <01> [1 2] <02> <03> 5 endcidrange 1 begincidchar <04> 9 endcidchar");
  EXPECT_EQ(cmap->GetCID(2), std::nullopt);
  EXPECT_EQ(cmap->GetCID(4), 9);
}

TEST(CMapSections, SurviveTheirBinaryForm) {
  THalvikPDFLibraryCMap original;
  original.AddMapping(2, 0x300, "\x20\xAC");
  original.AddMapping(2, 0x20, "\x01\x02");
  original.AddMapping(1, 7, "x");
  MemoryStream stream;
  original.SaveToStream(stream);
  // Saving leaves the stream at its end, so it must be set back before the copy is read.
  stream.Seek(0);
  THalvikPDFLibraryCMap copy;
  // With no mappings at all, a code gives its own bytes: 0x4142 is "AB".
  EXPECT_EQ(copy.GetMappingToByteArray(2, 0x4142), "AB");
  copy.LoadFromStream(stream);
  EXPECT_EQ(WideToUtf8(copy.GetMappingToWideString(2, 0x300)), "€");
  EXPECT_EQ(copy.GetMappingToWord(0, 7), 'x');
  EXPECT_FALSE(copy.ContainsCode(2, 7));
  // The two-byte code 7 has no mapping, yet the lookup answers with the bytes of 0x20 and not with
  // its own, unlike the empty CMap above. Callers that must tell the difference ask ContainsCode
  // first.
  EXPECT_EQ(copy.GetMappingToByteArray(2, 7), "\x01\x02");
}

TEST(ToUnicodeWriter, IsReadAlikeByPdftotextAndByUs) {
  std::vector<ToUnicodeEntry> entries;
  for (uint16_t code = 1; code < 250; ++code) entries.push_back({code, std::u16string(1, 0x4E00 + code)});
  entries.push_back({250, u"𝐀"});
  const std::string text = BuildToUnicodeCMap(entries);
  // The last block starts at entry 201, 0xC9, and holds the 50 that remain of 250.
  EXPECT_THAT(text, testing::HasSubstr("endbfchar\r\n50 beginbfchar\r\n<00C9> <4EC9>\r\n"));

  test::PdfBuilder pdf;
  // The string holds the codes 1, 0x65 = 101 and 0xFA = 250, taken from the start, the middle and
  // the end of the entries.
  pdf.AddPage("BT /F 10 Tf 9 9 Td <0001006500FA> Tj ET",
              "/Resources <</Font <</F <</Type/Font /Subtype/Type0 /BaseFont/X /Encoding/Identity-H /ToUnicode " +
                  pdf.AddStream("", text) +
                  " /DescendantFonts [<</Type/Font /Subtype/CIDFontType2 /BaseFont/X /CIDSystemInfo <</Registry(Adobe) "
                  "/Ordering(Identity) /Supplement 0>> >>] >> >> >>");
  const auto cmap = ParseCMapString(text);
  EXPECT_EQ(test::PdfText(pdf.Build()), TextOf(*cmap, 1) + TextOf(*cmap, 101) + TextOf(*cmap, 250));
  // Fixes the text itself; the comparison above would also hold if both readers were wrong in the
  // same way.
  EXPECT_EQ(TextOf(*cmap, 250), "𝐀");
}

TEST(ZovBuffer, ReadsAndSearchesWithinItsBounds) {
  const std::string bytes = "\x34\x12" + std::string(2500, '-') + "\nab";
  MemoryStream stream(bytes);
  for (const bool from_memory : {true, false}) {
    TZovBuffer buffer;
    // Both sources must behave alike, so the same checks run on bytes in memory and on a stream.
    from_memory ? buffer.SetPointerSource(bytes) : buffer.SetStreamSource(stream);
    EXPECT_EQ(buffer.ReadWord(), 0x1234);
    EXPECT_EQ(buffer.DistanceToAnyByte("\r\n"), 2500);
    EXPECT_EQ(buffer.DistanceToOtherByte('-'), 2500);
    EXPECT_EQ(buffer.DistanceToByte('z'), std::nullopt);
    buffer.SetPosition(buffer.BufferLength() + 1);
    // The searches leave the position where ReadWord put it, and setting one past the end is
    // ignored.
    EXPECT_EQ(buffer.Position(), 2);
    buffer.SetPosition(2502);
    // From 2 + 2500 = 2502 only three bytes are left, too few for the four of a cardinal: the read
    // gives 0 and moves to the end.
    EXPECT_EQ(buffer.ReadCardinal(), 0u);
    EXPECT_TRUE(buffer.AtEnd());
  }
}

}  // namespace
}  // namespace veldomark
