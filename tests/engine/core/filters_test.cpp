#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "engine/core/filters/ascii85.h"
#include "engine/core/filters/decode_allowance.h"
#include "engine/core/filters/decoded_reader.h"
#include "engine/core/filters/filter_chain.h"
#include "engine/core/filters/flate.h"
#include "engine/core/filters/lzw.h"
#include "platform/system/text.h"
#include "tests/support/judges.h"
#include "tests/support/long_pages.h"
#include "tests/support/memory_store.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/test_files.h"

namespace veldomark {
namespace {

std::string Decode(std::string_view entries, std::string_view data) {
  test::MemoryStore store({"<</Predictor 2/Columns 2>>"});
  auto* dictionary = As<TPDFDictionary>(store.Decode("<<" + std::string(entries) + ">>"));
  return store.NewStreamOver(data, dictionary)->GetDecodedStream();
}

std::string DecodeWithQpdf(std::string_view entries, std::string_view data) {
  test::PdfBuilder builder;
  builder.AddStream(entries, data);
  builder.AddPage("");
  return test::OutputOnPdf(builder.Build(), {"qpdf", "--show-object=3", "--filtered-stream-data", "{}"});
}

std::string Noise(size_t size, unsigned alphabet = 256) {
  std::mt19937 random(1);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() % alphabet);
  return bytes;
}

/// Rows of noise that take the PNG filters in turn.
std::string PngRows(size_t row_bytes) {
  std::string rows = Noise((row_bytes + 1) * 20);
  for (size_t row = 0; row < 20; ++row) rows[row * (row_bytes + 1)] = static_cast<char>(row % 5);
  return rows;
}

std::string EncodeWithGhostscript(std::string_view data, const std::string& filter) {
  const std::string program = "/in (%stdin) (r) file def /out (%stdout) (w) file " + filter +
                              " filter def { in read { out exch write } { exit } ifelse } loop out closefile";
  return test::OutputOf({"gs", "-q", "-dNODISPLAY", "-dBATCH", "-c", program}, data);
}

TEST(Filters, DecodeAsQpdfDoes) {
  const std::string text = Noise(60'000, 4);  // Long enough to fill the LZW table several times.
  const std::string flate = "/Filter/FlateDecode/DecodeParms";
  const std::pair<std::string, std::string> kCases[] = {
      {"/Filter[/ASCII85Decode/FlateDecode]", ASCII85EncodeString(FlateCompressString(text))},
      {"/Filter/ASCII85Decode", ASCII85EncodeString(Noise(1003, 2))},
      {"/Filter/FlateDecode", FlateEncodeStored(text + text)},
      {"/Filter/ASCIIHexDecode", "4 1 42\n6>"},
      {"/Filter/RunLengthDecode", EncodeWithGhostscript(text, "0 /RunLengthEncode")},
      {"/Filter/LZWDecode", EncodeWithGhostscript(text, "/LZWEncode")},
      {"/Filter/LZWDecode/DecodeParms<</EarlyChange 0>>", EncodeWithGhostscript(text, "<</EarlyChange 0>> /LZWEncode")},
      {"/Filter/LZWDecode/DecodeParms<</Predictor 12/Columns 9>>", EncodeWithGhostscript(PngRows(9), "/LZWEncode")},
      {flate + "<</Predictor 15/Colors 3/Columns 7>>", FlateCompressString(PngRows(21))},
      {flate + "<</Predictor 10/Colors 3/BitsPerComponent 4/Columns 5>>", FlateCompressString(PngRows(8))},
      {flate + "<</Predictor 2/Colors 3/Columns 5>>", FlateCompressString(Noise(150))},
      {flate + "<</Predictor 2/Colors 3/BitsPerComponent 2/Columns 5>>", FlateCompressString(Noise(40))},
      {flate + "<</Predictor 2/Colors 2/BitsPerComponent 16/Columns 5>>", FlateCompressString(Noise(200))},
      // Rows long enough to be summed sixteen bytes at a time, with bytes left over, for each usual pixel size.
      {flate + "<</Predictor 15/Columns 53>>", FlateCompressString(PngRows(53))},
      {flate + "<</Predictor 15/Colors 2/Columns 37>>", FlateCompressString(PngRows(74))},
      {flate + "<</Predictor 15/Colors 3/Columns 37>>", FlateCompressString(PngRows(111))},
      {flate + "<</Predictor 15/Colors 4/Columns 37>>", FlateCompressString(PngRows(148))},
      {flate + "<</Predictor 2/Colors 3/Columns 41>>", FlateCompressString(Noise(123 * 4))},
      {flate + "<</Predictor 2/Colors 4/Columns 9>>", FlateCompressString(Noise(36 * 4))},
  };
  for (const auto& [entries, data] : kCases) {
    const std::string decoded = Decode(entries, data);
    EXPECT_FALSE(decoded.empty()) << entries;
    EXPECT_TRUE(decoded == DecodeWithQpdf(entries, data)) << entries;
  }
}

TEST(Filters, TakeAbbreviationsAndIndirectParametersAndPassOverImageCodecs) {
  const std::string data = BytesToHex(FlateCompressString("\1\2")) + ">";
  EXPECT_EQ(Decode("/Filter[/AHx/Fl/DCT]/DP[null 1 0 R]", data), "\1\3");
  EXPECT_EQ(BytesToHex(FlateEncodeStored("abc")), "7801010300FCFF616263024D0127");
}

TEST(Filters, StepsThatEachExpandShareOneBound) {
  // Run-length data of nothing but 0x81 decodes to 64 times as much of the same, so each step expands 64 times.
  constexpr size_t kLimit = 1 << 20;
  const std::vector<FilterStep> steps(16, {Filter::kRunLength, nullptr});
  const std::string decoded = DecodeFilters(std::string(16, '\x81'), steps, kLimit);
  // The first steps give 1 KB and 64 KB, the third only what they left of the limit, and the rest nothing more.
  EXPECT_EQ(decoded.find_first_not_of('\x81'), std::string::npos);
  EXPECT_GT(decoded.size(), kLimit / 2);
  EXPECT_LT(decoded.size(), kLimit);
}

TEST(Filters, WhatIsWantedOfAChainHoldsNoMoreThanItWhateverItsMiddleStepsGive) {
  // Three LZW steps whose middle one alone gives 19 GB, read whole up to the bound of the steps together.
  const std::string file = test::TestFile("endless_blanks_3.pdf");
  const size_t start = file.find("stream\n") + 7;
  const std::string data = file.substr(start, file.rfind("\nendstream") - start);
  const std::vector<FilterStep> steps(3, {Filter::kLZW, nullptr});
  const size_t peak_before = test::PeakResidentBytes();
  const std::string part = DecodeFiltersUpTo(data, steps, size_t{4} << 20);
  if (test::kMeasuresMemory) {
    EXPECT_LT(test::PeakResidentBytes() - peak_before, size_t{64} << 20);
  }
  EXPECT_EQ(part, std::string(size_t{4} << 20, ' '));
}

TEST(Filters, WhatIsWantedOfTheResultBoundsItsLastStep) {
  // The last decoding step, also behind a name that is not a filter, stops once it has given what is wanted: after
  // full rows, where a PNG predictor puts a byte before each. What it gives is what the whole result begins with.
  test::MemoryStore store;
  const std::string rows = PngRows(9);
  const std::pair<std::string, std::string> kCases[] = {
      {"/Filter/RunLengthDecode", std::string(20'000, '\x81')},  // 640 KB of zeros
      {"/Filter[/ASCII85Decode/RunLengthDecode/Junk]", ASCII85EncodeString(std::string(20'000, '\x81'))},
      {"/Filter/FlateDecode", FlateCompressString(Noise(100'000))},
      {"/Filter/FlateDecode/DecodeParms<</Predictor 12/Columns 9>>", FlateCompressString(rows)},
      {"/Filter/LZWDecode/DecodeParms<</Predictor 12/Columns 9>>", EncodeWithGhostscript(rows, "/LZWEncode")},
  };
  for (const auto& [entries, data] : kCases) {
    const auto steps = FiltersOf(*As<TPDFDictionary>(store.Decode("<<" + entries + ">>")));
    const std::string whole = DecodeFilters(data, steps);
    for (const size_t wanted : {size_t{1}, size_t{40}, size_t{100}}) {
      const std::string part = DecodeFiltersUpTo(data, steps, wanted);
      EXPECT_GE(part.size(), wanted) << entries;
      EXPECT_LT(part.size(), wanted + 200) << entries;
      EXPECT_TRUE(whole.starts_with(part)) << entries << " " << wanted;
    }
  }
}

TEST(Filters, InflatesWellPastTheUsualRatioAndStopsExactlyAtTheLimit) {
  const std::string text = std::string(3'000'000, 'a') + Noise(70'000, 4);
  const std::string compressed = FlateCompressString(text);
  EXPECT_TRUE(FlateDecompressString(compressed) == text);
  for (const size_t limit : {size_t{1}, size_t{32'767}, size_t{32'768}, size_t{65'537}, size_t{3'050'000}}) {
    EXPECT_TRUE(FlateDecompressString(compressed, limit) == text.substr(0, limit)) << limit;
  }
  // Cut short well after the output outgrew its first room: all that came before the cut.
  const std::string cut = FlateDecompressString(compressed.substr(0, compressed.size() * 3 / 4));
  EXPECT_TRUE(cut.size() > 3'000'000 && cut.size() < text.size() && text.starts_with(cut));
}

TEST(Filters, EveryFormOfAStreamInflatesAsItsBytesSay) {
  const std::string text = Noise(20'000, 4) + std::string(300, 'b');
  const std::string compressed = FlateCompressString(text);
  std::string small_window = FlateCompressString(text.substr(0, 400));
  small_window[0] = 0x18;  // A window of 512 bytes, which the data keeps to.
  small_window[1] = static_cast<char>(31 - (0x18 << 8) % 31);
  std::string damaged = compressed;
  damaged[damaged.size() / 2] ^= 0x55;
  const struct {
    const char* form;
    std::string data;
    std::string expected;
  } kCases[] = {
      {"bytes after the end", compressed + "garbage", text},
      {"no checksum", compressed.substr(0, compressed.size() - 4), text},
      {"a small window", small_window, text.substr(0, 400)},
      {"a preset dictionary", "\x78\xBB" + compressed.substr(2), ""},
  };
  for (const auto& [form, data, expected] : kCases) EXPECT_TRUE(FlateDecompressString(data) == expected) << form;
  // What follows the damage may be decoded as something else before the damage shows.
  const std::string part = FlateDecompressString(damaged);
  EXPECT_TRUE(part.size() > text.size() / 3 && part != text && text.starts_with(part.substr(0, text.size() / 3)));
}

TEST(Filters, DamagedDataGivesWhatCanBeRead) {
  const std::string text = Noise(100'000, 4);
  std::string compressed = FlateCompressString(text);
  const std::string half = FlateDecompressString(compressed.substr(0, compressed.size() / 2));
  EXPECT_TRUE(half.size() > 40'000 && text.starts_with(half));
  compressed.back() ^= 1;
  EXPECT_TRUE(FlateDecompressString(compressed) == text);
  EXPECT_EQ(FlateDecompressString(compressed, 10), text.substr(0, 10));
  EXPECT_EQ(FlateDecompressString(compressed.substr(2)), "");
  for (const std::string columns : {"0", "-1", "2147483647"}) {
    EXPECT_EQ(Decode("/Filter/Fl/DP<</Predictor 2/Colors 4/Columns " + columns + ">>", compressed), "");
  }
}

std::string ReadInPieces(DecodedReader& reader, const std::vector<size_t>& pieces) {
  std::string read;
  for (size_t i = 0, count = 1; count > 0; ++i) {
    std::string piece(pieces[i % pieces.size()], '\0');
    count = reader.Read(piece);
    read += piece.substr(0, count);
  }
  return read;
}

TEST(Filters, AChainReadInPiecesGivesWhatItsWholeDecodingGives) {
  test::MemoryStore store;
  const std::string text = Noise(60'000, 4) + std::string(9'000, 'c');
  const std::string rows = PngRows(9);
  std::string damaged = FlateCompressString(text);
  damaged[damaged.size() / 2] ^= 0x55;
  const std::pair<std::string, std::string> kCases[] = {
      {"/Filter/FlateDecode", FlateCompressString(text)},
      {"/Filter/FlateDecode", damaged},
      {"/Filter/FlateDecode", FlateCompressString(text).substr(0, 9000)},
      {"/Filter[/FlateDecode/FlateDecode]", FlateCompressString(FlateCompressString(text))},
      {"/Filter[/ASCII85Decode/FlateDecode]", ASCII85EncodeString(FlateCompressString(text))},
      {"/Filter[/FlateDecode/ASCIIHexDecode]", FlateCompressString(BytesToHex(text) + ">")},
      {"/Filter/RunLengthDecode", EncodeWithGhostscript(text, "0 /RunLengthEncode")},
      {"/Filter/LZWDecode", EncodeWithGhostscript(text, "/LZWEncode")},
      {"/Filter/LZWDecode/DecodeParms<</EarlyChange 0>>", EncodeWithGhostscript(text, "<</EarlyChange 0>> /LZWEncode")},
      {"/Filter/LZWDecode/DecodeParms<</Predictor 12/Columns 9>>", EncodeWithGhostscript(rows, "/LZWEncode")},
      {"/Filter/FlateDecode/DecodeParms<</Predictor 15/Colors 3/Columns 7>>", FlateCompressString(PngRows(21))},
      {"/Filter/FlateDecode/DecodeParms<</Predictor 15/Colors 3/Columns 50>>", FlateCompressString(PngRows(150))},
      {"/Filter/FlateDecode/DecodeParms<</Predictor 2/Colors 3/Columns 5>>", FlateCompressString(Noise(150))},
      {"/Filter/FlateDecode/DecodeParms<</Predictor 2/Columns 0>>", FlateCompressString(text)},
      {"/Filter[/FlateDecode/DCTDecode]", FlateCompressString(text)},
  };
  // Pieces both smaller and larger than the steps' own, in turn.
  const std::vector<std::vector<size_t>> kPieces = {{1}, {7, 5000}, {1024}, {65'537}, {13, 4096, 100'000}};
  for (const auto& [entries, data] : kCases) {
    const auto steps = FiltersOf(*As<TPDFDictionary>(store.Decode("<<" + entries + ">>")));
    const std::string whole = DecodeFilters(data, steps);
    for (const std::vector<size_t>& pieces : kPieces) {
      DecodedReader reader(data, steps);
      EXPECT_TRUE(ReadInPieces(reader, pieces) == whole) << entries << " in pieces of " << pieces[0];
    }
  }
}

TEST(Filters, AChainThatExpandsWithoutEndIsReadInLittleMemoryUpToItsBound) {
  // Flate of Flate: a few KB that expand to 64 MB, read with a bound of 4 MB that the steps share.
  const std::string inner = FlateCompressString(std::string(size_t{1} << 26, ' '));
  const std::string data = FlateCompressString(inner);
  ASSERT_LT(data.size(), 4096U);
  constexpr size_t kLimit = size_t{4} << 20;
  const std::vector<FilterStep> steps(2, {Filter::kFlate, nullptr});
  DecodedReader reader(data, steps, kLimit);
  const std::string read = ReadInPieces(reader, {size_t{1} << 16});
  EXPECT_LE(read.size(), kLimit);
  EXPECT_GE(read.size(), kLimit - inner.size());
  EXPECT_EQ(read.find_first_not_of(' '), std::string::npos);
}

TEST(Filters, LzwKeepsItsTableWhenItFillsWithoutAClear) {
  // Codes of 12 bits after the table is full, with no clear: each is looked up in the table as it was then. (qpdf
  // refuses such data.)
  std::string codes;
  uint64_t bits = 0;
  int count = 0;
  const auto put = [&](unsigned code, int width) {
    bits = bits << width | code;
    for (count += width; count >= 8; count -= 8) codes += static_cast<char>(bits >> (count - 8));
  };
  put(256, 9);
  size_t expected_size = 0;
  for (unsigned j = 0; j < 4000; ++j) {  // A run of spaces, each code one space longer than the last.
    const unsigned width = std::min<unsigned>(std::bit_width(258U + std::max(j, 1U) - 1 + 1), 12);
    put(j == 0 ? 32 : std::min(256 + j + 1, 4095U), width);
    expected_size += j == 0 ? 1 : std::min<size_t>(j + 1, 3839);
  }
  put(257, 12);
  if (count > 0) codes += static_cast<char>(bits << (8 - count));
  const std::string decoded = LZWDecode(codes);
  EXPECT_EQ(decoded.size(), expected_size);
  EXPECT_EQ(decoded.find_first_not_of(' '), std::string::npos);
}

TEST(Filters, DecodesInProgressShareTheAllowanceOfTheProcess) {
  const std::string compressed = FlateCompressString(std::string(1 << 20, 'x'));
  ASSERT_EQ(FlateDecompressString(compressed).size(), size_t{1} << 20);
  {
    DecodeAllowance others;
    ASSERT_EQ(others.TakeUpTo(DecodeAllowance::ProcessLimit() - 1000), DecodeAllowance::ProcessLimit() - 1000);
    DecodeAllowance more;
    EXPECT_EQ(more.TakeUpTo(5000), 1000U);
    more.GiveBack(1000);
    // What is left is all that a decode may hold: its result is cut short there.
    EXPECT_EQ(FlateDecompressString(compressed), std::string(1000, 'x'));
    EXPECT_EQ(LZWDecode(EncodeWithGhostscript(std::string(100'000, 'y'), "/LZWEncode")).size(), 1000U);
  }
  EXPECT_EQ(DecodeAllowance::InUse(), 0U);
  EXPECT_EQ(FlateDecompressString(compressed).size(), size_t{1} << 20);
}

}  // namespace
}  // namespace veldomark
