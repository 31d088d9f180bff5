#include "platform/system/byte_order.h"
#include "tests/engine/images/image_fixtures.h"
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

TEST(Jbig2, PlacesSymbolsFromEveryCorner) {
  // Two symbols, 3 and 5 wide and 4 high, in an uncompressed picture; both are exported.
  const std::string dictionary = "\x00\x01"s + Jbig2Page::Words({2, 2}) +
                                 Jbig2Page::Bits("1110 000  1110 000 110 111111  0 0000") + "\xFF\x91\xD5\x9E" +
                                 Jbig2Page::Bits("0 0000  0 0010");
  // Each symbol has a code of one bit. Then a strip at 12 with the symbols 1, 0, 1 from 10 on.
  const std::string codes = Jbig2Page::Bits("0000 0001" + std::string(33 * 4, '0') + "0 0");
  const std::string instances = Jbig2Page::Bits("0  111100 00  00 0001010 1  11010 0  100 0011 1  01");
  for (int placement = 0; placement < 8; ++placement) {
    const std::string flags = {'\0', static_cast<char>(placement << 4 | 1), '\0', '\0'};
    ExpectSameAsMutool(
        Jbig2Page().Add(0, dictionary).AddRegion(6, 0, flags + Jbig2Page::Words({3}) + codes + instances, "\x01"));
  }
}

TEST(Jbig2, PlacesSymbolsWithCodeTablesOfTheirOwn) {
  const std::string dictionary = "\x00\x01"s + Jbig2Page::Words({2, 2}) +
                                 Jbig2Page::Bits("1110 000  1110 000 110 111111  0 0000") + "\xFF\x91\xD5\x9E" +
                                 Jbig2Page::Bits("0 0000  0 0010");
  const std::string codes = Jbig2Page::Bits("0000 0001" + std::string(33 * 4, '0') + "0 0");
  // First S from 0 to 15 as "0" and four bits, with open ranges on "10" and "11".
  const std::string first_s = "\x32"s + Jbig2Page::Words({0, 16}) + Jbig2Page::Bits("01 0100  10 10");
  // Gaps 2 and 3 on "00" and a bit, 4 to 7 on "01" and two bits, the end of the strip on "10".
  const std::string gaps = "\x13"s + Jbig2Page::Words({2, 8}) + Jbig2Page::Bits("10 01  10 10  11 11 10");
  // The strip at 12 with the symbols 1, 0, 1 from 10 on, the same instances as with the standard tables.
  const Picture standard = Decode(
      Jbig2Page::kEntries, Jbig2Page()
                               .Add(0, dictionary)
                               .AddRegion(6, 0,
                                          "\0\x01\0\0"s + Jbig2Page::Words({3}) + codes +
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
    page.Add(0, dictionary).Add(53, first_s);
    std::string referred = "\x01\x02";
    if (own_gaps) {
      page.Add(53, gaps);
      referred += '\x03';
    }
    const std::string flags = {'\0', '\x01', '\0', table_flags};
    page.AddRegion(6, 0, flags + Jbig2Page::Words({3}) + codes + Jbig2Page::Bits(instances), referred);
    SCOPED_TRACE(static_cast<int>(table_flags));
    ExpectSameAsMutool(page);
    EXPECT_TRUE(Decode(Jbig2Page::kEntries, page.Bytes()) == standard);
  }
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
