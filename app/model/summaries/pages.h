// The sizes of a document's pages.
#pragma once

#include <QRectF>
#include <QString>
#include <vector>

#include "app/model/documents/view_state.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

/// A page as the views lay it out.
struct PageShape {
  bool operator==(const PageShape&) const = default;
  /// After the page's own rotation.
  QSizeF TurnedSize() const { return rotation % 180 == 0 ? box.size() : box.size().transposed(); }

  QRectF box;  ///< The box that is shown, in points. As y runs upward, its top() is its lower edge.
  double media_height = 0;
  int rotation = 0;  ///< 0, 90, 180 or 270.
};

struct PageCountSummary {
  static PageCountSummary Read(TZaltoPDF& engine);
  int count = 0;
};

/// The selected page's rotation; one that is no multiple of 90 counts as 0.
int ReadPageRotation(TZaltoPDF& engine);
/// The selected page's shape. Absurd sizes are brought into a range that can be shown.
PageShape ReadPageShape(TZaltoPDF& engine, PageBox box);
std::vector<PageShape> ReadPageShapes(TZaltoPDF& engine, PageBox box);

/// What the dashboard tells of one page.
struct PageDetails {
  static PageDetails Read(TZaltoPDF& engine, int page);

  QSizeF media_size;  ///< In points, after the page's rotation.
  QSizeF crop_size;
  int rotation = 0;
  QString label;
  int content_streams = 0;
  QString tab_order;  ///< "S", "R", "C" or something else.
};

}  // namespace veldomark::app
