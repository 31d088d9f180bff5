// The objects of the page that the editor shows, kept across refreshes so that a selection follows its objects.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/editing/content/page_object.h"

namespace veldomark {
struct PageObjectListing;
}

namespace veldomark::app {

/// How far apart two readings of one object's corners may lie.
inline constexpr double kCornerTolerance = 0.001;
/// The words of one line stand on one baseline, to the rounding of their numbers.
inline constexpr double kBaselineTolerance = 0.01;

/// What a hit test looks for.
enum class HitMode {
  kTopmost,   ///< the one object that a pointer at a point designates (hover, click)
  kTouching,  ///< every object whose outline meets the area
  kEnclosed,  ///< every object lying wholly inside the area
};

class PageObjectList {
 public:
  const std::vector<PageObject>& Objects() const { return objects_; }
  std::vector<PageObject>& Objects() { return objects_; }
  bool Empty() const { return objects_.empty(); }

  void Clear() {
    objects_.clear();
    positions_.clear();
    read_from_.reset();
  }

  /// Takes in what a fresh reading of the page gives. An object whose corners match, within `kCornerTolerance`, those
  /// of a listed one of its kind that nothing has matched yet replaces it in its place, and keeps its identifier;
  /// the others are appended. Listed objects that match nothing stay, with `kept` false. Gives the positions of the
  /// appended objects.
  std::vector<int> Refresh(std::vector<PageObject> fresh);
  /// Replaces the list.
  void Reset(std::vector<PageObject> fresh);

  /// The engine's listing that the objects were read or last refreshed from; null when that is not known (a reset or
  /// a refresh forgets it). The objects are bound to the byte ranges of the content that it went through, which are
  /// those of the page only while it lists the page as it is (`TZaltoPDF::IsPageListingCurrent`).
  const std::shared_ptr<const PageObjectListing>& ReadFrom() const { return read_from_; }
  void SetReadFrom(std::shared_ptr<const PageObjectListing> listing) { read_from_ = std::move(listing); }

  /// Positions of the objects at `area` (page points), in list order; for kTopmost the one designated, if any: the
  /// smallest of those under the point, annotations and fields before content, as they are drawn above it.
  std::vector<int> Hit(const Rect& area, HitMode mode) const;
  std::optional<int> At(Point point) const;

  /// The position of the first object with the editor's identifier `id`. A page may list millions of objects, and
  /// the editor looks its selection up after every change: the positions are kept by identifier, each checked
  /// against the object where it points, and read anew when one no longer holds, as the identifiers of objects
  /// reached through `Objects()` may have changed. Not for use from two threads at once.
  std::optional<int> FindById(std::string_view id) const;

 private:
  /// Reads the positions anew: the first object of each identifier, by its hash.
  void IndexPositions() const;
  /// The first position that the index has for `id` where the object has that identifier.
  std::optional<int> IndexedPosition(std::string_view id) const;

  std::vector<PageObject> objects_;
  std::shared_ptr<const PageObjectListing> read_from_;
  /// The hash of each object's identifier with its position, in that order.
  mutable std::vector<std::pair<std::size_t, int>> positions_;
};

/// Whether `point` lies inside the quadrilateral, turned or not.
bool QuadContains(const Corners& corners, Point point);

}  // namespace veldomark::app
