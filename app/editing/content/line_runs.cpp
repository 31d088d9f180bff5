/*
 * Puts back together lines of text that the extraction split, by adding loose texts to the bound
 * text before them on the same baseline. JoinSplitLines handles turned lines first, each in its
 * own frame through JoinTurnedLine, and then level ones in page coordinates. Both measure how many
 * characters the line's operators can show and stop joining once the titles would need more.
 * Joined texts are only marked in a shared list and are erased at the end, because the passes
 * refer to objects by index.
 */
#include "app/editing/content/line_runs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_set>

#include "app/editing/content/content_tokenizer.h"
#include "app/editing/content/content_tree.h"
#include "app/editing/content/line_frame.h"
#include "app/editing/content/page_object.h"
#include "app/editing/content/page_object_list.h"
#include "app/editing/content/text_line.h"

namespace veldomark::app {
namespace {

/// The bytes of the strings that the line shows: no line shows more characters than that.
std::size_t ShownBytes(const ContentTree& tree, const TextLine& line) {
  std::size_t bytes = 0;
  for (const int show : line.shows) {
    ContentTokenizer tokens(tree.Text(tree.Node(show).bytes));
    for (ContentTokenItem token = tokens.Next(); !token.IsEnd(); token = tokens.Next()) {
      if (token.kind == ContentTokenKind::kHexString) {
        // Counts digits only, so brackets and spaces drop out, and rounds up because PDF completes
        // an odd last digit with 0: <48656C> has 6 digits and gives 3 bytes, <486> has 3 and gives
        // 2.
        bytes +=
            (std::ranges::count_if(token.text, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }) +
             1) /
            2;
      } else if (token.kind == ContentTokenKind::kLiteralString) {
        // The token includes its two parentheses: (Hi) is 4 long and counts 2.
        bytes += token.text.size() - 2;  // An escape is longer than its byte, which only widens the bound.
      }
    }
  }
  return bytes;
}

// Spaces are left out, so the blank put between joined titles costs nothing: "ab cd" counts 4. A
// surrogate pair counts once.
std::size_t Characters(const QString& text) {
  std::size_t count = 0;
  for (const char32_t c : text.toStdU32String()) count += !QChar::isSpace(c);
  return count;
}

// The default comparison follows the order of the members: by height, then from left to right. The
// sorts and searches below depend on it, so the members must not be reordered.
struct Placer {
  double y = 0;
  double x = 0;
  int node = kNoNode;
  auto operator<=>(const Placer&) const = default;
};

/// Joins to a turned line the texts without an operator of their own that stand after it on its baseline, in its
/// own frame, as JoinSplitLines does for level lines; true when one was joined.
bool JoinTurnedLine(PageObject& line_object, const ContentTree& tree, std::vector<PageObject>& objects,
                    std::vector<bool>& joined) {
  const std::optional<LineFrame> frame = LineFrame::Of(line_object.corners);
  if (!frame) return false;
  const TextLine line = TextLineOf(tree, line_object.content_node, line_object.corners.Box());
  if (line.shows.empty()) return false;
  struct Run {
    double left;
    std::size_t index;
    Rect box;
  };
  std::vector<Run> runs;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const PageObject& o = objects[i];
    // Only unbound texts can join, and only once: a text that an earlier line took is passed over.
    if (joined[i] || o.kind != ObjectKind::kText || o.Bound()) continue;
    const std::optional<Rect> box = frame->BoxOf(o.corners);
    // In the line's frame its baseline is y = 0, so a run on it has its bottom there, within the
    // tolerance.
    if (box && std::abs(box->y0) <= LineFrame::kTurnedTolerance) runs.push_back({box->x0, i, *box});
  }
  // The nearest runs must come first, as they use up the character count in this order.
  std::ranges::sort(runs, {}, &Run::left);
  const std::optional<Rect> own = frame->BoxOf(line_object.corners);
  if (!own) return false;
  Rect box = *own;
  const std::size_t shown = ShownBytes(tree, line);
  std::size_t characters = Characters(line_object.title);
  bool grown = false;
  for (const Run& run : runs) {
    // The box grows with each join, so a run must start after the last one taken. If the line ends
    // at 50 and takes a run from 60 to 80, another that starts at 70 is skipped.
    if (run.box.x0 < box.x1 - LineFrame::kTurnedTolerance) continue;
    characters += Characters(objects[run.index].title);
    // With 8 bytes shown and a title of 5 characters, a run of 2 fits (7) but a next one of 3 does
    // not (10). The search ends there, so nothing further along is joined across the gap.
    if (characters > shown) break;
    joined[run.index] = true;
    line_object.title += ' ' + objects[run.index].title;
    box = box.Union(run.box);
    grown = true;
  }
  if (!grown) return false;
  // The bottom-left corner stays the line's origin, which binds it.
  line_object.corners = {frame->Out({0, box.y1}), frame->Out({box.x1, box.y1}), frame->Out({box.x1, 0}), frame->origin};
  return true;
}

}  // namespace

void JoinSplitLines(std::vector<PageObject>& objects, ContentTree& tree) {
  std::vector<std::size_t> loose;
  std::vector<std::size_t> bound;
  std::vector<std::size_t> turned;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const PageObject& o = objects[i];
    if (o.kind != ObjectKind::kText) continue;
    // The object must be bound to this very tree's stream, since its node number means nothing in
    // another.
    const bool ours = o.content_node != kNoNode && o.stream_object == tree.StreamObject() && o.editable;
    if (!o.corners.Upright()) {
      if (ours) turned.push_back(i);
    } else if (!o.Bound()) {
      loose.push_back(i);
    } else if (ours) {
      bound.push_back(i);
    }
  }
  std::vector<bool> joined(objects.size(), false);
  for (const std::size_t t : turned) {
    PageObject& line_object = objects[t];
    if (!JoinTurnedLine(line_object, tree, objects, joined)) continue;
    // The title and corners have changed, so the identifier is made again, and the tree's node
    // must carry the same one.
    line_object.id = ObjectIdentifier(line_object);
    tree.SetObjectId(line_object.content_node, line_object.id);
  }
  // Each is judged at its own place, before anything is moved there.
  const auto drop_joined = [&] {
    std::erase_if(objects, [&](const PageObject& o) { return joined[static_cast<std::size_t>(&o - objects.data())]; });
  };
  // Turned lines may already have taken texts, so even this early way out has to erase them.
  if (loose.empty() || bound.empty()) return drop_joined();
  const auto at = [&](std::size_t i) {
    return Placer{objects[i].corners.bottom_left.y, objects[i].corners.bottom_left.x};
  };
  std::ranges::sort(loose, {}, at);

  std::vector<Placer> placers;
  for (int i = 0; i < tree.NodeCount(); ++i) {
    const ContentNode& node = tree.Node(i);
    const QTransform& m = node.matrix;
    // Only operators that set text level and running to the right can end a level line; "cm" is
    // left out because it places no text itself.
    if (node.flags.is_matrix_op && node.op != "cm" && m.m12() == 0 && m.m11() > 0)
      placers.push_back({m.dy(), m.dx(), i});
  }
  std::ranges::sort(placers);

  for (const std::size_t b : bound) {
    PageObject& line_object = objects[b];
    const TextLine line = TextLineOf(tree, line_object.content_node, line_object.corners.Box());
    if (line.shows.empty()) continue;
    // The line's own operators must not cut it short where it goes on.
    std::unordered_set<int> own(line.continuations.begin(), line.continuations.end());
    own.insert(line.anchor);
    const Point origin = line_object.corners.bottom_left;
    // Texts beyond another operator that places text on this baseline are that operator's.
    double limit = std::numeric_limits<double>::infinity();
    // `limit` is still infinite here, so the search key sorts before every operator at the lowest
    // height allowed.
    for (auto it = std::ranges::lower_bound(placers, Placer{origin.y - kBaselineTolerance, -limit, kNoNode});
         it != placers.end() && it->y <= origin.y + kBaselineTolerance; ++it) {
      // Keeps the nearest foreign operator. With one at x = 300, a run that starts at 310 is left
      // to it, while one at 290 may still join.
      if (it->x > origin.x + kCornerTolerance && !own.contains(it->node)) limit = std::min(limit, it->x);
    }
    const std::size_t shown = ShownBytes(tree, line);
    std::size_t characters = Characters(line_object.title);
    Rect box = line_object.corners.Box();
    bool grown = false;
    for (auto it = std::ranges::lower_bound(loose, Placer{origin.y - kBaselineTolerance, -limit, kNoNode}, {}, at);
         it != loose.end() && at(*it).y <= origin.y + kBaselineTolerance; ++it) {
      const PageObject& run = objects[*it];
      const Rect run_box = run.corners.Box();
      // Passes over texts that another line took, and those that start before the end of what this
      // line has so far, such as texts to its left.
      if (joined[*it] || run_box.x0 < box.x1 - kBaselineTolerance) continue;
      if (run_box.x0 >= limit) continue;
      characters += Characters(run.title);
      // The same count as for turned lines: the first text that the shown bytes cannot cover ends
      // the line.
      if (characters > shown) break;
      joined[*it] = true;
      line_object.title += ' ' + run.title;
      box = box.Union(run_box);
      grown = true;
    }
    if (!grown) continue;
    box.y0 = origin.y;  // The bottom-left corner stays the line's origin, which binds it.
    line_object.corners = Corners::OfBox(box);
    line_object.id = ObjectIdentifier(line_object);
    tree.SetObjectId(line_object.content_node, line_object.id);
  }
  drop_joined();
}

}  // namespace veldomark::app
