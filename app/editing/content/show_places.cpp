/*
 * Matches the text shows that the engine lists to the nodes of a content tree, keeping each one's
 * text matrix and pen span. The constructor does all the matching, once it has found the listed
 * stream that the tree holds; the lookups then only read the map.
 */
#include "app/editing/content/show_places.h"

#include <algorithm>

#include "app/editing/content/content_tree.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// The listing's content that `tree` holds; -1 when none. The page's content is listed joined from its streams as
/// the tree holds it.
int StreamOf(const PageObjectListing& listing, const ContentTree& tree) {
  for (std::size_t i = 0; i < listing.streams.size(); ++i) {
    const ListedStream& stream = listing.streams[i];
    // Byte offsets are compared between listing and tree later, so a stream of another length
    // counts as none.
    if (stream.object_number == tree.StreamObject())
      return tree.Bytes().size() == stream.size ? static_cast<int>(i) : -1;
  }
  return -1;
}

}  // namespace

ShowPlaces::ShowPlaces(const PageObjectListing& listing, const ContentTree& tree) {
  const int stream = StreamOf(listing, tree);
  if (stream < 0) return;
  for (const ListedText& text : listing.texts) {
    if (text.show.stream != stream) continue;
    const int node = tree.NodeAt(text.show.start);
    // The node must cover exactly the show's bytes: a show at 120 to 135 is not matched to a node
    // at 120 to 140.
    if (node == kNoNode || tree.Node(node).bytes != ByteRange{text.show.start, text.show.end}) continue;
    const Matrix& m = text.text_matrix;
    const Matrix& ctm = listing.states[static_cast<std::size_t>(text.state)].ctm;
    // Only the span goes through the CTM; the stored text matrix stays in user space.
    const Matrix to_page = m * ctm;
    const Point start = to_page.Apply({0, 0}), end = to_page.Apply(text.advance);
    const bool visible = std::ranges::any_of(listing.TextOf(text), [](char16_t c) { return c != u' ' && c != 0xA0; });
    const Place place{QTransform(m.a, m.b, m.c, m.d, m.e, m.f), {{start.x, start.y}, {end.x, end.y}, visible}};
    // An emptied entry keeps its key, so a third listing of the node cannot bring a place back.
    const auto [at, is_new] = places_.try_emplace(node, place);
    if (!is_new) at->second.reset();  // Drawn at two places: neither is its own.
  }
}

std::optional<QTransform> ShowPlaces::TextMatrixAt(int node) const {
  const auto place = places_.find(node);
  if (place == places_.end() || !place->second) return std::nullopt;
  return place->second->text_matrix;
}

std::optional<ShowPlaces::Span> ShowPlaces::SpanOf(int node) const {
  const auto place = places_.find(node);
  if (place == places_.end() || !place->second) return std::nullopt;
  return place->second->span;
}

ShowPlaces ShowPlacesOf(TZaltoPDF& engine, const ContentTree& tree) {
  return ShowPlaces(engine.GetPageObjectListing(), tree);
}

}  // namespace veldomark::app
