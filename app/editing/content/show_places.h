// Where the engine draws each text-showing operator of a content, as its listing of the page says: the place that an
// edit keeps for a text it does not change.
#pragma once

#include <QTransform>
#include <optional>
#include <unordered_map>

namespace veldomark {
class TZaltoPDF;
struct PageObjectListing;
}  // namespace veldomark

namespace veldomark::app {

class ContentTree;

class ShowPlaces {
 public:
  ShowPlaces() = default;
  /// The shows of `tree` that `listing` holds. A show that it draws at two places (a form drawn twice) has none.
  ShowPlaces(const PageObjectListing& listing, const ContentTree& tree);

  /// The text matrix where show `node` starts, in the user space in force there: what a "Tm" before it writes to
  /// draw it where it stands.
  std::optional<QTransform> TextMatrixAt(int node) const;

  /// Where the pen starts and ends over show `node`, in page space, and whether it shows anything but blanks.
  struct Span {
    QPointF start;
    QPointF end;
    bool visible = false;
  };
  std::optional<Span> SpanOf(int node) const;

 private:
  struct Place {
    QTransform text_matrix;
    Span span;
  };
  std::unordered_map<int, std::optional<Place>> places_;
};

/// The places of `tree`'s shows as the engine lists its selected page.
ShowPlaces ShowPlacesOf(TZaltoPDF& engine, const ContentTree& tree);

}  // namespace veldomark::app
