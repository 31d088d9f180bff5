// Where pdftotext finds the words of a page.
#pragma once

#include <cstdio>
#include <map>
#include <string>

#include "platform/system/geometry.h"
#include "platform/system/text.h"
#include "tests/support/judges.h"

namespace veldomark::test {

/// The box of each word, with y counted from the top of the page.
inline std::map<std::string, Rect> WordBoxes(std::string_view pdf, int page = 1) {
  const std::string number = std::to_string(page);
  const std::string report = OutputOnPdf(pdf, {"pdftotext", "-bbox", "-f", number, "-l", number, "{}", "-"});
  std::map<std::string, Rect> boxes;
  for (const std::string_view line : Split(report, '\n')) {
    Rect box;
    char word[100];
    if (std::sscanf(std::string(line).c_str(), R"( <word xMin="%lf" yMin="%lf" xMax="%lf" yMax="%lf">%99[^<])", &box.x0,
                    &box.y0, &box.x1, &box.y1, word) == 5) {
      boxes[word] = box;
    }
  }
  return boxes;
}

}  // namespace veldomark::test
