/*
 * Answers questions about a page object from its record in the engine's listing. The constructor
 * counts runs per text block and drawn segments per path once, so the later questions need only a
 * lookup. TextOf and PathOf give null without a listing or for an unbound object, and their
 * callers turn that into false, an empty value, -1 or kUnknown. The segment lookups make the same
 * test themselves.
 */
#include "app/editor/object_facts.h"

#include <algorithm>
#include <cmath>

#include "app/editing/content/listed_place.h"
#include "app/editing/content/page_object.h"

namespace veldomark::app {

ObjectFacts::ObjectFacts(std::shared_ptr<const PageObjectListing> listing) : listing_(std::move(listing)) {
  if (!listing_) return;
  for (const ListedText& text : listing_->texts) ++block_runs_[text.text_block];
  path_segments_.reserve(listing_->paths.size());
  // One count is pushed for each path in listing order, because InPath uses an object's listed
  // index as the index here. A path of one move and two other segments counts 2.
  for (const ListedPath& path : listing_->paths) {
    path_segments_.push_back(static_cast<int>(std::ranges::count_if(
        listing_->SegmentsOf(path), [](const ListedSegment& s) { return s.kind != ListedSegmentKind::kMoveTo; })));
  }
}

const ListedText* ObjectFacts::TextOf(const PageObject& object) const {
  return listing_ && object.Bound() ? ListedTextOf(*listing_, object) : nullptr;
}

const ListedPath* ObjectFacts::PathOf(const PageObject& object) const {
  return listing_ && object.Bound() ? ListedPathOf(*listing_, object) : nullptr;
}

std::optional<ObjectFacts::LinePlace> ObjectFacts::LinePlaceOf(const PageObject& object) const {
  const ListedText* text = object.kind == ObjectKind::kText ? TextOf(object) : nullptr;
  if (!text || text->line < 0) return std::nullopt;
  const ListedLine& line = listing_->lines[static_cast<std::size_t>(text->line)];
  // The offset from the line's origin is projected on the line's direction. With origin (100,
  // 700), direction (1, 0) and start (130, 702) the result is 30: the 2 across the line drops out.
  const Point start = listing_->PlaceOf(*text).start - line.origin;
  return LinePlace{text->line, start.x * line.direction.x + start.y * line.direction.y};
}

bool ObjectFacts::InParagraph(const PageObject& object) const {
  const ListedText* text = TextOf(object);
  if (!text) return false;
  const auto runs = block_runs_.find(text->text_block);
  return runs != block_runs_.end() && runs->second >= 2;
}

bool ObjectFacts::SameGroup(const PageObject& object, const PageObject& other) const {
  // Block numbers and path indexes are compared only between objects of one kind and one stream
  // object.
  if (other.kind != object.kind || other.stream_object != object.stream_object) return false;
  if (const ListedText* text = TextOf(object)) {
    const ListedText* others = TextOf(other);
    return others && others->text_block == text->text_block;
  }
  return PathOf(object) && PathOf(other) && other.listed.index == object.listed.index;
}

bool ObjectFacts::InPath(const PageObject& object) const {
  return PathOf(object) && path_segments_[static_cast<std::size_t>(object.listed.index)] >= 2;
}

bool ObjectFacts::PartOfPath(const PageObject& object) const {
  return InPath(object) && SegmentKind(object) != ListedSegmentKind::kRectangle;
}

std::optional<double> ObjectFacts::TextSize(const PageObject& object) const {
  const ListedText* text = TextOf(object);
  if (!text) return std::nullopt;
  // The text space's upward axis, taken to the page.
  const Matrix& tm = text->text_matrix;
  const Matrix& ctm = listing_->states[static_cast<std::size_t>(text->state)].ctm;
  // Only c and d of the text matrix count, since a direction has no translation. With size 12,
  // tm.d 2, ctm.d 1.5 and c zero in both, the axis is 3 long and the result 36; abs keeps a
  // negative size from giving a negative result.
  return std::abs(text->size) * std::hypot(tm.c * ctm.a + tm.d * ctm.c, tm.c * ctm.b + tm.d * ctm.d);
}

int ObjectFacts::TextRenderMode(const PageObject& object) const {
  const ListedText* text = TextOf(object);
  return text ? text->render_mode : -1;
}

PaintMode ObjectFacts::PathPaintMode(const PageObject& object) const {
  const ListedPath* path = PathOf(object);
  if (!path) return PaintMode::kUnknown;
  if (path->fills && path->strokes) return PaintMode::kFillStroke;
  if (path->fills) return PaintMode::kFill;
  if (path->strokes) return PaintMode::kStroke;
  return PaintMode::kNone;
}

std::optional<ListedSegmentKind> ObjectFacts::SegmentKind(const PageObject& object) const {
  const ListedSegment* segment = listing_ && object.Bound() ? ListedSegmentOf(*listing_, object) : nullptr;
  return segment ? std::optional(segment->kind) : std::nullopt;
}

std::vector<QPointF> ObjectFacts::SegmentPoints(const PageObject& object) const {
  return listing_ && object.Bound() ? ListedSegmentPoints(*listing_, object) : std::vector<QPointF>();
}

}  // namespace veldomark::app
