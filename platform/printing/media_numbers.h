// The numbers by which Windows knows papers, bins and media types, and what they are to the spooler.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace veldomark {

/// In hundredths of a millimetre.
struct PaperSize {
  int width = 0;
  int length = 0;

  /// Drivers round sizes to whole points.
  bool Matches(int other_width, int other_length) const;
};

/// For the numbers 1 to 68.
std::optional<PaperSize> PaperSizeOf(int number);
/// 0 for a size that has none.
int PaperNumberOf(PaperSize size);

struct NumberedChoice {
  int number;
  std::string name;
};

/// What has no standard number gets one above 256, by its place in the printer's list.
std::vector<NumberedChoice> NumberBins(const std::vector<std::string>& bins);
std::vector<NumberedChoice> NumberMediaTypes(const std::vector<std::string>& media_types);

}  // namespace veldomark
