/*
 * Reads page sizes, rotations and a few details, and brings unusable boxes into a range that can
 * be laid out. ReadPageShape and ReadPageRotation work on the selected page, so ReadPageShapes and
 * PageDetails::Read select one before calling them and leave it selected.
 */
#include "app/model/summaries/pages.h"

#include "app/model/util/geometry.h"
#include "app/model/util/text.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

constexpr double kSmallestSide = 1;
constexpr double kLargestSide = 200'000;

// The comparison is written so that a NaN fails it and yields `lowest`.
double Bounded(double value, double lowest) { return value > lowest ? std::min(value, kLargestSide) : lowest; }

QRectF ReadBox(TZaltoPDF& engine, PageBox box) {
  const auto read = [&](int what) { return engine.GetPageBox(static_cast<int>(box), what); };
  // The bottom edge serves as the rectangle's y because y runs upward.
  return {Bounded(read(dimension::kLeft), -kLargestSide), Bounded(read(dimension::kBottom), -kLargestSide),
          Bounded(read(dimension::kWidth), kSmallestSide), Bounded(read(dimension::kHeight), kSmallestSide)};
}

}  // namespace

PageShape ReadPageShape(TZaltoPDF& engine, PageBox box) {
  // Nothing is drawn outside the media box.
  const QRectF media = ReadBox(engine, PageBox::kMedia),
               shown = box == PageBox::kMedia ? media : ReadBox(engine, box) & media;
  // A box that misses the media box leaves an empty intersection, so the media box is shown
  // instead. That one is at least 1 by 1 after ReadBox.
  const bool usable = std::min(shown.width(), shown.height()) >= kSmallestSide;
  return {usable ? shown : media, media.height(), ReadPageRotation(engine)};
}

PageCountSummary PageCountSummary::Read(TZaltoPDF& engine) { return {engine.PageCount()}; }

int ReadPageRotation(TZaltoPDF& engine) {
  const int rotation = NormalizeAngle(engine.PageRotation());
  // A rotation such as 45 counts as 0, since layouts only tell upright from turned by quarter
  // turns.
  return rotation % 90 == 0 ? rotation : 0;
}

std::vector<PageShape> ReadPageShapes(TZaltoPDF& engine, PageBox box) {
  std::vector<PageShape> shapes;
  for (int page = 1, count = engine.PageCount(); page <= count; ++page) {
    engine.SelectPage(page);
    // Each page adds one shape, so page n is at position n - 1.
    shapes.push_back(ReadPageShape(engine, box));
  }
  return shapes;
}

PageDetails PageDetails::Read(TZaltoPDF& engine, int page) {
  engine.SelectPage(page);
  return {
      .media_size = ReadPageShape(engine, PageBox::kMedia).TurnedSize(),
      .crop_size = ReadPageShape(engine, PageBox::kCrop).TurnedSize(),
      .rotation = ReadPageRotation(engine),
      .label = FromWide(engine.GetPageLabel(page)),
      .content_streams = engine.ContentStreamCount(),
      .tab_order = FromWide(engine.GetTabOrderMode()).toUpper(),
  };
}

}  // namespace veldomark::app
