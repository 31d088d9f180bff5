// What outside readers make of an edited page: where poppler finds a word, and where a rendering has ink.
#pragma once

#include <QPointF>
#include <QRectF>
#include <optional>
#include <regex>
#include <string>

#include "platform/system/geometry.h"
#include "tests/support/judges.h"
#include "tests/support/picture.h"

namespace veldomark::app {

/// The box in which poppler finds a word on `page`, y down from the top.
inline std::optional<QRectF> WordBox(const std::string& pdf, const std::string& text, int page = 1) {
  const std::string html =
      test::OutputOnPdf(pdf, {"pdftotext", "-bbox", "-f", std::to_string(page), "-l", std::to_string(page), "{}", "-"});
  const std::regex word(
      R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
  for (std::sregex_iterator it(html.begin(), html.end(), word), end; it != end; ++it) {
    if ((*it)[5] != text) continue;
    const QPointF top_left(std::stod((*it)[1]), std::stod((*it)[2]));
    return QRectF(top_left, QPointF(std::stod((*it)[3]), std::stod((*it)[4])));
  }
  return std::nullopt;
}

/// Where poppler finds a word on `page`, y down from the top.
inline std::optional<QPointF> WordAt(const std::string& pdf, const std::string& text, int page = 1) {
  const std::optional<QRectF> box = WordBox(pdf, text, page);
  return box ? std::optional(box->topLeft()) : std::nullopt;
}

/// How wide poppler finds a word on page 1; 0 when it is not there.
inline double WordWidth(const std::string& pdf, const std::string& text) {
  return WordBox(pdf, text).value_or(QRectF()).width();
}

/// The pixels that are not white in a box of page points (y up) of a page 400 points high drawn at 72 dpi.
inline int InkIn(const test::Picture& picture, const Rect& box) {
  int ink = 0;
  for (int y = static_cast<int>(400 - box.y1); y < static_cast<int>(400 - box.y0); ++y) {
    for (int x = static_cast<int>(box.x0); x < static_cast<int>(box.x1); ++x)
      ink += !picture.At(x, y).Near(test::kWhite);
  }
  return ink;
}

}  // namespace veldomark::app
