/*
 * Checks text for five linear symbologies and turns it into bars and spaces. The two public
 * functions belong together: PrepareBarcodeData filters the text, adds or verifies check digits
 * and reports faults, and EncodeLinearSymbol expects its result. The encoders look characters up
 * in their pattern tables without testing them, so other data could index outside a table. Bars
 * and spaces alternate starting with a bar, and total_width is their sum; POSTNET differs, as its
 * entries tell tall marks from short ones.
 */
#include "engine/content/barcodes/linear_codes.h"

#include <algorithm>

#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

/// Appends elements, given as one digit for each width, to a symbol that alternates bars and spaces.
void Append(LinearSymbol& symbol, std::string_view widths) {
  // Whether an element is a bar follows from its position, so a pattern with an odd number of
  // elements flips the colour with which the next one starts.
  for (const char width : widths) {
    symbol.bars.push_back({width - '0', symbol.bars.size() % 2 == 0});
    symbol.total_width += width - '0';
  }
}

/// The digit that makes the weighted sum a multiple of ten.
char CheckDigitOf(std::string_view digits, int first_weight, int second_weight) {
  int sum = 0;
  // For "12345" with both weights 1 the sum is 15, kept as 5, and the digit is 5. The last modulo
  // turns a 10 into 0 when the sum is already a multiple of ten.
  for (size_t i = 0; i < digits.size(); ++i)
    sum = (sum + (digits[i] - '0') * (i % 2 ? second_weight : first_weight)) % 10;
  return static_cast<char>('0' + (10 - sum) % 10);
}

constexpr std::string_view kCode39Characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
// In the order of kCode39Characters, nine elements each starting with a bar, "w" for wide. The two
// tables must change together.
constexpr std::string_view kCode39Patterns[] = {
    "nnnwwnwnn", "wnnwnnnnw", "nnwwnnnnw", "wnwwnnnnn", "nnnwwnnnw", "wnnwwnnnn", "nnwwwnnnn", "nnnwnnwnw", "wnnwnnwnn",
    "nnwwnnwnn", "wnnnnwnnw", "nnwnnwnnw", "wnwnnwnnn", "nnnnwwnnw", "wnnnwwnnn", "nnwnwwnnn", "nnnnnwwnw", "wnnnnwwnn",
    "nnwnnwwnn", "nnnnwwwnn", "wnnnnnnww", "nnwnnnnww", "wnwnnnnwn", "nnnnwnnww", "wnnnwnnwn", "nnwnwnnwn", "nnnnnnwww",
    "wnnnnnwwn", "nnwnnnwwn", "nnnnwnwwn", "wwnnnnnnw", "nwwnnnnnw", "wwwnnnnnn", "nwnnwnnnw", "wwnnwnnnn", "nwwnwnnnn",
    "nwnnnnwnw", "wwnnnnwnn", "nwwnnnwnn", "nwnwnwnnn", "nwnwnnnwn", "nwnnnwnwn", "nnnwnwnwn", "nwnnwnwnn"};

LinearSymbol EncodeCode39(std::string_view data) {
  constexpr int kNarrow = 4, kWide = 12, kGap = 5;
  // Data that already has both asterisks is not framed again; a single "*" counts as data and gets
  // its own pair.
  const bool framed = data.size() > 1 && data.starts_with('*') && data.ends_with('*');
  LinearSymbol symbol{.narrow_width = kNarrow};
  for (const char c : framed ? std::string(data) : "*" + std::string(data) + "*") {
    for (const char element : kCode39Patterns[kCode39Characters.find(c)]) {
      symbol.bars.push_back({element == 'w' ? kWide : kNarrow, symbol.bars.size() % 2 == 0});
    }
    // The tenth element keeps the count even, so the next character starts with a bar. A character
    // takes 6 * 4 + 3 * 12 + 5 = 65 units, and the gap is also added after the last one.
    symbol.bars.push_back({kGap, false});
  }
  for (const TBarcodeBar& bar : symbol.bars) symbol.total_width += bar.width;
  return symbol;
}

LinearSymbol EncodeInterleaved2of5(std::string_view digits) {
  constexpr std::string_view kPatterns[] = {"22552", "52225", "25225", "55222", "22525",
                                            "52522", "25522", "22255", "52252", "25252"};
  LinearSymbol symbol{.narrow_width = 2};
  Append(symbol, "2222");
  for (size_t i = 0; i + 1 < digits.size(); i += 2) {
    const std::string_view bars = kPatterns[digits[i] - '0'], spaces = kPatterns[digits[i + 1] - '0'];
    // The first digit of a pair sets the bars and the second the spaces between them: "12" gives
    // 52, 25, 22, 22, 55. The digits are taken in pairs, so their number must be even.
    for (size_t j = 0; j < bars.size(); ++j) Append(symbol, std::string{bars[j], spaces[j]});
  }
  Append(symbol, "522");
  return symbol;
}

LinearSymbol EncodeEAN13(std::string_view digits) {
  // Set A. Set C has the same widths, starting with a bar; set B has them in reverse.
  constexpr std::string_view kWidths[] = {"3211", "2221", "2122", "1411", "1132",
                                          "1231", "1114", "1312", "1213", "3112"};
  constexpr std::string_view kLeftSets[] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                            "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
  constexpr size_t kHalf = 6;
  LinearSymbol symbol;
  Append(symbol, "111");
  for (size_t i = 0; i < kHalf; ++i) {
    std::string widths(kWidths[digits[1 + i] - '0']);
    // The first digit has no bars of its own; it is carried by the choice of set A or B for the
    // next six. A leading 5 gives "ABBAAB".
    if (kLeftSets[digits[0] - '0'][i] == 'B') std::ranges::reverse(widths);
    Append(symbol, widths);
  }
  // The left guard's three elements make the left digits start with a space; these five bring the
  // right digits round to start with a bar. The widths come to 3 + 42 + 5 + 42 + 3 = 95.
  Append(symbol, "11111");
  for (const char digit : digits.substr(1 + kHalf)) Append(symbol, kWidths[digit - '0']);
  Append(symbol, "111");
  return symbol;
}

constexpr std::string_view kCode128Patterns[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

/// The symbol values of the start character and the data, in code sets B and C.
std::vector<int> Code128Values(std::string_view text) {
  constexpr int kCodeC = 99, kCodeB = 100, kFnc1 = 102, kStartB = 104, kStartC = 105;
  // Character 134 stands in for FNC1. It lies above the printable range that PrepareBarcodeData
  // admits, and less the space's 32 it gives FNC1's value of 102 without a special case.
  constexpr char kFnc1Character = static_cast<char>(kFnc1 + ' ');
  constexpr size_t kDigitsWorthSetC = 4;
  const std::string data = ReplaceAll(text, "[FNC1]", {&kFnc1Character, 1});
  const auto digits_from = [&](size_t at) {
    // The first test also covers npos, which the search below returns for data that is empty or
    // has nothing but FNC1.
    return at >= data.size() ? 0 : std::min(data.find_first_not_of("0123456789", at), data.size()) - at;
  };

  bool set_c = digits_from(data.find_first_not_of(kFnc1Character)) >= kDigitsWorthSetC;
  std::vector<int> values{set_c ? kStartC : kStartB};
  for (size_t at = 0; at < data.size();) {
    // At the last character data[at + 1] is the string's terminating null, which is not a digit,
    // so a single digit left over falls through to code set B.
    if (set_c && IsDigit(data[at]) && IsDigit(data[at + 1])) {
      values.push_back((data[at] - '0') * 10 + (data[at + 1] - '0'));
      at += 2;
    } else if (set_c && data[at] != kFnc1Character) {
      values.push_back(kCodeB);
      // Switching a set does not move on in the data; the same position is looked at again in the
      // new set.
      set_c = false;
    } else if (const size_t digits = digits_from(at); digits >= kDigitsWorthSetC && digits % 2 == 0) {
      values.push_back(kCodeC);
      set_c = true;
    } else {
      values.push_back(static_cast<unsigned char>(data[at++]) - ' ');
    }
  }
  return values;
}

LinearSymbol EncodeCode128(std::string_view data) {
  constexpr size_t kCheckModulus = 103, kStop = 106;
  LinearSymbol symbol;
  size_t sum = 0, position = 0;
  for (const int value : Code128Values(data)) {
    Append(symbol, kCode128Patterns[value]);
    // The start character and the first data character both weigh 1, the next one 2, and so on.
    // For "A" the sum is 104 + 33 = 137, which gives the check value 34.
    sum += value * std::max<size_t>(position++, 1);
  }
  Append(symbol, kCode128Patterns[sum % kCheckModulus]);
  // The stop pattern has seven elements where the others have six, so that the symbol ends with a
  // bar.
  Append(symbol, kCode128Patterns[kStop]);
  return symbol;
}

LinearSymbol EncodePostnet(std::string_view digits) {
  constexpr std::string_view kPatterns[] = {"||...", "...||", "..|.|", "..||.", ".|..|",
                                            ".|.|.", ".||..", "|...|", "|..|.", "|.|.."};
  std::string marks = "|";
  for (const char digit : std::string(digits) + CheckDigitOf(digits, 1, 1)) marks += kPatterns[digit - '0'];
  marks += '|';
  // The width is a number of marks: five digits and the check digit give 1 + 6 * 5 + 1 = 32. The
  // elements have width 0, because the drawing code uses a fixed bar size.
  LinearSymbol symbol{.total_width = static_cast<int>(marks.size())};
  for (const char mark : marks) symbol.bars.push_back({0, mark == '|'});
  return symbol;
}

using Prepared = std::variant<std::string, BarcodeDataFault>;

Prepared AcceptIf(bool suitable, std::string data) {
  return suitable ? Prepared(std::move(data)) : BarcodeDataFault::kUnsuitable;
}

Prepared PrepareEAN13(std::u16string_view text) {
  constexpr size_t kLength = 13;
  // The length is tested before the digits, so text of another length is reported as unsuitable
  // even when it also has letters in it.
  if (text.size() != kLength) return BarcodeDataFault::kUnsuitable;
  if (!std::ranges::all_of(text, IsDigit)) return BarcodeDataFault::kNotADigit;
  std::string digits = WideLowBytes(text);
  // "123456789012" has the weighted sum 92, so the thirteenth digit must be 8.
  if (digits.back() != CheckDigitOf(digits.substr(0, kLength - 1), 1, 3)) return BarcodeDataFault::kWrongCheckDigit;
  return digits;
}

Prepared PrepareInterleaved2of5(std::string digits, CheckDigit check_digit) {
  const bool odd = digits.size() % 2 != 0;
  // Digits are encoded in pairs, so the check digit is what makes an odd number even. An odd
  // number is refused when a check digit is ruled out, and an even one when it is required.
  if (digits.empty() || check_digit == (odd ? CheckDigit::kNever : CheckDigit::kAlways))
    return BarcodeDataFault::kUnsuitable;
  // "12345" weighs 3 + 2 + 9 + 4 + 15 = 33 and becomes "123457".
  if (odd) digits += CheckDigitOf(digits, 3, 1);
  return digits;
}

}  // namespace

Prepared PrepareBarcodeData(Symbology symbology, std::u16string_view text, CheckDigit check_digit) {
  const bool printable = std::ranges::all_of(text, [](char16_t c) { return c >= u' ' && c <= u'~'; });
  std::string digits;
  // POSTNET and Interleaved 2 of 5 drop everything but digits, so "12345-6789" passes as nine
  // digits. EAN-13 gets the raw text, and a hyphen there is a fault.
  std::ranges::copy_if(text, std::back_inserter(digits), IsDigit);
  switch (symbology) {
    case Symbology::kCode39: {
      const std::string data = UpperCase(WideLowBytes(text));
      // Capitals are made first, so lower-case letters are accepted. Empty text passes here and
      // for Code 128.
      return AcceptIf(printable && data.find_first_not_of(kCode39Characters) == std::string::npos, data);
    }
    case Symbology::kEAN13:
      return PrepareEAN13(text);
    case Symbology::kCode128:
      return AcceptIf(printable, WideLowBytes(text));
    case Symbology::kPostnet:
      return AcceptIf(digits.size() == 5 || digits.size() == 9 || digits.size() == 11, digits);
    case Symbology::kInterleaved2of5:
      return PrepareInterleaved2of5(digits, check_digit);
  }
  return BarcodeDataFault::kUnsuitable;
}

LinearSymbol EncodeLinearSymbol(Symbology symbology, std::string_view data) {
  switch (symbology) {
    case Symbology::kCode39:
      return EncodeCode39(data);
    case Symbology::kEAN13:
      return EncodeEAN13(data);
    case Symbology::kCode128:
      return EncodeCode128(data);
    case Symbology::kPostnet:
      return EncodePostnet(data);
    case Symbology::kInterleaved2of5:
      return EncodeInterleaved2of5(data);
  }
  // Reached just for a value outside the enumeration, and gives a symbol without bars.
  return {};
}

}  // namespace veldomark
