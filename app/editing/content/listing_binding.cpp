#include "app/editing/content/listing_binding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <utility>

#include "app/editing/content/content_write.h"
#include "app/editing/content/page_object.h"
#include "app/editing/content/page_object_list.h"
#include "engine/api/page_object_listing.h"

namespace veldomark::app {
namespace {

/// An operator that places what is listed, and the origin that it gives, in page space.
struct Placer {
  ByteRange bytes;
  Point origin;
  /// A text-positioning operator whose baseline runs upright from left to right.
  bool level = false;
  /// The drawing of the form whose content holds it (into the listing's `forms`); -1 for the page's own content.
  int drawing = -1;
  /// The stream that holds it: 0 for the page's content, else the form's.
  int stream_object = 0;
  /// The listed text or image that it places.
  int listed = -1;

  /// Placers of one drawing come in the order of their bytes, and the drawings in their own order.
  std::pair<int, std::size_t> ReadingOrder() const { return {drawing, bytes.start}; }
};

ByteRange BytesOf(const ListedRange& range) { return {range.start, range.end}; }

/// Which contents a binding looks in.
enum class Contents : std::uint8_t { kPage, kForms };

bool InContents(Contents contents, int drawing) { return (contents == Contents::kPage) == (drawing == -1); }

int StreamObjectOf(const PageObjectListing& listing, int stream) {
  return listing.streams[static_cast<std::size_t>(stream)].object_number;
}

/// The operators that place the texts that the engine draws from the contents, as the engine's listing has them: of
/// each run that does not go on from the one before, the last operator that moved the pen to it, or the run's own
/// show when nothing did since its text object began.
std::vector<Placer> ListedTextPlacers(const PageObjectListing& listing, Contents contents) {
  std::vector<Placer> placers;
  for (std::size_t i = 0; i < listing.texts.size(); ++i) {
    const ListedText& text = listing.texts[i];
    if (text.continues || text.show.Empty() || !InContents(contents, text.form)) continue;
    const bool positioned = !text.placing.Empty();
    const ListedRange& bytes = positioned ? listing.PlacingOf(text).back() : text.show;
    if (bytes.stream != text.show.stream) continue;
    const Matrix m = text.text_matrix * listing.states[static_cast<std::size_t>(text.state)].ctm;
    placers.push_back({BytesOf(bytes),
                       {m.e, m.f},
                       positioned && m.b == 0 && m.a > 0,
                       text.form,
                       StreamObjectOf(listing, text.show.stream),
                       static_cast<int>(i)});
  }
  std::ranges::sort(placers, {}, &Placer::ReadingOrder);
  return placers;
}

/// Where the contents' shows start that go on from the show before them, no operator of their own placing them,
/// sorted by baseline and then along it.
std::vector<std::pair<double, double>> UnplacedStarts(const PageObjectListing& listing, Contents contents) {
  std::vector<std::pair<double, double>> starts;
  for (const ListedText& text : listing.texts) {
    if (!text.continues || text.show.Empty() || !InContents(contents, text.form)) continue;
    const Matrix m = text.text_matrix * listing.states[static_cast<std::size_t>(text.state)].ctm;
    starts.emplace_back(m.f, m.e);
  }
  std::ranges::sort(starts);
  return starts;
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

/// Where an image is placed: the drawing whose content places it and the state in force there.
struct ImagePlace {
  int drawing = -1;
  int state = 0;
};

/// Where `image` is placed: at the image's own operator, or at the "Do" of a form that draws it and nothing else,
/// through forms that each draw only the next, up to the page's own content. A form that draws other objects too
/// places the image by its own content, since moving its drawing would move those objects as well.
ImagePlace PlaceOf(const PageObjectListing& listing, const ListedImage& image, const std::vector<int>& held) {
  ImagePlace place{image.form, image.state};
  while (place.drawing >= 0 && static_cast<std::size_t>(place.drawing) < held.size() &&
         held[static_cast<std::size_t>(place.drawing)] == 1) {
    const ListedForm& drawing = listing.forms[static_cast<std::size_t>(place.drawing)];
    place = {drawing.form, drawing.state};
  }
  return place;
}

/// The "cm" operators of the contents that are in force where they place an image, by the origin that they give there.
std::vector<Placer> ListedImagePlacers(const PageObjectListing& listing, Contents contents) {
  std::vector<Placer> placers;
  const std::vector<int> held = HeldByDrawings(listing);
  for (std::size_t i = 0; i < listing.images.size(); ++i) {
    const ImagePlace place = PlaceOf(listing, listing.images[i], held);
    if (!InContents(contents, place.drawing)) continue;
    const ListedState& state = listing.states[static_cast<std::size_t>(place.state)];
    const int stream = place.drawing == -1 ? 0 : listing.forms[static_cast<std::size_t>(place.drawing)].stream;
    // A "cm" of an enclosing content places more than what this one draws.
    if (state.ctm_operator.Empty() || state.ctm_operator.stream != stream) continue;
    placers.push_back({BytesOf(state.ctm_operator),
                       {state.ctm.e, state.ctm.f},
                       false,
                       place.drawing,
                       StreamObjectOf(listing, stream),
                       static_cast<int>(i)});
  }
  std::ranges::sort(placers, {}, &Placer::ReadingOrder);
  const auto [first, last] = std::ranges::unique(placers, {}, &Placer::ReadingOrder);
  placers.erase(first, last);
  return placers;
}

/// The placing operators by where they put their origin, in buckets of twice the tolerance.
class OriginIndex {
 public:
  explicit OriginIndex(std::span<const Placer> placers) {
    for (const Placer& placer : placers) {
      buckets_[Key(placer.origin.x, placer.origin.y)].push_back(placer);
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
          const Point at = placer.origin;
          if (std::abs(at.x - origin.x) > kCornerTolerance || std::abs(at.y - origin.y) > kCornerTolerance) {
            continue;
          }
          if (!best || placer.ReadingOrder() < best->ReadingOrder()) {
            best = placer;
            holder = &it->second;
          }
          break;  // Each bucket is in reading order.
        }
      }
    }
    if (holder) {
      std::erase_if(*holder, [&](const Placer& placer) { return placer.ReadingOrder() == best->ReadingOrder(); });
    }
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
      rows_[Row(placer.origin.y)].push_back({placer.origin.x, placer.origin.y, placer});
    }
    for (auto& [row, starts] : rows_) std::ranges::sort(starts, {}, &Start::x);
  }

  /// The nearest free operator on the baseline of `origin`, at most `reach` away; it is then taken. Mostly it stands
  /// left of the origin, by the width of the blank run; a kerning that pulls the first visible character back can put
  /// it a little right, at most half as far, unless `left_only`.
  std::optional<Placer> TakeNearest(Point origin, double reach, bool left_only) {
    Start* best = nullptr;
    std::vector<Start>* holder = nullptr;
    for (std::int64_t dy = -1; dy <= 1; ++dy) {
      const auto row = rows_.find(Row(origin.y) + dy);
      if (row == rows_.end()) continue;
      auto& starts = row->second;
      const auto from = std::ranges::lower_bound(starts, origin.x - reach, {}, &Start::x);
      const double right = left_only ? kCornerTolerance : reach / 2;
      for (auto it = from; it != starts.end() && it->x <= origin.x + right; ++it) {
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

  /// The rightmost free operator on the baseline of `origin` from `left` to before `right`; it is then taken. A line
  /// drawn from the right is placed there: by its first glyph, which stands at its right end.
  std::optional<Placer> TakeRightmost(Point origin, double left, double right) {
    Start* best = nullptr;
    std::vector<Start>* holder = nullptr;
    for (std::int64_t dy = -1; dy <= 1; ++dy) {
      const auto row = rows_.find(Row(origin.y) + dy);
      if (row == rows_.end()) continue;
      auto& starts = row->second;
      const auto from = std::ranges::lower_bound(starts, left - kCornerTolerance, {}, &Start::x);
      for (auto it = from; it != starts.end() && it->x < right; ++it) {
        if (std::abs(it->y - origin.y) <= kCornerTolerance && (!best || it->x > best->x)) {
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

/// Binds each text and image not yet bound to the first free placer at its origin, then texts whose line begins with
/// a blank run to the nearest free placer on their baseline; `bind` records each binding, `free` tells whether a
/// placer still is. A text whose first character a show draws that goes on from the one before (`unplaced_start`)
/// is bound to no placer right of it: that placer's run starts inside the text, and an edit from there would leave
/// what comes before.
template <class Bind, class Free, class UnplacedStart>
void BindToPlacers(std::vector<PageObject>& objects, std::span<const Placer> text_placers,
                   std::span<const Placer> image_placers, Bind bind, Free free, UnplacedStart unplaced_start) {
  OriginIndex texts(text_placers), images(image_placers);
  bool unbound_texts = false;
  for (PageObject& object : objects) {
    object.id = ObjectIdentifier(object);
    OriginIndex* index = object.kind == ObjectKind::kText    ? &texts
                         : object.kind == ObjectKind::kImage ? &images
                                                             : nullptr;
    if (!index || object.Bound()) continue;
    if (object.drawn_leftward) {  // Placed at its right end, bound below.
      unbound_texts = true;
      continue;
    }
    if (const std::optional<Placer> placer = index->Take(object.corners.bottom_left)) bind(object, *placer);
    unbound_texts |= object.kind == ObjectKind::kText && !object.Bound();
  }
  if (!unbound_texts) return;
  BaselineIndex baselines(text_placers, free);
  for (PageObject& object : objects) {
    if (object.kind != ObjectKind::kText || object.Bound() || !object.drawn_leftward) continue;
    const Rect box = object.corners.Box();
    if (const std::optional<Placer> placer = baselines.TakeRightmost(object.corners.bottom_left, box.x0, box.x1)) {
      bind(object, *placer);
    }
  }
  for (PageObject& object : objects) {
    if (object.kind != ObjectKind::kText || object.Bound() || object.drawn_leftward) continue;
    // A blank run is narrower than the font's size: the text's height is a generous measure of that.
    const Rect box = object.corners.Box();
    const Point origin = object.corners.bottom_left;
    if (const std::optional<Placer> placer = baselines.TakeNearest(origin, box.y1 - box.y0, unplaced_start(origin))) {
      bind(object, *placer);
    }
  }
}

/// Binds the texts and images not yet bound to the placers of the contents, which are then taken.
void BindToContents(std::vector<PageObject>& objects, const PageObjectListing& listing, Contents contents) {
  if (listing.streams.empty()) return;
  const std::vector<Placer> text_placers = ListedTextPlacers(listing, contents);
  std::set<std::pair<int, std::size_t>> taken;
  const auto bind = [&](PageObject& object, const Placer& placer) {
    object.content_bytes = placer.bytes;
    object.stream_object = placer.stream_object;
    object.editable = true;
    object.listed = {object.kind == ObjectKind::kText ? ListedPlace::Kind::kText : ListedPlace::Kind::kImage,
                     placer.listed};
    if (object.kind == ObjectKind::kText) taken.insert(placer.ReadingOrder());
  };
  const auto free = [&](const Placer& placer) { return !taken.contains(placer.ReadingOrder()); };
  const std::vector<std::pair<double, double>> unplaced = UnplacedStarts(listing, contents);
  const auto unplaced_start = [&](Point origin) {
    for (auto it = std::ranges::lower_bound(
             unplaced, std::pair(origin.y - kCornerTolerance, -std::numeric_limits<double>::infinity()));
         it != unplaced.end() && it->first <= origin.y + kCornerTolerance; ++it) {
      if (std::abs(it->second - origin.x) <= kCornerTolerance) return true;
    }
    return false;
  };
  BindToPlacers(objects, text_placers, ListedImagePlacers(listing, contents), bind, free, unplaced_start);
}

/// The tree's node of exactly the listed bytes; kNoNode when the tree reads them otherwise.
int NodeOf(const ContentTree& tree, const ByteRange& range) {
  const int node = tree.NodeAt(range.start);
  return node != kNoNode && tree.Node(node).bytes == range ? node : kNoNode;
}

}  // namespace

void BindToListing(std::vector<PageObject>& objects, const PageObjectListing& listing) {
  BindToContents(objects, listing, Contents::kPage);
}

void BindToFormListing(std::vector<PageObject>& objects, const PageObjectListing& listing) {
  BindToContents(objects, listing, Contents::kForms);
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
      if (tree.OutOfMemory()) object.refusal = RefusalText(WriteRefusal::kOutOfMemory);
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

}  // namespace veldomark::app
