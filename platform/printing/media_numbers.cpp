#include "platform/printing/media_numbers.h"

#include <span>

namespace veldomark {
namespace {

constexpr PaperSize Inches(double width, double length) {
  return {static_cast<int>(width * 2540), static_cast<int>(length * 2540)};
}
constexpr PaperSize Millimeters(int width, int length) { return {width * 100, length * 100}; }

constexpr PaperSize kLetter = Inches(8.5, 11), kA3 = Millimeters(297, 420), kA4 = Millimeters(210, 297),
                    kA5 = Millimeters(148, 210), kJisB5 = Millimeters(182, 257), kNone{};

constexpr PaperSize kPapers[] = {
    kLetter,                //  1
    kLetter,                //  2 Letter small
    Inches(11, 17),         //  3 Tabloid
    Inches(17, 11),         //  4 Ledger
    Inches(8.5, 14),        //  5 Legal
    Inches(5.5, 8.5),       //  6 Statement
    Inches(7.25, 10.5),     //  7 Executive
    kA3,                    //  8
    kA4,                    //  9
    kA4,                    // 10 A4 small
    kA5,                    // 11
    Millimeters(257, 364),  // 12 JIS B4
    kJisB5,                 // 13
    Inches(8.5, 13),        // 14 Folio
    Millimeters(215, 275),  // 15 Quarto
    Inches(10, 14),         // 16
    Inches(11, 17),         // 17
    kLetter,                // 18 Note
    Inches(3.875, 8.875),   // 19 Envelope 9
    Inches(4.125, 9.5),     // 20 Envelope 10
    Inches(4.5, 10.375),    // 21 Envelope 11
    Inches(4.75, 11),       // 22 Envelope 12
    Inches(5, 11.5),        // 23 Envelope 14
    Inches(17, 22),         // 24 C sheet
    Inches(22, 34),         // 25 D sheet
    Inches(34, 44),         // 26 E sheet
    Millimeters(110, 220),  // 27 Envelope DL
    Millimeters(162, 229),  // 28 Envelope C5
    Millimeters(324, 458),  // 29 Envelope C3
    Millimeters(229, 324),  // 30 Envelope C4
    Millimeters(114, 162),  // 31 Envelope C6
    Millimeters(114, 229),  // 32 Envelope C65
    Millimeters(250, 353),  // 33 Envelope B4
    Millimeters(176, 250),  // 34 Envelope B5
    Millimeters(176, 125),  // 35 Envelope B6
    Millimeters(110, 230),  // 36 Italian envelope
    Inches(3.875, 7.5),     // 37 Monarch envelope
    Inches(3.625, 6.5),     // 38 Personal envelope
    Inches(14.875, 11),     // 39 US fanfold
    Inches(8.5, 12),        // 40 German fanfold
    Inches(8.5, 13),        // 41 German legal fanfold
    Millimeters(250, 353),  // 42 ISO B4
    Millimeters(100, 148),  // 43 Japanese postcard
    Inches(9, 11),          // 44
    Inches(10, 11),         // 45
    Inches(15, 11),         // 46
    Millimeters(220, 220),  // 47 Invitation envelope
    kNone,                  // 48
    kNone,                  // 49
    Inches(9.5, 12),        // 50 Letter extra
    Inches(9.5, 15),        // 51 Legal extra
    Inches(11.69, 18),      // 52 Tabloid extra
    Inches(9.27, 12.69),    // 53 A4 extra
    kLetter,                // 54 Letter transverse
    kA4,                    // 55 A4 transverse
    Inches(9.5, 12),        // 56 Letter extra transverse
    Millimeters(227, 356),  // 57 Super A
    Millimeters(305, 487),  // 58 Super B
    Inches(8.5, 12.69),     // 59 Letter plus
    Millimeters(210, 330),  // 60 A4 plus
    kA5,                    // 61 A5 transverse
    kJisB5,                 // 62 JIS B5 transverse
    Millimeters(322, 445),  // 63 A3 extra
    Millimeters(174, 235),  // 64 A5 extra
    Millimeters(201, 276),  // 65 B5 extra
    Millimeters(420, 594),  // 66 A2
    kA3,                    // 67 A3 transverse
    Millimeters(322, 445),  // 68 A3 extra transverse
};

struct StandardChoice {
  std::string_view name;
  int number;
};

constexpr StandardChoice kBins[] = {{"top", 1},      {"bottom", 2}, {"middle", 3},          {"manual", 4},
                                    {"envelope", 5}, {"auto", 7},   {"large-capacity", 11}, {"main", 14}};
constexpr StandardChoice kMediaTypes[] = {{"stationery", 1}, {"transparency", 2}, {"photographic-glossy", 3}};

std::vector<NumberedChoice> Number(const std::vector<std::string>& names, std::span<const StandardChoice> standard) {
  constexpr int kFirstOwnNumber = 257;
  std::vector<NumberedChoice> choices;
  for (const std::string& name : names) {
    const auto known = std::ranges::find(standard, name, &StandardChoice::name);
    choices.push_back(
        {known != standard.end() ? known->number : kFirstOwnNumber + static_cast<int>(choices.size()), name});
  }
  return choices;
}

}  // namespace

bool PaperSize::Matches(int other_width, int other_length) const {
  constexpr int kTolerance = 100;
  return std::abs(width - other_width) <= kTolerance && std::abs(length - other_length) <= kTolerance;
}

std::optional<PaperSize> PaperSizeOf(int number) {
  if (number < 1 || number > std::ssize(kPapers) || kPapers[number - 1].width == 0) return std::nullopt;
  return kPapers[number - 1];
}

int PaperNumberOf(PaperSize size) {
  const auto* known =
      std::ranges::find_if(kPapers, [&](PaperSize paper) { return size.Matches(paper.width, paper.length); });
  return known == std::end(kPapers) ? 0 : static_cast<int>(known - kPapers) + 1;
}

std::vector<NumberedChoice> NumberBins(const std::vector<std::string>& bins) { return Number(bins, kBins); }

std::vector<NumberedChoice> NumberMediaTypes(const std::vector<std::string>& media_types) {
  return Number(media_types, kMediaTypes);
}

}  // namespace veldomark
