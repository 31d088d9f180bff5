// The segments of the paths that a page's own content paints or clips with, as the engine's listing has them: each
// an object of its own, bound to its path operator.
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "app/editing/content/engine_objects.h"
#include "app/editing/content/page_object.h"

namespace veldomark {
struct ListedSegment;
struct ListedState;
struct PageObjectListing;
}  // namespace veldomark

namespace veldomark::app {

inline constexpr std::size_t kAllPaths = std::numeric_limits<std::size_t>::max();

/// The path segments (l, c, v, y and re) of the paths from `first_path` to `paths_end` that the page's own content
/// paints or clips with, numbered on from those of the paths before `first_path` (from 1). A path ended by "n" alone
/// draws nothing, and is left out. The list has room for `room` more objects.
std::vector<PageObject> ListPathSegments(const PageFrame& frame, const PageObjectListing& listing, std::size_t room = 0,
                                         std::size_t paths_end = kAllPaths, std::size_t first_path = 0);

/// How many segment objects the paths before `paths_end` have.
std::size_t CountPathSegments(const PageObjectListing& listing, std::size_t paths_end);

/// Appends to `segments`, which lists those of the paths before `first_path`, the segments of the paths from there
/// to `paths_end`, numbered on from them.
void AppendPathSegments(std::vector<PageObject>& segments, const PageFrame& frame, const PageObjectListing& listing,
                        std::size_t first_path, std::size_t paths_end = kAllPaths, std::size_t numbered_after = 0);

/// A segment that spans a box, of a path that the page's own content paints or clips with.
struct SpanningSegment {
  std::size_t path = 0;     ///< Into the listing's paths.
  std::size_t segment = 0;  ///< Into the path's segments.
  const ListedSegment* listed = nullptr;
  const ListedState* state = nullptr;
  Corners corners;  ///< In page space.
};

/// Calls `visit` with each of the segments that the paths from `first_path` to `paths_end` have, in the order of the
/// listing, for as long as it gives true. Whether it went through them all.
bool ForEachSpanningSegment(const PageObjectListing& listing, std::size_t first_path, std::size_t paths_end,
                            const std::function<bool(const SpanningSegment&)>& visit);

/// The kind of object that a segment of this listed kind is.
ObjectSubType SegmentSubType(const ListedSegment& segment);

/// Sets segment objects to what a reading of the page lists.
class SegmentObjects {
 public:
  explicit SegmentObjects(const PageFrame& frame) : frame_(frame) {}

  /// Sets in `object`, new or cleared of all else, what a reading lists of the page's `index`-th segment object (from
  /// 1), `segment`. When `named`, its identifier and title are left as they are: those of such a segment.
  void Set(PageObject& object, const SpanningSegment& segment, int index, bool named = false);

 private:
  /// Made once for each kind of segment, and shared: the title, and as the identifier holds it.
  struct Title {
    QString text;
    std::string in_identifier;
  };
  const Title& TitleOf(PageObject& segment);

  /// What the state of the last segment set gives it: most segments are painted in the state of the one before.
  struct Look {
    const ListedState* state = nullptr;
    double angle = 0;
    ColorKind fill = ColorKind::kNone;
    ColorKind stroke = ColorKind::kNone;
  };
  const Look& LookOf(const ListedState& state);

  const PageFrame& frame_;
  std::array<std::optional<Title>, 3> titles_;
  Look look_;
};

}  // namespace veldomark::app
