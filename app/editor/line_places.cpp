#include "app/editor/line_places.h"

#include <algorithm>
#include <optional>

#include "app/editing/content/line_frame.h"
#include "app/editing/content/line_text.h"
#include "app/editing/content/page_object.h"

namespace veldomark::app {

std::vector<double> LinePlaces(const LineText& line, std::span<const PageObject> objects, const Corners& corners) {
  const std::optional<LineFrame> frame = LineFrame::Of(corners);
  if (!frame || line.Empty()) return {};
  std::vector<double> places;
  places.reserve(static_cast<std::size_t>(line.Text().size()) + 1);
  double end = 0;  // Of the text before.
  for (const LineText::Part& part : line.Parts()) {
    if (part.object < 0 || part.object >= std::ssize(objects)) return {};
    const PageObject& text = objects[static_cast<std::size_t>(part.object)];
    const std::optional<LineFrame> own = LineFrame::Of(text.corners);
    if (!own || !text.look || std::ssize(text.look->edges) != part.size + 1) return {};
    // The blank before a text that stands apart, at the end of the one before it.
    while (std::ssize(places) < part.start) places.push_back(end);
    // Each text's places run along its own baseline, which a raised or turned run shares only in part.
    const auto on_line = [&](float edge) { return frame->In(own->Out({edge, 0})).x; };
    for (qsizetype i = 0; i < part.size; ++i) places.push_back(on_line(text.look->edges[static_cast<std::size_t>(i)]));
    end = on_line(text.look->edges.back());
  }
  places.push_back(end);
  if (std::ssize(places) != line.Text().size() + 1) return {};
  return places;
}

qsizetype PlaceAt(std::span<const double> places, double along) {
  if (places.empty()) return 0;
  for (std::size_t i = 0; i + 1 < places.size(); ++i) {
    if (along < (places[i] + places[i + 1]) / 2) return static_cast<qsizetype>(i);
  }
  return static_cast<qsizetype>(places.size() - 1);
}

}  // namespace veldomark::app
