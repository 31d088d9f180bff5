#include "app/editing/content/page_listing.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "app/editing/content/block_geometry.h"
#include "app/editing/content/content_tree.h"
#include "app/editing/content/engine_objects.h"
#include "app/editing/content/form_content.h"
#include "app/editing/content/line_runs.h"
#include "app/editing/content/listed_lines.h"
#include "app/editing/content/repeated_shows.h"
#include "app/editing/content/shown_texts.h"
#include "app/model/translation.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// The text-positioning operators that place text that is shown: one that the next moves away from before anything
/// is shown places nothing (as a "Td" before a quote operator at the same point does not). Text shown before any
/// positioning operator of its text object stands where the object starts: its first showing operator places it.
std::vector<bool> TextPlacers(const ContentTree& tree) {
  std::vector<bool> placers(static_cast<std::size_t>(tree.NodeCount()), false);
  bool shown_ahead = false;
  int first_shown = kNoNode;
  for (int i = tree.NodeCount() - 1; i >= 0; --i) {
    const ContentNode& node = tree.Node(i);
    if (node.op == "BT" && first_shown != kNoNode) placers[static_cast<std::size_t>(first_shown)] = true;
    if (node.op == "BT" || node.op == "ET") shown_ahead = false, first_shown = kNoNode;
    if (node.flags.is_matrix_op && node.op != "cm") {
      placers[static_cast<std::size_t>(i)] = shown_ahead || node.flags.is_text_show;
      shown_ahead = false;
      first_shown = kNoNode;
    } else if (node.flags.is_text_show) {
      shown_ahead = true;
      first_shown = i;
    }
  }
  return placers;
}

/// Where a placing node puts its origin: a showing operator that places its text shows it at the text object's start.
QPointF OriginOf(const ContentTree& tree, int node) {
  const ContentNode& n = tree.Node(node);
  return n.flags.is_text_show && !n.flags.is_matrix_op ? tree.CtmAt(node).map(QPointF(0, 0))
                                                       : QPointF(n.matrix.dx(), n.matrix.dy());
}

std::vector<bool> ImagePlacers(const ContentTree& tree) {
  std::vector<bool> placers(static_cast<std::size_t>(tree.NodeCount()), false);
  for (int i = 0; i < tree.NodeCount(); ++i) placers[static_cast<std::size_t>(i)] = tree.Node(i).op == "cm";
  return placers;
}

/// An operator that places what is listed, and the origin that it gives, in the tree's space.
struct Placer {
  int node = kNoNode;  ///< In a tree; kNoNode for a placer that the listing gives.
  ByteRange bytes;
  QPointF origin;
  /// A text-positioning operator whose baseline runs upright from left to right.
  bool level = false;
  /// The listed text or image that it places; -1 for a placer of a tree's own reading.
  int listed = -1;
};

/// The placers of a tree as its own reading finds them.
std::vector<Placer> PlacersOf(const ContentTree& tree, const std::vector<bool>& places) {
  std::vector<Placer> placers;
  for (int i = 0; i < tree.NodeCount(); ++i) {
    if (!places[static_cast<std::size_t>(i)]) continue;
    const ContentNode& node = tree.Node(i);
    const bool level = node.flags.is_matrix_op && node.matrix.m12() == 0 && node.matrix.m11() > 0;
    placers.push_back({i, node.bytes, OriginOf(tree, i), level});
  }
  return placers;
}

/// The listing's content that `tree` holds; -1 when it holds another. The page's content is listed with a line end
/// after each stream, and the tree has one between each two.
int ListedStreamOf(const PageObjectListing& listing, const ContentTree& tree) {
  constexpr std::size_t kMostSeparators = 1;
  for (std::size_t i = 0; i < listing.streams.size(); ++i) {
    const ListedStream& stream = listing.streams[i];
    if (stream.object_number != tree.StreamObject()) continue;
    const std::size_t size = tree.Bytes().size();
    const bool same = stream.object_number == 0
                          ? std::max(size, stream.size) - std::min(size, stream.size) <= kMostSeparators
                          : size == stream.size;
    return same ? static_cast<int>(i) : -1;
  }
  return -1;
}

/// The tree's node of exactly the listed bytes; kNoNode when the tree reads them otherwise.
int NodeOf(const ContentTree& tree, const ByteRange& range) {
  const int node = tree.NodeAt(range.start);
  return node != kNoNode && tree.Node(node).bytes == range ? node : kNoNode;
}

ByteRange BytesOf(const ListedRange& range) { return {range.start, range.end}; }

/// The operators that place the texts that the engine draws from the page's own content (listed stream 0), as the
/// engine's listing has them: of each run that does not go on from the one before, the last operator that moved the
/// pen to it, or the run's own show when nothing did since its text object began.
std::vector<Placer> ListedTextPlacers(const PageObjectListing& listing) {
  std::vector<Placer> placers;
  for (std::size_t i = 0; i < listing.texts.size(); ++i) {
    const ListedText& text = listing.texts[i];
    if (text.show.stream != 0 || text.form != -1 || text.continues) continue;
    const Matrix m = text.text_matrix * listing.states[static_cast<std::size_t>(text.state)].ctm;
    const bool positioned = !text.placing.empty();
    placers.push_back({kNoNode, BytesOf(positioned ? text.placing.back() : text.show), QPointF(m.e, m.f),
                       positioned && m.b == 0 && m.a > 0, static_cast<int>(i)});
  }
  std::ranges::sort(placers, {}, [](const Placer& p) { return p.bytes.start; });
  return placers;
}

/// The operators that place the texts that the engine draws from `tree`'s content, as the engine's listing has them;
/// nothing when the listing does not hold the tree's content, or holds one run of it at two places (a form that the
/// page draws more than once).
std::optional<std::vector<Placer>> ListedTreePlacers(const PageObjectListing& listing, const ContentTree& tree) {
  const int stream = ListedStreamOf(listing, tree);
  if (!listing.complete || stream < 0) return std::nullopt;
  std::vector<Placer> placers;
  for (std::size_t i = 0; i < listing.texts.size(); ++i) {
    const ListedText& text = listing.texts[i];
    if (text.show.stream != stream || text.continues) continue;
    const ByteRange bytes = BytesOf(text.placing.empty() ? text.show : text.placing.back());
    const int node = NodeOf(tree, bytes);
    if (node == kNoNode) continue;
    const Matrix m = text.text_matrix * listing.states[static_cast<std::size_t>(text.state)].ctm;
    placers.push_back({node, bytes, QPointF(m.e, m.f), tree.Node(node).flags.is_matrix_op && m.b == 0 && m.a > 0,
                       static_cast<int>(i)});
  }
  std::ranges::sort(placers, {}, &Placer::node);
  const auto twice = std::ranges::adjacent_find(placers, {}, &Placer::node);
  if (twice != placers.end()) return std::nullopt;
  return placers;
}

/// How many listed objects (texts, images, painted paths and form drawings) each form drawing of the listing holds.
std::vector<int> HeldByDrawings(const PageObjectListing& listing) {
  std::vector<int> held(listing.forms.size(), 0);
  const auto count = [&](int form) {
    if (form >= 0 && static_cast<std::size_t>(form) < held.size()) ++held[static_cast<std::size_t>(form)];
  };
  for (const ListedText& text : listing.texts) count(text.form);
  for (const ListedImage& image : listing.images) count(image.form);
  // A clip of its own frames an image (most generators clip each image to its bounds), and moves with it.
  for (const ListedPath& path : listing.paths) {
    if (path.fills || path.strokes) count(path.form);
  }
  for (const ListedForm& form : listing.forms) count(form.form);
  return held;
}

/// The state in force where the page's own content draws `image`: at the image's own operator, or at the "Do" of a
/// form that draws it and nothing else, through forms that each draw only the next. Nothing when the image shares
/// its drawing with other objects, which moving that drawing would move too.
std::optional<int> PageStateOf(const PageObjectListing& listing, const ListedImage& image,
                               const std::vector<int>& held) {
  int state = image.state;
  for (int form = image.form; form != -1;) {
    if (form < 0 || static_cast<std::size_t>(form) >= held.size() || held[static_cast<std::size_t>(form)] != 1) {
      return std::nullopt;
    }
    const ListedForm& drawing = listing.forms[static_cast<std::size_t>(form)];
    state = drawing.state;
    form = drawing.form;
  }
  return state;
}

/// The "cm" operators of the page's own content that are in force where it draws an image, by the origin that they
/// give there.
std::vector<Placer> ListedImagePlacers(const PageObjectListing& listing) {
  std::vector<Placer> placers;
  const std::vector<int> held = HeldByDrawings(listing);
  for (std::size_t i = 0; i < listing.images.size(); ++i) {
    const std::optional<int> at = PageStateOf(listing, listing.images[i], held);
    if (!at) continue;
    const ListedState& state = listing.states[static_cast<std::size_t>(*at)];
    if (state.ctm_operator.stream != 0) continue;
    placers.push_back(
        {kNoNode, BytesOf(state.ctm_operator), QPointF(state.ctm.e, state.ctm.f), false, static_cast<int>(i)});
  }
  std::ranges::sort(placers, {}, [](const Placer& p) { return p.bytes.start; });
  const auto [first, last] = std::ranges::unique(placers, {}, [](const Placer& p) { return p.bytes.start; });
  placers.erase(first, last);
  return placers;
}

/// The placing operators of a tree by where they put their origin, in buckets of twice the tolerance.
class OriginIndex {
 public:
  explicit OriginIndex(std::span<const Placer> placers) {
    for (const Placer& placer : placers) {
      buckets_[Key(placer.origin.x(), placer.origin.y())].push_back(placer);
    }
  }

  /// The first free placer, in reading order, within the tolerance of `origin`; it is then taken.
  std::optional<Placer> Take(Point origin) {
    std::optional<Placer> best;
    std::vector<Placer>* holder = nullptr;
    const auto [kx, ky] = Key(origin.x, origin.y);
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        const auto it = buckets_.find({kx + dx, ky + dy});
        if (it == buckets_.end()) continue;
        for (const Placer& placer : it->second) {
          const QPointF at = placer.origin;
          if (std::abs(at.x() - origin.x) > kCornerTolerance || std::abs(at.y() - origin.y) > kCornerTolerance) {
            continue;
          }
          if (!best || placer.bytes.start < best->bytes.start) {
            best = placer;
            holder = &it->second;
          }
          break;  // Each bucket is in reading order.
        }
      }
    }
    if (holder) std::erase_if(*holder, [&](const Placer& placer) { return placer.bytes == best->bytes; });
    return best;
  }

 private:
  struct KeyHash {
    std::size_t operator()(const std::pair<std::int64_t, std::int64_t>& k) const {
      return std::hash<std::int64_t>()(k.first * 1000003 + k.second);
    }
  };
  static std::pair<std::int64_t, std::int64_t> Key(double x, double y) {
    auto cell = [](double v) {
      return std::isfinite(v)
                 ? static_cast<std::int64_t>(std::floor(std::clamp(v, -1e12, 1e12) / (2 * kCornerTolerance)))
                 : 0;
    };
    return {cell(x), cell(y)};
  }

  std::unordered_map<std::pair<std::int64_t, std::int64_t>, std::vector<Placer>, KeyHash> buckets_;
};

/// The free text-placing operators of level lines, by baseline, for texts whose line begins with a blank run: the
/// engine's extraction starts such a text at its first visible character, right of the operator that places it.
class BaselineIndex {
 public:
  template <class Free>
  BaselineIndex(std::span<const Placer> placers, Free free) {
    for (const Placer& placer : placers) {
      if (!placer.level || !free(placer)) continue;
      rows_[Row(placer.origin.y())].push_back({placer.origin.x(), placer.origin.y(), placer});
    }
    for (auto& [row, starts] : rows_) std::ranges::sort(starts, {}, &Start::x);
  }

  /// The nearest free operator on the baseline of `origin`, at most `reach` away; it is then taken. Mostly it stands
  /// left of the origin, by the width of the blank run; a kerning that pulls the first visible character back can put
  /// it a little right, at most half as far.
  std::optional<Placer> TakeNearest(Point origin, double reach) {
    Start* best = nullptr;
    std::vector<Start>* holder = nullptr;
    for (std::int64_t dy = -1; dy <= 1; ++dy) {
      const auto row = rows_.find(Row(origin.y) + dy);
      if (row == rows_.end()) continue;
      auto& starts = row->second;
      const auto from = std::ranges::lower_bound(starts, origin.x - reach, {}, &Start::x);
      for (auto it = from; it != starts.end() && it->x <= origin.x + reach / 2; ++it) {
        if (std::abs(it->y - origin.y) <= kCornerTolerance &&
            (!best || std::abs(it->x - origin.x) < std::abs(best->x - origin.x))) {
          best = &*it;
          holder = &starts;
        }
      }
    }
    if (!best) return std::nullopt;
    const Placer placer = best->placer;
    holder->erase(holder->begin() + (best - holder->data()));
    return placer;
  }

 private:
  struct Start {
    double x = 0;
    double y = 0;
    Placer placer;
  };
  static std::int64_t Row(double y) {
    return std::isfinite(y) ? static_cast<std::int64_t>(std::floor(std::clamp(y, -1e12, 1e12) / (2 * kCornerTolerance)))
                            : 0;
  }

  std::unordered_map<std::int64_t, std::vector<Start>> rows_;
};

}  // namespace

namespace {

/// Binds each text and image not yet bound to the first free placer at its origin, then texts whose line begins with
/// a blank run to the nearest free placer on their baseline; `bind` records each binding, `free` tells whether a
/// placer still is.
template <class Bind, class Free>
void BindToPlacers(std::vector<PageObject>& objects, std::span<const Placer> text_placers,
                   std::span<const Placer> image_placers, Bind bind, Free free) {
  OriginIndex texts(text_placers), images(image_placers);
  bool unbound_texts = false;
  for (PageObject& object : objects) {
    object.id = ObjectIdentifier(object);
    OriginIndex* index = object.kind == ObjectKind::kText    ? &texts
                         : object.kind == ObjectKind::kImage ? &images
                                                             : nullptr;
    if (!index || object.Bound()) continue;
    if (const std::optional<Placer> placer = index->Take(object.corners.bottom_left)) bind(object, *placer);
    unbound_texts |= object.kind == ObjectKind::kText && !object.Bound();
  }
  if (!unbound_texts) return;
  BaselineIndex baselines(text_placers, free);
  for (PageObject& object : objects) {
    if (object.kind != ObjectKind::kText || object.Bound()) continue;
    // A blank run is narrower than the font's size: the text's height is a generous measure of that.
    const Rect box = object.corners.Box();
    if (const std::optional<Placer> placer = baselines.TakeNearest(object.corners.bottom_left, box.y1 - box.y0)) {
      bind(object, *placer);
    }
  }
}

}  // namespace

void BindToContent(std::vector<PageObject>& objects, ContentTree& tree, const PageObjectListing* listing) {
  std::optional<std::vector<Placer>> listed = listing ? ListedTreePlacers(*listing, tree) : std::nullopt;
  const std::vector<Placer> text_placers = listed ? std::move(*listed) : PlacersOf(tree, TextPlacers(tree));
  const auto bind = [&](PageObject& object, const Placer& placer) {
    object.content_node = placer.node;
    object.content_bytes = placer.bytes;
    object.stream_object = tree.StreamObject();
    tree.SetObjectId(placer.node, object.id);
    object.editable = !tree.LoadFailed();
    if (placer.listed >= 0 && object.kind == ObjectKind::kText)
      object.listed = {ListedPlace::Kind::kText, placer.listed};
  };
  const auto free = [&](const Placer& placer) { return tree.Node(placer.node).object_id.empty(); };
  BindToPlacers(objects, text_placers, PlacersOf(tree, ImagePlacers(tree)), bind, free);
}

void BindToListing(std::vector<PageObject>& objects, const PageObjectListing& listing) {
  if (listing.streams.empty()) return;
  const std::vector<Placer> text_placers = ListedTextPlacers(listing);
  std::unordered_set<std::size_t> taken;
  const auto bind = [&](PageObject& object, const Placer& placer) {
    object.content_bytes = placer.bytes;
    object.stream_object = 0;
    object.editable = true;
    object.listed = {object.kind == ObjectKind::kText ? ListedPlace::Kind::kText : ListedPlace::Kind::kImage,
                     placer.listed};
    if (object.kind == ObjectKind::kText) taken.insert(placer.bytes.start);
  };
  const auto free = [&](const Placer& placer) { return !taken.contains(placer.bytes.start); };
  BindToPlacers(objects, text_placers, ListedImagePlacers(listing), bind, free);
}

void MarkContentNodes(std::span<const PageObject> objects, ContentTree& tree) {
  const int stream = tree.StreamObject();
  for (const PageObject& object : objects) {
    if (object.stream_object != stream || object.content_bytes.Empty()) continue;
    if (const int node = NodeOf(tree, object.content_bytes); node != kNoNode) tree.SetObjectId(node, object.id);
    for (const TextCopy& copy : object.copies) {
      if (copy.bytes.Empty()) continue;
      if (const int node = NodeOf(tree, copy.bytes); node != kNoNode) tree.SetObjectId(node, copy.id);
    }
  }
}

void ResolveContentNodes(std::vector<PageObject>& objects, ContentTree& tree) {
  const int stream = tree.StreamObject();
  for (PageObject& object : objects) {
    if (object.stream_object != stream || object.content_node != kNoNode || object.content_bytes.Empty()) continue;
    const int node = NodeOf(tree, object.content_bytes);
    object.content_node = node;
    if (node == kNoNode) {
      // The tree reads these bytes otherwise: nothing of its reading can be written for the object.
      object.editable = false;
      continue;
    }
    tree.SetObjectId(node, object.id);
    object.editable = object.editable && !tree.LoadFailed();
    for (TextCopy& copy : object.copies) {
      if (copy.content_node != kNoNode || copy.bytes.Empty()) continue;
      copy.content_node = NodeOf(tree, copy.bytes);
      if (copy.content_node != kNoNode) tree.SetObjectId(copy.content_node, copy.id);
    }
  }
}

namespace {

Corners BoxOfPoints(std::initializer_list<Point> points) {
  Rect box{points.begin()->x, points.begin()->y, points.begin()->x, points.begin()->y};
  for (const Point p : points) box = box.Including(p);
  return Corners::OfBox(box);
}

/// How many components a listed colour has, as the inspector counts them: a side that no operator set takes the
/// form of the other side's.
ColorKind KindOf(const ListedColor& color, const ListedColor& other) {
  const auto kind = [](const ListedColor& c) { return ColorKindOfComponents(static_cast<int>(c.components.size())); };
  return color.color_operator.Empty() ? kind(other) : kind(color);
}

/// The corners of a segment in page space, from the point where it starts; nothing for a close or a move.
std::optional<Corners> SegmentCorners(const ListedSegment& segment, const Matrix& ctm, Point start) {
  const auto page = [&](std::size_t i) { return ctm.Apply(segment.points[i]); };
  switch (segment.kind) {
    case ListedSegmentKind::kLineTo:
      return BoxOfPoints({start, page(0)});
    case ListedSegmentKind::kCurveTo:
      return BoxOfPoints({start, page(0), page(1), page(2)});
    case ListedSegmentKind::kCurveFromCurrent:
    case ListedSegmentKind::kCurveToEnd:
      return BoxOfPoints({start, page(0), page(1)});
    case ListedSegmentKind::kRectangle: {
      const Point corner = segment.points[0], size = segment.points[1];
      const Matrix box{std::abs(size.x),
                       0,
                       0,
                       std::abs(size.y),
                       size.x < 0 ? corner.x + size.x : corner.x,
                       size.y < 0 ? corner.y + size.y : corner.y};
      return Corners::OfMatrix(box * ctm);
    }
    default:
      return std::nullopt;
  }
}

ObjectSubType SegmentSubType(ListedSegmentKind kind) {
  if (kind == ListedSegmentKind::kLineTo) return ObjectSubType::kLine;
  if (kind == ListedSegmentKind::kRectangle) return ObjectSubType::kRectangle;
  return ObjectSubType::kCurve;
}

}  // namespace

std::vector<PageObject> ListPathSegments(const PageFrame& frame, const PageObjectListing& listing) {
  std::vector<PageObject> segments;
  for (std::size_t p = 0; p < listing.paths.size(); ++p) {
    const ListedPath& path = listing.paths[p];
    if (path.painting.stream != 0 || path.form != -1) continue;
    const ListedState& state = listing.states[static_cast<std::size_t>(path.state)];
    const Matrix& ctm = state.ctm;
    Point current, subpath;
    for (std::size_t s = 0; s < path.segments.size(); ++s) {
      const ListedSegment& listed = path.segments[s];
      const std::optional<Corners> corners = SegmentCorners(listed, ctm, current);
      switch (listed.kind) {
        case ListedSegmentKind::kMoveTo:
          current = subpath = ctm.Apply(listed.points[0]);
          break;
        case ListedSegmentKind::kLineTo:
          current = ctm.Apply(listed.points[0]);
          break;
        case ListedSegmentKind::kCurveTo:
          current = ctm.Apply(listed.points[2]);
          break;
        case ListedSegmentKind::kCurveFromCurrent:
        case ListedSegmentKind::kCurveToEnd:
          current = ctm.Apply(listed.points[1]);
          break;
        case ListedSegmentKind::kRectangle:
          current = subpath = ctm.Apply(listed.points[0]);
          break;
        case ListedSegmentKind::kClose:
          current = subpath;
          break;
      }
      if (!corners) continue;
      PageObject& segment = segments.emplace_back();
      frame.Stamp(segment);
      segment.kind = ObjectKind::kVector;
      segment.index = static_cast<int>(segments.size());
      segment.sub_type = SegmentSubType(listed.kind);
      segment.title = SubTypeText(segment);
      segment.corners = *corners;
      segment.angle = qRadiansToDegrees(std::atan2(ctm.b, ctm.d));
      segment.color_kind = segment.fill_color_kind = KindOf(state.fill, state.stroke);
      segment.stroke_color_kind = KindOf(state.stroke, state.fill);
      segment.content_bytes = BytesOf(listed.bytes);
      segment.listed = {ListedPlace::Kind::kPath, static_cast<int>(p), static_cast<int>(s)};
      segment.id = ObjectIdentifier(segment);
      segment.editable = true;
    }
  }
  return segments;
}

namespace {

/// Undoes the binding of an object to a form that is not the page's to edit; a text says why.
void LeaveUnbound(PageObject& object, const QString& reason) {
  object.content_node = kNoNode;
  object.content_bytes = {};
  object.stream_object = 0;
  object.editable = false;
  if (object.kind == ObjectKind::kText) object.refusal = reason;
}

/// The forms that only this page draws, with what the page's own content does not place bound to them. Whether a
/// form is shared takes reading the whole document: it is asked only when some object binds.
std::vector<ContentTree> PrivateFormsBound(TZaltoPDF& engine, int page, const PageObjectListing& listing,
                                           std::vector<PageObject>& listed) {
  PageForms forms = LoadFormsDrawnOnce(engine, page, listing);
  for (ContentTree& form : forms.trees) BindToContent(listed, form, &listing);
  const auto in_form = [](const PageObject& o) { return o.Bound() && o.stream_object != 0; };
  if (std::ranges::none_of(listed, in_form)) return {};
  KeepPrivateForms(engine, forms);
  for (PageObject& object : listed) {
    if (in_form(object) &&
        std::ranges::find(forms.trees, object.stream_object, &ContentTree::StreamObject) == forms.trees.end()) {
      LeaveUnbound(object,
                   Tr("Ce texte fait partie d'un dessin montré aussi ailleurs : le modifier le changerait partout."));
    }
  }
  return std::move(forms.trees);
}

bool IsUnboundText(const PageObject& object) {
  return object.kind == ObjectKind::kText && !object.Bound() && object.refusal.isEmpty();
}

/// Texts that a form XObject drawn more than once by the page shows: they stay unbound, and say why.
void ExplainRepeatedForms(TZaltoPDF& engine, int page, const PageObjectListing& listing,
                          std::vector<PageObject>& listed) {
  if (std::ranges::none_of(listed, IsUnboundText)) return;
  std::vector<ContentTree> drawings = LoadFormsDrawnRepeatedly(engine, page, listing);
  if (drawings.empty()) return;
  // Bound while the drawings are read, so that each text is found once, then left unbound.
  for (ContentTree& drawing : drawings) BindToContent(listed, drawing);
  for (PageObject& object : listed) {
    const bool drawn =
        object.Bound() && object.stream_object != 0 &&
        std::ranges::any_of(drawings, [&](const ContentTree& d) { return d.StreamObject() == object.stream_object; });
    if (!drawn) continue;
    const QString reason =
        Tr("Ce texte fait partie d'un dessin que la page répète : le modifier changerait chacune de ses copies.");
    LeaveUnbound(object, reason);
  }
}

}  // namespace

std::vector<PageObject> ListPageObjects(TZaltoPDF& engine, const PageFrame& frame, const ExtractionSettings& extraction,
                                        std::vector<ContentTree>* forms,
                                        std::shared_ptr<const PageObjectListing>* listed_page) {
  const auto shared = std::make_shared<const PageObjectListing>(engine.GetPageObjectListing());
  const PageObjectListing& listing = *shared;
  std::vector<PageObject> objects = ListPathSegments(frame, listing);
  std::vector<PageObject> listed = ReadEngineObjects(engine, frame, extraction);
  BindToListing(listed, listing);
  if (forms) {
    forms->clear();
    const bool unbound = std::ranges::any_of(listed, [](const PageObject& o) {
      return (o.kind == ObjectKind::kText || o.kind == ObjectKind::kImage) && !o.Bound();
    });
    if (unbound) *forms = PrivateFormsBound(engine, frame.page, listing, listed);
    ExplainRepeatedForms(engine, frame.page, listing, listed);
    for (ContentTree& form : *forms) JoinSplitLines(listed, form);
  }
  JoinListedSplitLines(listed, listing);
  JoinRepeatedShows(listed);
  BindListedRepeatedShows(listed, listing);
  if (forms) {
    for (ContentTree& form : *forms) BindRepeatedShows(listed, form);
  }
  BindShownTexts(engine, listed);
  objects.insert(objects.end(), std::make_move_iterator(listed.begin()), std::make_move_iterator(listed.end()));
  if (listed_page) *listed_page = shared;
  return objects;
}

std::vector<PageObject> ListPageObjects(TZaltoPDF& engine, const PageFrame& frame, const ExtractionSettings& extraction,
                                        ContentTree& tree, std::vector<ContentTree>* forms) {
  std::vector<PageObject> objects = ListPageObjects(engine, frame, extraction, forms);
  ResolveContentNodes(objects, tree);
  return objects;
}

std::vector<int> GetObjectsList(PageObjectList& list, TZaltoPDF& engine, const PageFrame& frame,
                                const ExtractionSettings& extraction, bool reset, std::vector<ContentTree>* forms,
                                std::shared_ptr<const PageObjectListing>* listing) {
  std::vector<PageObject> fresh = ListPageObjects(engine, frame, extraction, forms, listing);
  if (reset) {
    list.Reset(std::move(fresh));
    return {};
  }
  std::vector<int> added = list.Refresh(std::move(fresh));
  for (PageObject& object : list.Objects()) {
    if (object.kept) continue;
    // Its operator is gone, or moved without its corners being brought up to date: it is only listed.
    object.content_node = kNoNode;
    object.content_bytes = {};
    object.listed = {};
    object.editable = object.kind == ObjectKind::kField || object.kind == ObjectKind::kAnnotation;
    object.shown.reset();
  }
  return added;
}

std::vector<int> GetObjectsList(PageObjectList& list, TZaltoPDF& engine, const PageFrame& frame,
                                const ExtractionSettings& extraction, ContentTree& tree, bool reset,
                                std::vector<ContentTree>* forms) {
  std::vector<int> added = GetObjectsList(list, engine, frame, extraction, reset, forms);
  ResolveContentNodes(list.Objects(), tree);
  // A kept object keeps its identifier, which its operators carry.
  for (const PageObject& object : list.Objects()) {
    if (object.content_node == kNoNode) continue;
    if (ContentTree* content = ContentOf(object, tree, forms ? std::span(*forms) : std::span<ContentTree>())) {
      content->SetObjectId(object.content_node, object.id);
    }
  }
  return added;
}

ContentTree* ContentOf(const PageObject& object, ContentTree& page, std::span<ContentTree> forms) {
  if (object.stream_object == 0) return &page;
  const auto form = std::ranges::find(forms, object.stream_object, &ContentTree::StreamObject);
  return form == forms.end() ? nullptr : &*form;
}

}  // namespace veldomark::app
