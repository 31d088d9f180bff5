#include "app/editing/content/drawing_binding.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "app/editing/content/page_object.h"
#include "engine/api/page_object_listing.h"

namespace veldomark::app {
namespace {

ByteRange BytesOf(const ListedRange& range) { return {range.start, range.end}; }

/// Which contents a binding looks in.
enum class Contents : std::uint8_t { kPage, kForms };

bool InContents(Contents contents, int drawing) { return (contents == Contents::kPage) == (drawing == -1); }

int StreamObjectOf(const PageObjectListing& listing, int stream) {
  return listing.streams[static_cast<std::size_t>(stream)].object_number;
}

/// Where an object is bound: the operator's bytes in their stream, and the listed text or image.
struct Binding {
  ByteRange bytes;
  int stream_object = 0;
  int listed = -1;
};

void Bind(PageObject& object, const Binding& binding) {
  object.content_bytes = binding.bytes;
  object.stream_object = binding.stream_object;
  object.editable = true;
  object.listed = {object.kind == ObjectKind::kText ? ListedPlace::Kind::kText : ListedPlace::Kind::kImage,
                   binding.listed};
}

bool ShowsOnlyBlanks(const PageObjectListing& listing, const ListedText& text) {
  return std::ranges::all_of(listing.TextOf(text), [](char16_t c) { return c == u' ' || c == u'\u00a0'; });
}

/// The run that places the text whose first glyph run `index` shows: the run itself, or the first of the runs of its
/// text object that it goes on from, nothing moving the pen between them, when those show only blanks (which the
/// extraction leaves out of every text). None when a run it goes on from shows more: what that run shows belongs to
/// another text, which an edit from there would carry along.
std::optional<std::size_t> PlacingRun(const PageObjectListing& listing, std::size_t index) {
  while (listing.texts[index].continues) {
    if (index == 0) return std::nullopt;
    const ListedText& before = listing.texts[index - 1];
    const ListedText& text = listing.texts[index];
    if (before.form != text.form || before.text_block != text.text_block || !ShowsOnlyBlanks(listing, before)) {
      return std::nullopt;
    }
    --index;
  }
  return index;
}

/// What places run `index`: the last operator that moved the pen to it, or its own show when nothing did since its
/// text object began; none when that stands in another stream than the show.
std::optional<Binding> TextBinding(const PageObjectListing& listing, std::size_t index) {
  const ListedText& text = listing.texts[index];
  const ListedRange& bytes = text.placing.Empty() ? text.show : listing.PlacingOf(text).back();
  if (text.show.Empty() || bytes.stream != text.show.stream) return std::nullopt;
  return Binding{BytesOf(bytes), StreamObjectOf(listing, text.show.stream), static_cast<int>(index)};
}

/// Binds each text not yet bound to what places the run whose show drew its first glyph. Where several texts come to
/// one run, the one drawn first takes it: an edit of the others from there would move what comes before them.
void BindTexts(std::vector<PageObject>& objects, const PageObjectListing& listing, Contents contents) {
  std::unordered_map<int, std::size_t> runs_by_show;
  for (std::size_t i = 0; i < listing.texts.size(); ++i) {
    const ListedText& text = listing.texts[i];
    if (text.show_number >= 0 && InContents(contents, text.form)) runs_by_show.emplace(text.show_number, i);
  }
  std::unordered_map<std::size_t, PageObject*> claims;  // By placing run.
  for (PageObject& object : objects) {
    if (object.kind != ObjectKind::kText || object.Bound() || object.drawn_by < 0) continue;
    const auto found = runs_by_show.find(object.drawn_by);
    if (found == runs_by_show.end()) continue;
    const std::optional<std::size_t> run = PlacingRun(listing, found->second);
    if (!run) continue;
    PageObject*& claim = claims[*run];
    if (!claim || object.drawn_by < claim->drawn_by) claim = &object;
  }
  for (const auto& [run, object] : claims) {
    if (const std::optional<Binding> binding = TextBinding(listing, run)) Bind(*object, *binding);
  }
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

/// Binds each image not yet bound to the "cm" in force where it is placed, when the contents hold it; the first image
/// drawn under a "cm" takes it.
void BindImages(std::vector<PageObject>& objects, const PageObjectListing& listing, Contents contents) {
  std::unordered_map<int, std::size_t> images_by_drawing;
  for (std::size_t i = 0; i < listing.images.size(); ++i) {
    if (listing.images[i].drawing >= 0) images_by_drawing.emplace(listing.images[i].drawing, i);
  }
  const std::vector<int> held = HeldByDrawings(listing);
  std::set<std::pair<int, std::size_t>> taken;
  for (PageObject& object : objects) {
    if (object.kind != ObjectKind::kImage || object.Bound() || object.drawn_by < 0) continue;
    const auto found = images_by_drawing.find(object.drawn_by);
    if (found == images_by_drawing.end()) continue;
    const ImagePlace place = PlaceOf(listing, listing.images[found->second], held);
    if (!InContents(contents, place.drawing)) continue;
    const ListedState& state = listing.states[static_cast<std::size_t>(place.state)];
    const int stream = place.drawing == -1 ? 0 : listing.forms[static_cast<std::size_t>(place.drawing)].stream;
    // A "cm" of an enclosing content places more than what this one draws.
    if (state.ctm_operator.Empty() || state.ctm_operator.stream != stream) continue;
    if (!taken.emplace(place.drawing, state.ctm_operator.start).second) continue;
    Bind(object, {BytesOf(state.ctm_operator), StreamObjectOf(listing, stream), static_cast<int>(found->second)});
  }
}

void BindToContents(std::vector<PageObject>& objects, const PageObjectListing& listing, Contents contents) {
  for (PageObject& object : objects) object.id = ObjectIdentifier(object);
  if (listing.streams.empty()) return;
  BindTexts(objects, listing, contents);
  BindImages(objects, listing, contents);
}

}  // namespace

void BindToListing(std::vector<PageObject>& objects, const PageObjectListing& listing) {
  BindToContents(objects, listing, Contents::kPage);
}

void BindToFormListing(std::vector<PageObject>& objects, const PageObjectListing& listing) {
  BindToContents(objects, listing, Contents::kForms);
}

}  // namespace veldomark::app
