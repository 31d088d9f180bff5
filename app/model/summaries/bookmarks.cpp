/*
 * Flattens a document's outline tree into a list whose entries name their parent by position.
 * WalkOutlines settles order and parents from the engine's IDs; BookmarksSummary::Read then reads
 * title, look and link for each ID in that order. A position in the walk is therefore the same
 * position in the summary. Reading a page link can change the engine's selected page.
 */
#include "app/model/summaries/bookmarks.h"

#include <unordered_set>

#include "app/model/util/text.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/numbers.h"

namespace veldomark::app {
namespace {

/// Deeper items are shown at this depth; tree views recurse.
constexpr int kDeepestLevel = 100;

// The first kind that answers wins, and a page counts only from 1 up.
std::pair<LinkKind, QString> ReadLink(TZaltoPDF& engine, int id) {
  if (const auto file = engine.GetOutlineOpenFile(id); !file.empty()) return {LinkKind::kFile, FromWide(file)};
  if (const auto address = engine.GetOutlineWebLink(id); !address.empty()) return {LinkKind::kWeb, FromWide(address)};
  if (const auto script = engine.GetOutlineJavaScript(id); !script.empty())
    return {LinkKind::kScript, FromWide(script)};
  if (const int page = engine.GetOutlinePage(id); page > 0) return {LinkKind::kPage, QString::number(page)};
  return {LinkKind::kNone, {}};
}

TBookmarkNodeData ReadBookmark(TZaltoPDF& engine, int id, int parent) {
  const auto channel = [&](int component) {
    return std::clamp(RoundNearest(engine.GetOutlineColor(id, component) * 255), 0, 255);
  };
  const int style = engine.GetOutlineStyle(id);
  const auto [link, target] = ReadLink(engine, id);
  TBookmarkNodeData bookmark{parent,
                             FromWide(engine.OutlineTitle(id)),
                             QColor(channel(0), channel(1), channel(2)),
                             (style & 1) != 0,
                             (style & 2) != 0,
                             link,
                             target};
  if (link == LinkKind::kPage) {
    const int direct = engine.GetOutlineDest(id);
    bookmark.destination =
        Destination::Read(engine, direct ? direct : engine.GetActionDest(engine.GetOutlineActionID(id)));
    // Destination::Read leaves page 0 when the page can't be selected, so the page found by
    // ReadLink is put back to keep target and destination in step.
    bookmark.destination.page = target.toInt();
  }
  return bookmark;
}

}  // namespace

std::vector<OutlineInWalk> WalkOutlines(TZaltoPDF& engine) {
  struct Pending {
    int id, parent, level;
  };
  std::vector<OutlineInWalk> walk;
  std::unordered_set<int> visited;  // Real files contain cycles.
  for (std::vector<Pending> pending{{engine.GetFirstOutline(), -1, 0}}; !pending.empty();) {
    const auto [id, parent, level] = pending.back();
    pending.pop_back();
    if (id == 0 || !visited.insert(engine.GetOutlineObjectNumber(id)).second) continue;
    const int position = std::ssize(walk);
    walk.push_back({id, parent});
    // The sibling is pushed first so that the child is popped before it: A with child B and
    // sibling C comes out as A, B, C.
    pending.push_back({engine.GetNextOutline(id), parent, level});
    // An item at level 100 hands on its own parent instead of itself, so its children at level 101
    // are listed as its siblings.
    pending.push_back({engine.GetFirstChildOutline(id), level < kDeepestLevel ? position : parent, level + 1});
  }
  return walk;
}

BookmarksSummary BookmarksSummary::Read(TZaltoPDF& engine) {
  BookmarksSummary summary;
  for (const auto [id, parent] : WalkOutlines(engine)) summary.bookmarks.push_back(ReadBookmark(engine, id, parent));
  return summary;
}

}  // namespace veldomark::app
