// What the engine's listing of the edited page says of a selected object: whether it is one line of a paragraph or
// one segment of a longer path, how its text is rendered and its path painted, and where a segment's points lie.
#pragma once

#include <QPointF>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/editor/inspector_rows.h"
#include "engine/api/page_object_listing.h"

namespace veldomark::app {

struct PageObject;

/// Shares the listing that the page's objects were read with; an object that it does not have (a field, an
/// annotation, a text that no listed operator places) is alone, and its modes are unknown.
class ObjectFacts {
 public:
  ObjectFacts() = default;
  explicit ObjectFacts(std::shared_ptr<const PageObjectListing> listing);

  const PageObjectListing* Listing() const { return listing_.get(); }
  const std::shared_ptr<const PageObjectListing>& SharedListing() const { return listing_; }

  /// A text line whose paragraph shows text more than once: its runs from its text object's BT, or from the Tm that
  /// placed it anew, up to the next of them.
  bool InParagraph(const PageObject& object) const;
  /// Whether `other` is a line of the same paragraph as `object`, or a segment of the same path.
  bool SameGroup(const PageObject& object, const PageObject& other) const;
  /// A segment of a path that has other segments; a rectangle never is one.
  bool PartOfPath(const PageObject& object) const;
  /// A segment of a path of two segments or more, rectangles among them.
  bool InPath(const PageObject& object) const;
  /// The run that the line starts with; null when the listing has none.
  const ListedText* TextOf(const PageObject& object) const;
  /// Where along its line, as the engine lists the lines that a reader sees, the text's first run starts: the
  /// line's number and the distance from the line's start. Empty for a text that the listing does not have.
  struct LinePlace {
    int line = -1;
    double along = 0;
  };
  std::optional<LinePlace> LinePlaceOf(const PageObject& object) const;
  /// The size on the page of the font that the line starts in; empty for a text that the listing does not have.
  std::optional<double> TextSize(const PageObject& object) const;
  /// The rendering mode of the run that the line starts with; -1 when there is none.
  int TextRenderMode(const PageObject& object) const;
  PaintMode PathPaintMode(const PageObject& object) const;
  /// The segment's kind; empty for an object that is no listed segment.
  std::optional<ListedSegmentKind> SegmentKind(const PageObject& object) const;
  /// A segment's start and its own points (controls, end), in page space; empty for a rectangle or no segment.
  std::vector<QPointF> SegmentPoints(const PageObject& object) const;

 private:
  const ListedPath* PathOf(const PageObject& object) const;

  std::shared_ptr<const PageObjectListing> listing_;
  /// How many runs each text block shows.
  std::unordered_map<int, int> block_runs_;
  /// How many segments other than moves each path has.
  std::vector<int> path_segments_;
};

}  // namespace veldomark::app
