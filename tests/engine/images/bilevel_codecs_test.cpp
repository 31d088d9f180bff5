#include "platform/system/byte_order.h"
#include "tests/engine/images/image_fixtures.h"
#include "tests/engine/images/jbig2_writer.h"
#include "tests/support/process.h"

namespace veldomark::test {
namespace {

using namespace std::string_literals;

Picture Decode(const std::string& entries, std::string data) {
  TPDFStructure store;
  return Decoded(*NewStream(store, entries, std::move(data)));
}

/// Rows of 2,800 pixels with runs of every length, so that every code occurs.
constexpr int kFaxWidth = 2800;
constexpr int kFaxHeight = 160;

std::string FaxSamples() {
  std::string rows(kFaxWidth / 8 * kFaxHeight, '\xFF');
  for (int y = 0; y < kFaxHeight; ++y) {
    const int run = y < 110 ? y : (y - 109) * 64 % kFaxWidth;
    const int start = y % 2 == 0 ? run : 0;
    for (int x = 0; x < kFaxWidth; ++x) {
      const bool black = (x >= start && x < start + run) || (y < 110 && x > 300 && (x / (run + 1) + y / 7) % 2 == 0);
      if (black != (y >= 150)) rows[y * kFaxWidth / 8 + x / 8] ^= static_cast<char>(0x80 >> x % 8);
    }
  }
  return rows;
}

std::string EncodeFax(const std::string& samples, const std::string& parameters) {
  const std::string program = "/out (%stdout) (w) file <<" + parameters + ">> /CCITTFaxEncode filter def " +
                              "(%stdin) (r) file 65000 string readstring pop out exch writestring out closefile flush";
  return OutputOf({"gs", "-q", "-dNODISPLAY", "-dBATCH", "-c", program}, samples);
}

TEST(Ccitt, DecodesWhatGhostscriptEncodesWithEveryParameter) {
  const std::string samples = FaxSamples();
  const std::string size = "/Width 2800 /Height 160 /BitsPerComponent 1 ";
  const Picture expected = Decode(size, samples);
  for (const char* k : {"-1", "0", "4"}) {
    for (const char* options : {"", "/EncodedByteAlign true", "/EndOfLine true /EndOfBlock false",
                                "/EndOfLine true /EncodedByteAlign true /BlackIs1 true"}) {
      const std::string parameters = "/Columns 2800 /K "s + k + " " + options;
      const std::string entries = size + "/Filter /CCITTFaxDecode /DecodeParms <<" + parameters + ">>";
      EXPECT_TRUE(Decode(entries, EncodeFax(samples, parameters)) == expected) << parameters;
    }
  }
}

TEST(Ccitt, ResumesAtTheNextRowAfterDamage) {
  const std::string parameters = "/Columns 2800 /EndOfLine true";
  const std::string entries = "/Width 2800 /Height 160 /Filter /CCITTFaxDecode /DecodeParms <<" + parameters + ">>";
  std::string data = EncodeFax(FaxSamples(), parameters);
  const Picture sound = Decode(entries, data);
  data.replace(100, 2, "\x80\x7F");
  const Picture damaged = Decode(entries, data);
  const size_t third_row = 2 * kFaxWidth * 3;
  EXPECT_FALSE(damaged == sound);
  EXPECT_TRUE(damaged.pixels.substr(third_row) == sound.pixels.substr(third_row));
}

/// Writes the segments of a 64 x 48 page. Any bytes are valid arithmetic-coded pixels, so noise serves as their data.
class Jbig2Page {
 public:
  static constexpr char kEntries[] =
      "/Width 64 /Height 48 /ColorSpace /DeviceGray /BitsPerComponent 1 /Filter /JBIG2Decode";

  Jbig2Page() { Add(48, Words({64, 48, 0, 0}) + "\x40\0\0"s); }

  static std::string Words(std::initializer_list<uint32_t> values) {
    std::string bytes;
    for (const uint32_t value : values) AppendBigEndian(bytes, value);
    return bytes;
  }

  /// Packs the digits 0 and 1, ignoring blanks, into whole bytes.
  static std::string Bits(std::string_view digits) {
    std::string bytes;
    int count = 0;
    for (const char digit : digits) {
      if (digit == ' ') continue;
      if (count % 8 == 0) bytes += '\0';
      bytes.back() |= static_cast<char>((digit - '0') << (7 - count++ % 8));
    }
    return bytes;
  }

  Jbig2Page& Add(char type, const std::string& data, const std::string& referred = {}) {
    bytes_ += Words({count_++}) + type + static_cast<char>(referred.size() << 5) + referred + '\1';
    bytes_ += Words({static_cast<uint32_t>(data.size())}) + data;
    return *this;
  }
  /// A region of 53 x 41 pixels at (3, 2).
  Jbig2Page& AddRegion(char type, char combination, const std::string& data, const std::string& referred = {}) {
    return Add(type, Words({53, 41, 3, 2}) + combination + data, referred);
  }

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
  uint32_t count_ = 0;
};

void ExpectSameAsMutool(const Jbig2Page& page) {
  const Picture ours = Decode(Jbig2Page::kEntries, page.Bytes());
  EXPECT_GT(ours.Ink(), 20);
  EXPECT_TRUE(LooksLike(ours, DrawnByMutool(Jbig2Page::kEntries, page.Bytes(), 64, 48)));
}

const std::string kPixels = Noise(900) + "\xFF\xAC";
const std::string kNominalTemplate0 = "\x00\x03\xFF\xFD\xFF\x02\xFE\xFE\xFE"s;

TEST(Jbig2, DecodesGenericRegionsWithEveryTemplate) {
  for (const std::string& header :
       {kNominalTemplate0, "\x08\xF9\x00\x05\xFD\x00\xFC\xFE\xFE"s, "\x02\x03\xFF"s, "\x0A\xFB\xFE"s, "\x04\x02\xFF"s,
        "\x0C\xFC\x00"s, "\x06\x02\xFF"s, "\x0E\x07\xF9"s}) {
    SCOPED_TRACE(testing::PrintToString(header));
    ExpectSameAsMutool(Jbig2Page().AddRegion(38, 0, header + kPixels));
  }
  ExpectSameAsMutool(Jbig2Page().AddRegion(38, 3, "\x01" + Rose("-crop 53x41+0+0 group4")));
}

TEST(Jbig2, RefinesThePage) {
  for (const std::string& header : {"\x00\xFF\xFF\xFF\xFF"s, "\x00\xFD\xFE\x02\x01"s, "\x01"s}) {
    const std::string whole_page = Jbig2Page::Words({64, 48, 0, 0}) + '\x04';
    ExpectSameAsMutool(
        Jbig2Page().AddRegion(38, 0, kNominalTemplate0 + kPixels).Add(42, whole_page + header + kPixels));
  }
}

TEST(Jbig2, LaysHalftonePatternsOnASlantedGrid) {
  const std::string patterns = "\x02\x04\x03"s + Jbig2Page::Words({7}) + kPixels;
  const std::string grid = Jbig2Page::Words({14, 15, 0xFFFFFE00, 0x500}) + "\x04\x00\x00\x60"s;
  ExpectSameAsMutool(Jbig2Page().Add(16, patterns).AddRegion(22, 0, "\x24" + grid + kPixels, "\x01"));
}

/// Two symbols, 3 and 5 wide and 4 high, in an uncompressed picture; both are exported.
const std::string kTwoSymbols = "\x00\x01"s + Jbig2Page::Words({2, 2}) +
                                Jbig2Page::Bits("1110 000  1110 000 110 111111  0 0000") + "\xFF\x91\xD5\x9E" +
                                Jbig2Page::Bits("0 0000  0 0010");
const Glyph kSymbol0 = {"###", "#..", "##.", "#.."};
const Glyph kSymbol1 = {"#####", "#...#", "#.#.#", "####."};
/// A text region's codes for the two symbols: one bit each.
const std::string kTwoSymbolCodes = Jbig2Page::Bits("0000 0001" + std::string(33 * 4, '0') + "0 0");

TEST(Jbig2, PlacesSymbolsFromEveryCorner) {
  // A strip at 12 with the symbols 1, 0, 1 from 10 on.
  const std::string instances = Jbig2Page::Bits("0  111100 00  00 0001010 1  11010 0  100 0011 1  01");
  for (int placement = 0; placement < 8; ++placement) {
    const std::string flags = {'\0', static_cast<char>(placement << 4 | 1), '\0', '\0'};
    ExpectSameAsMutool(Jbig2Page()
                           .Add(0, kTwoSymbols)
                           .AddRegion(6, 0, flags + Jbig2Page::Words({3}) + kTwoSymbolCodes + instances, "\x01"));
  }
}

TEST(Jbig2, PlacesSymbolsWithCodeTablesOfTheirOwn) {
  // First S from 0 to 15 as "0" and four bits, with open ranges on "10" and "11".
  const std::string first_s = "\x32"s + Jbig2Page::Words({0, 16}) + Jbig2Page::Bits("01 0100  10 10");
  // Gaps 2 and 3 on "00" and a bit, 4 to 7 on "01" and two bits, the end of the strip on "10".
  const std::string gaps = "\x13"s + Jbig2Page::Words({2, 8}) + Jbig2Page::Bits("10 01  10 10  11 11 10");
  // The strip at 12 with the symbols 1, 0, 1 from 10 on, the same instances as with the standard tables.
  const Picture standard = Decode(
      Jbig2Page::kEntries, Jbig2Page()
                               .Add(0, kTwoSymbols)
                               .AddRegion(6, 0,
                                          "\0\x01\0\0"s + Jbig2Page::Words({3}) + kTwoSymbolCodes +
                                              Jbig2Page::Bits("0  111100 00  00 0001010 1  11010 0  100 0011 1  01"),
                                          "\x01")
                               .Bytes());
  const struct {
    char table_flags;
    bool own_gaps;
    std::string instances;
  } kCases[] = {
      {'\x03', false, "0  111100 00  0 1010 1  11010 0  100 0011 1  01"},
      {'\x0F', true, "0  111100 00  0 1010 1  00 0 0  01 11 1  10"},
  };
  for (const auto& [table_flags, own_gaps, instances] : kCases) {
    Jbig2Page page;
    page.Add(0, kTwoSymbols).Add(53, first_s);
    std::string referred = "\x01\x02";
    if (own_gaps) {
      page.Add(53, gaps);
      referred += '\x03';
    }
    const std::string flags = {'\0', '\x01', '\0', table_flags};
    page.AddRegion(6, 0, flags + Jbig2Page::Words({3}) + kTwoSymbolCodes + Jbig2Page::Bits(instances), referred);
    SCOPED_TRACE(static_cast<int>(table_flags));
    ExpectSameAsMutool(page);
    EXPECT_TRUE(Decode(Jbig2Page::kEntries, page.Bytes()) == standard);
  }
}

/// Prefix codes written as digits, and arithmetic-coded blocks after their size, from a byte boundary on.
class HuffmanDigits {
 public:
  HuffmanDigits& operator<<(std::string_view digits) {
    std::ranges::copy_if(digits, std::back_inserter(digits_), [](char digit) { return digit != ' '; });
    return *this;
  }
  /// The size is coded with the first standard table.
  HuffmanDigits& Block(const std::string& bytes) {
    const size_t size = bytes.size();
    *this << (size < 16 ? "0" + Binary(size, 4) : "10" + Binary(size - 16, 8));
    digits_.resize((digits_.size() + 7) / 8 * 8, '0');
    for (const char byte : bytes) digits_ += Binary(static_cast<uint8_t>(byte), 8);
    return *this;
  }
  std::string Bytes() const { return Jbig2Page::Bits(digits_); }

 private:
  static std::string Binary(size_t value, int length) {
    std::string digits;
    for (int bit = length - 1; bit >= 0; --bit) digits += static_cast<char>('0' + (value >> bit & 1));
    return digits;
  }

  std::string digits_;
};

std::string Flags(unsigned flags) { return {static_cast<char>(flags >> 8), static_cast<char>(flags)}; }

std::string AdaptivePixels(const Jbig2ArithmeticWriter::Refinement& coding) {
  if (coding.template1) return {};
  return {static_cast<char>(coding.own_x), static_cast<char>(coding.own_y), static_cast<char>(coding.reference_x),
          static_cast<char>(coding.reference_y)};
}

/// The same page coded in several ways; mutool judges those it reads, and all must come out alike.
struct Coding {
  bool huffman;
  Jbig2ArithmeticWriter::Refinement refinement;
  bool own_tables = false;
};

void ExpectTheSamePage(const Coding& coding, bool mutool_reads_it, const Jbig2Page& page,
                       std::optional<Picture>& first) {
  SCOPED_TRACE(testing::Message() << "huffman " << coding.huffman << ", template " << coding.refinement.template1
                                  << ", own pixel at " << coding.refinement.own_x << ", own tables "
                                  << coding.own_tables);
  const Picture ours = Decode(Jbig2Page::kEntries, page.Bytes());
  if (mutool_reads_it) ExpectSameAsMutool(page);
  if (!first) first = ours;
  EXPECT_TRUE(ours == *first);
}

TEST(Jbig2, RefinesSymbolInstances) {
  using enum Jbig2ArithmeticWriter::Kind;
  // On the strip at 12 from 10 on: symbol 1 grown by 2 x 1 pixels and placed 1 lower inside them, symbol 0 as it is,
  // and symbol 1 shrunk by 1 x 1, which moves it half a pixel, rounded down, to the left and up.
  const Glyph grown = {".#.....", "#####.#", "#...#..", "#.#.#.#", "####..."};
  const Glyph shrunk = {"#..#", ".#.#", "###."};
  // mutool does not read the refinements of a prefix-coded region right, so those are judged by the others.
  const Coding kCodings[] = {
      {false, {}}, {false, {.template1 = false}}, {false, {false, -2, 0, 1, 1}},
      {true, {}},  {true, {false, -2, 0, 1, 1}},
  };
  std::optional<Picture> first;
  for (const Coding& coding : kCodings) {
    Jbig2ArithmeticWriter writer;
    std::string data;
    if (coding.huffman) {
      HuffmanDigits digits;
      digits << "0  111100 00  00 0001010  1 1  111 110 101 110";  // Refined by 2, 1, -1 and 1.
      writer.Refine(grown, kSymbol1, 0, 1, coding.refinement);
      digits.Block(writer.Finish()) << "001 0 0  001 1 1  101 101 0 0";  // Refined by -1, -1, 0 and 0.
      writer.Refine(shrunk, kSymbol1, -1, -1, coding.refinement);
      data = kTwoSymbolCodes + (digits.Block(writer.Finish()) << "01").Bytes();
    } else {
      for (const auto& [kind, value] : {std::pair{kStripDelta, 1}, {kStripDelta, 13}, {kFirstS, 10}}) {
        writer.Integer(kind, value);
      }
      writer.Symbol(1, 1);
      writer.Integer(kRefines, 1);
      for (const auto& [kind, value] :
           {std::pair{kRefinedWidth, 2}, {kRefinedHeight, 1}, {kRefinedX, -1}, {kRefinedY, 1}}) {
        writer.Integer(kind, value);
      }
      writer.Refine(grown, kSymbol1, 0, 1, coding.refinement);
      writer.Integer(kNextS, 1);
      writer.Symbol(0, 1);
      writer.Integer(kRefines, 0);
      writer.Integer(kNextS, 1);
      writer.Symbol(1, 1);
      writer.Integer(kRefines, 1);
      for (const auto& [kind, value] :
           {std::pair{kRefinedWidth, -1}, {kRefinedHeight, -1}, {kRefinedX, 0}, {kRefinedY, 0}}) {
        writer.Integer(kind, value);
      }
      writer.Refine(shrunk, kSymbol1, -1, -1, coding.refinement);
      writer.Integer(kNextS, std::nullopt);
      data = writer.Finish();
    }
    const unsigned flags = 0x12 | (coding.huffman ? 0x01 : 0) | (coding.refinement.template1 ? 0x8000 : 0);
    const std::string header =
        Flags(flags) + (coding.huffman ? "\0\0"s : ""s) + AdaptivePixels(coding.refinement) + Jbig2Page::Words({3});
    ExpectTheSamePage(coding, !coding.huffman, Jbig2Page().Add(0, kTwoSymbols).AddRegion(6, 0, header + data, "\x01"),
                      first);
  }
}

/// The codes of the numbers in a prefix-coded dictionary, with the standard tables or with those below.
struct DictionaryCodes {
  std::string height_5, height_1, width_6, width_3, width_4, end_of_class, one, two;
};

const DictionaryCodes kStandardDictionaryCodes = {"1110 001", "0",      "1110 011", "1110 000",
                                                  "1110 001", "111111", "0 0001",   "0 0010"};
const DictionaryCodes kOwnDictionaryCodes = {"0 100", "0 000", "111" + std::string(32, '0'), "0 01", "0 10", "10",
                                             "0 0",   "0 1"};
// Heights from 1 to 8 on "0" and three bits; widths from 2 to 5 on "0" and two bits, the end of a class on "10" and
// greater widths on "111"; bitmap sizes from 0 to 31 on "0" and five bits; one or two instances on "0" and a bit.
const std::string kOwnHeights = "\x22"s + Jbig2Page::Words({1, 9}) + Jbig2Page::Bits("01 011  10 10");
const std::string kOwnWidths = "\x13"s + Jbig2Page::Words({2, 6}) + Jbig2Page::Bits("01 10  11 11 10");
const std::string kOwnBitmapSizes = "\x42"s + Jbig2Page::Words({0, 32}) + Jbig2Page::Bits("01 00101  10 10");
const std::string kOwnInstanceCounts = "\x02"s + Jbig2Page::Words({1, 3}) + Jbig2Page::Bits("01 1  10 10");

TEST(Jbig2, BuildsSymbolsOutOfOthers) {
  using enum Jbig2ArithmeticWriter::Kind;
  // Three new symbols: symbol 1 refined, 1 lower in 6 x 5 pixels; then symbol 0 beside the first new one, refined
  // 2 narrower; then the second new one refined, 1 to the left in 4 x 6 pixels.
  const Glyph refined = {".....#", "#####.", "#...#.", "#.#.##", "####.."};
  const Glyph narrowed = {"#...", "####", "...#", ".#.#", "###."};
  const Glyph built = Overlay(Overlay(Glyph(5, "........."), kSymbol0, 0, 0), narrowed, 2, 0);
  const Glyph moved = {"#.##", "###.", "#..#", "##.#", "..##", "#..."};
  // mutool reads neither prefix-coded symbols of this kind nor, inside a dictionary, the other template.
  const Coding kCodings[] = {
      {false, {}}, {false, {false, -2, 0, 1, 1}}, {true, {}}, {true, {.template1 = false}}, {true, {}, true},
  };
  std::optional<Picture> first;
  for (const Coding& coding : kCodings) {
    Jbig2ArithmeticWriter writer;
    std::string data;
    if (coding.huffman) {
      const DictionaryCodes& codes = coding.own_tables ? kOwnDictionaryCodes : kStandardDictionaryCodes;
      HuffmanDigits digits;
      digits << codes.height_5 << codes.width_6 << codes.one << "001 0 101";  // Symbol 1 at 0, 1.
      writer.Refine(refined, kSymbol1, 0, 1, coding.refinement);
      digits.Block(writer.Finish()) << codes.width_3 << codes.two;
      // The strip at 0, symbol 0 at 0; symbol 2 after it, refined by -2, 0, 0 and 0.
      digits << "0 0  00 0000000  000 0  00 0  010 1  1100 0 0 0";
      writer.Refine(narrowed, refined, -1, 0, coding.refinement);
      digits.Block(writer.Finish()) << "01" << codes.end_of_class;
      digits << codes.height_1 << codes.width_4 << codes.one << "011 100 0";  // Symbol 3 at -1, 0.
      writer.Refine(moved, built, -1, 0, coding.refinement);
      data = (digits.Block(writer.Finish()) << codes.end_of_class << "0 0010  0 0011").Bytes();
    } else {
      writer.Integer(kHeightDelta, 5);
      writer.Integer(kWidthDelta, 6);
      writer.Integer(kInstances, 1);
      writer.Symbol(1, 3);
      writer.Integer(kRefinedX, 0);
      writer.Integer(kRefinedY, 1);
      writer.Refine(refined, kSymbol1, 0, 1, coding.refinement);
      writer.Integer(kWidthDelta, 3);
      writer.Integer(kInstances, 2);
      for (const auto& [kind, value] : {std::pair{kStripDelta, 1}, {kStripDelta, 1}, {kFirstS, 0}}) {
        writer.Integer(kind, value);
      }
      writer.Symbol(0, 3);
      writer.Integer(kRefines, 0);
      writer.Integer(kNextS, 0);
      writer.Symbol(2, 3);
      writer.Integer(kRefines, 1);
      for (const auto& [kind, value] :
           {std::pair{kRefinedWidth, -2}, {kRefinedHeight, 0}, {kRefinedX, 0}, {kRefinedY, 0}}) {
        writer.Integer(kind, value);
      }
      writer.Refine(narrowed, refined, -1, 0, coding.refinement);
      writer.Integer(kNextS, std::nullopt);
      writer.Integer(kWidthDelta, std::nullopt);
      writer.Integer(kHeightDelta, 1);
      writer.Integer(kWidthDelta, 4);
      writer.Integer(kInstances, 1);
      writer.Symbol(3, 3);
      writer.Integer(kRefinedX, -1);
      writer.Integer(kRefinedY, 0);
      writer.Refine(moved, built, -1, 0, coding.refinement);
      writer.Integer(kWidthDelta, std::nullopt);
      writer.Integer(kExport, 2);
      writer.Integer(kExport, 3);
      data = writer.Finish();
    }
    Jbig2Page page;
    page.Add(0, kTwoSymbols);
    std::string referred = "\x01";
    unsigned flags = 0x02 | (coding.huffman ? 0x01 : 0) | (coding.refinement.template1 ? 0x1000 : 0);
    if (coding.own_tables) {
      page.Add(53, kOwnHeights).Add(53, kOwnWidths).Add(53, kOwnInstanceCounts);
      referred += "\x02\x03\x04";
      flags |= 0xBC;
    }
    const std::string generic_pixels = coding.huffman ? ""s : "\x03\xFF\xFD\xFF\x02\xFE\xFE\xFE"s;
    page.Add(0, Flags(flags) + generic_pixels + AdaptivePixels(coding.refinement) + Jbig2Page::Words({3, 3}) + data,
             referred);
    // The three new symbols on the strip at 12, from 2 on and 2 apart.
    Jbig2ArithmeticWriter text;
    for (const auto& [kind, value] : {std::pair{kStripDelta, 1}, {kStripDelta, 13}, {kFirstS, 2}}) {
      text.Integer(kind, value);
    }
    for (int symbol = 0; symbol < 3; ++symbol) {
      if (symbol > 0) text.Integer(kNextS, 2);
      text.Symbol(symbol, 2);
    }
    text.Integer(kNextS, std::nullopt);
    const char dictionary = static_cast<char>(coding.own_tables ? 5 : 2);
    ExpectTheSamePage(coding, !coding.huffman && coding.refinement.template1,
                      page.AddRegion(6, 0, "\0\x10"s + Jbig2Page::Words({3}) + text.Finish(), {dictionary}), first);
  }
}

TEST(Jbig2, ReadsSymbolDictionariesWithCodeTablesOfTheirOwn) {
  const std::string instances =
      kTwoSymbolCodes + Jbig2Page::Bits("0  111100 00  00 0001010 1  11010 0  100 0011 1  01");
  const auto page_with = [&](const std::vector<std::string>& tables, const std::string& dictionary) {
    Jbig2Page page;
    std::string referred;
    for (const std::string& table : tables) {
      page.Add(53, table);
      referred += static_cast<char>(referred.size() + 1);
    }
    page.Add(0, dictionary, referred);
    const char number = static_cast<char>(tables.size() + 1);
    return page.AddRegion(6, 0, "\0\x01\0\0"s + Jbig2Page::Words({3}) + instances, {number});
  };
  const Picture standard = Decode(Jbig2Page::kEntries, page_with({}, kTwoSymbols).Bytes());
  // The heights, the widths and the size of the uncompressed picture, each from the standard tables or from our own.
  const struct {
    unsigned flags;
    std::vector<std::string> tables;
    std::string digits;
  } kCases[] = {
      {0x7D, {kOwnHeights, kOwnWidths, kOwnBitmapSizes}, "0 011  0 01 0 00 10  0 00000"},
      {0x31, {kOwnWidths}, "1110 000  0 01 0 00 10  0 0000"},
      {0x41, {kOwnBitmapSizes}, "1110 000  1110 000 110 111111  0 00000"},
  };
  for (const auto& [flags, tables, digits] : kCases) {
    SCOPED_TRACE(flags);
    const std::string dictionary = Flags(flags) + Jbig2Page::Words({2, 2}) + Jbig2Page::Bits(digits) +
                                   "\xFF\x91\xD5\x9E" + Jbig2Page::Bits("0 0000  0 0010");
    const Jbig2Page page = page_with(tables, dictionary);
    ExpectSameAsMutool(page);
    EXPECT_TRUE(Decode(Jbig2Page::kEntries, page.Bytes()) == standard);
  }
}

TEST(Jbig2, DecodesOnlyWhatCanBeSeen) {
  const std::string pixels = kNominalTemplate0 + Noise(3000, 2) + "\xFF\xAC";
  ExpectSameAsMutool(Jbig2Page().Add(38, Jbig2Page::Words({53, 100, 3, 0}) + '\0' + pixels));
  // The refinement of an intermediate region taller than the page: its last row on the page still sees the rows
  // below it. mutool reads no intermediate regions; the same stream drawn on a taller page judges.
  for (const std::string& header : {"\x01"s, "\x00\xFF\xFF\x01\x02"s}) {
    SCOPED_TRACE(testing::PrintToString(header));
    const std::string bytes = Jbig2Page()
                                  .Add(36, Jbig2Page::Words({53, 60, 3, 2}) + '\0' + pixels)
                                  .Add(42, Jbig2Page::Words({53, 60, 3, 2}) + '\0' + header + kPixels, "\x01")
                                  .Bytes();
    const Picture cut = Decode(Jbig2Page::kEntries, bytes);
    const Picture whole =
        Decode("/Width 64 /Height 70 /ColorSpace /DeviceGray /BitsPerComponent 1 /Filter /JBIG2Decode", bytes);
    EXPECT_GT(cut.Ink(), 500);
    EXPECT_EQ(cut.pixels, whole.pixels.substr(0, cut.pixels.size()));
  }
  // Two intermediate regions that nothing after them refers to, and a region below the page: 90 million pixels.
  Jbig2Page page;
  page.AddRegion(38, 0, kNominalTemplate0 + kPixels, "\x02");
  const Picture sound = Decode(Jbig2Page::kEntries, page.Bytes());
  const std::string moved_pixels = "\x00\x04\xFF\xFD\xFF\x02\xFE\xFE\xFE"s;  // Which take the slower way.
  page.Add(36, Jbig2Page::Words({6000, 5000, 0, 0}) + '\0' + moved_pixels);
  page.Add(40, Jbig2Page::Words({6000, 5000, 0, 0}) + '\0' + "\x00\xFE\xFF\x01\x01"s);
  page.Add(38, Jbig2Page::Words({6000, 5000, 0, 48}) + '\0' + moved_pixels);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(Decode(Jbig2Page::kEntries, page.Bytes()) == sound);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 150);
}

TEST(Jbig2, KeepsWhatCameBeforeAHostileSegment) {
  Jbig2Page page;
  page.AddRegion(38, 0, kNominalTemplate0 + kPixels);
  const Picture sound = Decode(Jbig2Page::kEntries, page.Bytes());
  page.Add(38, Jbig2Page::Words({1 << 20, 1 << 20, 0, 0}) + '\0' + kNominalTemplate0);
  page.Add(0, "\x04\x00\x03\xFF"s + Jbig2Page::Words({1, 0xFFFFFFFF}));
  EXPECT_TRUE(LooksLike(Decode(Jbig2Page::kEntries, page.Bytes()), sound));
}

}  // namespace
}  // namespace veldomark::test
