#include "app/editing/content/page_listing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <unordered_map>

#include "app/editing/content/block_geometry.h"
#include "app/editing/content/content_tree.h"
#include "app/editing/content/form_content.h"
#include "app/editing/content/line_runs.h"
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

ObjectSubType SegmentSubType(const std::string& op) {
  if (op == "l") return ObjectSubType::kLine;
  if (op == "re") return ObjectSubType::kRectangle;
  return ObjectSubType::kCurve;
}

/// An operator that places what is listed, and the origin that it gives, in the tree's space.
struct Placer {
  int node = kNoNode;
  QPointF origin;
  /// A text-positioning operator whose baseline runs upright from left to right.
  bool level = false;
};

/// The placers of a tree as its own reading finds them.
std::vector<Placer> PlacersOf(const ContentTree& tree, const std::vector<bool>& places) {
  std::vector<Placer> placers;
  for (int i = 0; i < tree.NodeCount(); ++i) {
    if (!places[static_cast<std::size_t>(i)]) continue;
    const ContentNode& node = tree.Node(i);
    const bool level = node.flags.is_matrix_op && node.matrix.m12() == 0 && node.matrix.m11() > 0;
    placers.push_back({i, OriginOf(tree, i), level});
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
int NodeOf(const ContentTree& tree, const ListedRange& range) {
  const int node = tree.NodeAt(range.start);
  return node != kNoNode && tree.Node(node).bytes == ByteRange{range.start, range.end} ? node : kNoNode;
}

/// The operators that place the texts that the engine draws from `tree`'s content, as the engine's listing has them:
/// of each run that does not go on from the one before, the last operator that moved the pen to it, or the run's own
/// show when nothing did since its text object began. Nothing when the listing does not hold the tree's content,
/// or holds one run of it at two places (a form that the page draws more than once).
std::optional<std::vector<Placer>> ListedTextPlacers(const PageObjectListing& listing, const ContentTree& tree) {
  const int stream = ListedStreamOf(listing, tree);
  if (!listing.complete || stream < 0) return std::nullopt;
  std::vector<Placer> placers;
  for (const ListedText& text : listing.texts) {
    if (text.show.stream != stream || text.continues) continue;
    const int node = NodeOf(tree, text.placing.empty() ? text.show : text.placing.back());
    if (node == kNoNode) continue;
    const Matrix m = text.text_matrix * listing.states[static_cast<std::size_t>(text.state)].ctm;
    placers.push_back({node, QPointF(m.e, m.f), tree.Node(node).flags.is_matrix_op && m.b == 0 && m.a > 0});
  }
  std::ranges::sort(placers, {}, &Placer::node);
  const auto twice = std::ranges::adjacent_find(placers, {}, &Placer::node);
  if (twice != placers.end()) return std::nullopt;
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

  /// The first free node, in reading order, within the tolerance of `origin`; it is then taken.
  int Take(Point origin) {
    int best = kNoNode;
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
          if (best == kNoNode || placer.node < best) {
            best = placer.node;
            holder = &it->second;
          }
          break;  // Each bucket is in reading order.
        }
      }
    }
    if (holder) std::erase_if(*holder, [best](const Placer& placer) { return placer.node == best; });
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
  BaselineIndex(const ContentTree& tree, std::span<const Placer> placers) {
    for (const Placer& placer : placers) {
      if (!placer.level || !tree.Node(placer.node).object_id.empty()) continue;
      rows_[Row(placer.origin.y())].push_back({placer.origin.x(), placer.origin.y(), placer.node});
    }
    for (auto& [row, starts] : rows_) std::ranges::sort(starts, {}, &Start::x);
  }

  /// The nearest free operator on the baseline of `origin`, at most `reach` away; it is then taken. Mostly it stands
  /// left of the origin, by the width of the blank run; a kerning that pulls the first visible character back can put
  /// it a little right, at most half as far.
  int TakeNearest(Point origin, double reach) {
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
    if (!best) return kNoNode;
    const int node = best->node;
    holder->erase(holder->begin() + (best - holder->data()));
    return node;
  }

 private:
  struct Start {
    double x = 0;
    double y = 0;
    int node = kNoNode;
  };
  static std::int64_t Row(double y) {
    return std::isfinite(y) ? static_cast<std::int64_t>(std::floor(std::clamp(y, -1e12, 1e12) / (2 * kCornerTolerance)))
                            : 0;
  }

  std::unordered_map<std::int64_t, std::vector<Start>> rows_;
};

}  // namespace

void BindToContent(std::vector<PageObject>& objects, ContentTree& tree, const PageObjectListing* listing) {
  std::optional<std::vector<Placer>> listed = listing ? ListedTextPlacers(*listing, tree) : std::nullopt;
  const std::vector<Placer> text_placers = listed ? std::move(*listed) : PlacersOf(tree, TextPlacers(tree));
  OriginIndex texts(text_placers), images(PlacersOf(tree, ImagePlacers(tree)));
  const auto bind = [&](PageObject& object, int node) {
    object.content_node = node;
    if (node == kNoNode) return;
    object.stream_object = tree.StreamObject();
    tree.SetObjectId(node, object.id);
    object.editable = !tree.LoadFailed();
  };
  bool unbound_texts = false;
  for (PageObject& object : objects) {
    object.id = ObjectIdentifier(object);
    OriginIndex* index = object.kind == ObjectKind::kText    ? &texts
                         : object.kind == ObjectKind::kImage ? &images
                                                             : nullptr;
    if (!index || object.content_node != kNoNode) continue;
    bind(object, index->Take(object.corners.bottom_left));
    unbound_texts |= object.kind == ObjectKind::kText && object.content_node == kNoNode;
  }
  if (!unbound_texts) return;
  BaselineIndex baselines(tree, text_placers);
  for (PageObject& object : objects) {
    if (object.kind != ObjectKind::kText || object.content_node != kNoNode) continue;
    // A blank run is narrower than the font's size: the text's height is a generous measure of that.
    const Rect box = object.corners.Box();
    bind(object, baselines.TakeNearest(object.corners.bottom_left, box.y1 - box.y0));
  }
}

namespace {

bool IsListedSegment(const std::string& op) { return op == "l" || op == "c" || op == "v" || op == "y" || op == "re"; }

/// The path operators of the tree that draw a segment: those of the paths that the engine's listing says are
/// painted or clip, where it holds the tree's content; otherwise every one that the tree has.
std::vector<int> SegmentNodes(const ContentTree& tree, const PageObjectListing* listing) {
  std::vector<int> nodes;
  const int stream = listing && listing->complete ? ListedStreamOf(*listing, tree) : -1;
  if (stream < 0) {
    for (int i = 0; i < tree.NodeCount(); ++i) {
      if (tree.Node(i).flags.is_path_op && IsListedSegment(tree.Node(i).op)) nodes.push_back(i);
    }
    return nodes;
  }
  for (const ListedPath& path : listing->paths) {
    if (path.painting.stream != stream) continue;
    for (const ListedSegment& segment : path.segments) {
      const int node = NodeOf(tree, segment.bytes);
      if (node != kNoNode && IsListedSegment(tree.Node(node).op)) nodes.push_back(node);
    }
  }
  return nodes;
}

}  // namespace

std::vector<PageObject> ListPathSegments(const PageFrame& frame, ContentTree& tree, const PageObjectListing* listing) {
  std::vector<PageObject> segments;
  for (const int i : SegmentNodes(tree, listing)) {
    const ContentNode& node = tree.Node(i);
    const std::string& op = node.op;
    const std::optional<Corners> corners = PathNodeCorners(tree, i);
    if (!corners) continue;
    PageObject& segment = segments.emplace_back();
    frame.Stamp(segment);
    segment.kind = ObjectKind::kVector;
    segment.index = static_cast<int>(segments.size());
    segment.sub_type = SegmentSubType(op);
    segment.title = SubTypeText(segment);
    segment.corners = *corners;
    segment.angle = node.state.matrix_angle;
    segment.color_kind = segment.fill_color_kind = node.state.fill.kind;
    segment.stroke_color_kind = node.state.stroke.kind;
    segment.content_node = i;
    segment.id = ObjectIdentifier(segment);
    segment.editable = !tree.LoadFailed();
    tree.SetObjectId(i, segment.id);
  }
  return segments;
}

namespace {

/// Undoes the binding of an object to a form that is not the page's to edit; a text says why.
void LeaveUnbound(PageObject& object, const QString& reason) {
  object.content_node = kNoNode;
  object.stream_object = 0;
  object.editable = false;
  if (object.kind == ObjectKind::kText) object.refusal = reason;
}

/// The forms that only this page draws, with what the page's own content does not place bound to them. Whether a
/// form is shared takes reading the whole document: it is asked only when some object binds.
std::vector<ContentTree> PrivateFormsBound(TZaltoPDF& engine, int page, const ContentTree& tree,
                                           const PageObjectListing& listing, std::vector<PageObject>& listed) {
  PageForms forms = LoadFormsDrawnOnce(engine, page, tree);
  for (ContentTree& form : forms.trees) BindToContent(listed, form, &listing);
  const auto in_form = [](const PageObject& o) { return o.content_node != kNoNode && o.stream_object != 0; };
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
  return object.kind == ObjectKind::kText && object.content_node == kNoNode && object.refusal.isEmpty();
}

/// Texts that a form XObject drawn more than once by the page shows: they stay unbound, and say why.
void ExplainRepeatedForms(TZaltoPDF& engine, int page, const ContentTree& tree, std::vector<PageObject>& listed) {
  if (std::ranges::none_of(listed, IsUnboundText)) return;
  std::vector<ContentTree> drawings = LoadFormsDrawnRepeatedly(engine, page, tree);
  if (drawings.empty()) return;
  // Bound while the drawings are read, so that each text is found once, then left unbound.
  for (ContentTree& drawing : drawings) BindToContent(listed, drawing);
  for (PageObject& object : listed) {
    const bool drawn = object.content_node != kNoNode && std::ranges::any_of(drawings, [&](const ContentTree& d) {
                         return d.StreamObject() == object.stream_object;
                       });
    if (!drawn) continue;
    const QString reason =
        Tr("Ce texte fait partie d'un dessin que la page répète : le modifier changerait chacune de ses copies.");
    LeaveUnbound(object, reason);
  }
}

}  // namespace

std::vector<PageObject> ListPageObjects(TZaltoPDF& engine, const PageFrame& frame, const ExtractionSettings& extraction,
                                        ContentTree& tree, std::vector<ContentTree>* forms) {
  const PageObjectListing listing = engine.GetPageObjectListing();
  std::vector<PageObject> objects = ListPathSegments(frame, tree, &listing);
  std::vector<PageObject> listed = ReadEngineObjects(engine, frame, extraction);
  BindToContent(listed, tree, &listing);
  if (forms) {
    forms->clear();
    const bool unbound = std::ranges::any_of(listed, [](const PageObject& o) {
      return (o.kind == ObjectKind::kText || o.kind == ObjectKind::kImage) && o.content_node == kNoNode;
    });
    if (unbound) *forms = PrivateFormsBound(engine, frame.page, tree, listing, listed);
    ExplainRepeatedForms(engine, frame.page, tree, listed);
    for (ContentTree& form : *forms) JoinSplitLines(listed, form);
  }
  JoinSplitLines(listed, tree);
  JoinRepeatedShows(listed);
  BindRepeatedShows(listed, tree);
  if (forms) {
    for (ContentTree& form : *forms) BindRepeatedShows(listed, form);
  }
  BindShownTexts(engine, listed);
  objects.insert(objects.end(), std::make_move_iterator(listed.begin()), std::make_move_iterator(listed.end()));
  return objects;
}

std::vector<int> GetObjectsList(PageObjectList& list, TZaltoPDF& engine, const PageFrame& frame,
                                const ExtractionSettings& extraction, ContentTree& tree, bool reset,
                                std::vector<ContentTree>* forms) {
  std::vector<PageObject> fresh = ListPageObjects(engine, frame, extraction, tree, forms);
  if (reset) {
    list.Reset(std::move(fresh));
    return {};
  }
  std::vector<int> added = list.Refresh(std::move(fresh));
  for (PageObject& object : list.Objects()) {
    if (!object.kept) {
      // Its operator is gone, or moved without its corners being brought up to date: it is only listed.
      object.content_node = kNoNode;
      object.editable = object.kind == ObjectKind::kField || object.kind == ObjectKind::kAnnotation;
      object.shown.reset();
    } else if (object.content_node != kNoNode) {
      // A kept object keeps its identifier.
      if (ContentTree* content = ContentOf(object, tree, forms ? std::span(*forms) : std::span<ContentTree>())) {
        content->SetObjectId(object.content_node, object.id);
      }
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
