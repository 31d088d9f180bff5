// Areas of pages marked for the user, such as an object shown from a list.
#pragma once

#include <vector>

#include "app/viewer/interaction/page_interaction.h"

namespace veldomark::app {

struct MarkedArea {
  bool operator==(const MarkedArea&) const = default;

  int index;
  Quad corners;  ///< In page coordinates.
};

/// Tints a quadrilateral of page coordinates in the look's highlight colours.
void PaintMarkedArea(QPainter& painter, const PageSheet& sheet, const Quad& corners);

class PageMarks : public PageOverlay {
 public:
  const std::vector<MarkedArea>& Areas() const { return areas_; }
  bool Empty() const { return areas_.empty(); }
  void Set(std::vector<MarkedArea> areas) { areas_ = std::move(areas); }
  void Clear() { areas_.clear(); }

  void Paint(QPainter& painter, const PageSheet& sheet) const override;

 private:
  std::vector<MarkedArea> areas_;
};

}  // namespace veldomark::app
