#include "app/editing/content/page_listing.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <unordered_set>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/content_write.h"
#include "app/editing/content/form_content.h"
#include "app/editing/content/listed_copies.h"
#include "app/editing/content/shown_texts.h"
#include "app/editing/content/split_lines.h"
#include "app/editing/content/text_runs.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

bool Unplaced(const PageObject& object) {
  return (object.kind == ObjectKind::kText || object.kind == ObjectKind::kImage) && !object.Bound();
}

/// Binds `listed`, the engine's objects of the page (ReadEngineObjects), to `listing`, and adds the path segments.
std::vector<PageObject> ListFrom(TZaltoPDF& engine, const PageFrame& frame, const PageObjectListing& listing,
                                 std::vector<PageObject> listed, std::optional<SegmentsLeftOut>* left_out = nullptr) {
  BindToListing(listed, listing);
  if (std::ranges::any_of(listed, Unplaced)) {
    BindToFormListing(listed, listing);
    KeepPrivateForms(engine, frame.page, listing, listed);
  }
  JoinSplitLines(listed, listing);
  BindListedCopies(listed, listing);
  ListLineOperators(listed, listing);
  BindShownTexts(engine, listed);
  // The segments go first; made last, in room left for the others, the list is never copied as it grows.
  const bool whole = listing.streams.empty() || listing.streams.front().whole;
  const bool leaves_out = left_out && (listing.takeover || listing.resumed) && whole;
  SegmentsLeftOut left;
  if (leaves_out) {
    left.first_path = listing.takeover ? listing.takeover->after.paths : kAllPaths;
    left.prefix_paths = listing.resumed ? listing.resumed->paths : 0;
  }
  std::vector<PageObject> objects =
      ListPathSegments(frame, listing, listed.size(), leaves_out ? left.first_path : kAllPaths, left.prefix_paths);
  if (leaves_out) {
    left.at = objects.size();
    *left_out = left;
  }
  objects.insert(objects.end(), std::make_move_iterator(listed.begin()), std::make_move_iterator(listed.end()));
  if (!whole) {
    // What the listing could not read whole, a write could not read either.
    for (PageObject& object : objects) {
      if (!object.Bound() || object.stream_object != 0) continue;
      object.editable = false;
      object.refusal = RefusalText(WriteRefusal::kOutOfMemory);
    }
  }
  return objects;
}

/// An object bound to a content that cannot be read for a write is only listed.
void LeaveUneditable(std::vector<PageObject>& objects, int stream_object) {
  for (PageObject& object : objects) {
    if (object.Bound() && object.stream_object == stream_object) object.editable = false;
  }
}

}  // namespace

std::vector<ContentTree> LoadFormContents(TZaltoPDF& engine, const PageObjectListing& listing,
                                          std::vector<PageObject>& objects) {
  std::vector<ContentTree> forms;
  std::unordered_set<int> read;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const int stream_object = objects[i].stream_object;
    if (!objects[i].Bound() || stream_object == 0 || !read.insert(stream_object).second) continue;
    if (std::optional<ContentTree> form = LoadFormContent(engine, listing, stream_object)) {
      ResolveContentNodes(objects, *form);
      forms.push_back(std::move(*form));
    } else {
      LeaveUneditable(objects, stream_object);
    }
  }
  return forms;
}

namespace {

/// `listed` bound to `made`, the listing, which is shared through `listing`. The listing is made as a mutable object,
/// shared as a constant one, so that its last holder may move from it (TakeSoleListing).
std::vector<PageObject> ListedObjects(TZaltoPDF& engine, const PageFrame& frame,
                                      std::shared_ptr<const PageObjectListing>* listing, PageObjectListing made,
                                      std::vector<PageObject> listed, std::optional<SegmentsLeftOut>* left_out) {
  std::shared_ptr<const PageObjectListing> shared = std::make_shared<PageObjectListing>(std::move(made));
  if (left_out) left_out->reset();
  std::vector<PageObject> objects = ListFrom(engine, frame, *shared, std::move(listed), left_out);
  if (listing) *listing = std::move(shared);
  return objects;
}

/// Takes `fresh`, read from `listing`, into `list`, anew or as a refresh.
std::vector<int> TakeIn(PageObjectList& list, std::vector<PageObject> fresh, bool reset,
                        std::shared_ptr<const PageObjectListing> listing) {
  if (reset) {
    list.Reset(std::move(fresh));
    list.SetReadFrom(std::move(listing));
    return {};
  }
  std::vector<int> added = list.Refresh(std::move(fresh));
  // What the refresh kept is bound anew to the fresh listing; what it did not keep is bound to nothing.
  list.SetReadFrom(std::move(listing));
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

}  // namespace

std::vector<PageObject> ListPageObjects(TZaltoPDF& engine, const PageFrame& frame, const ExtractionSettings& extraction,
                                        std::shared_ptr<const PageObjectListing>* listing,
                                        const PageObjectListing* before, std::optional<SegmentsLeftOut>* left_out) {
  PageObjectListing fresh = before ? engine.GetPageObjectListing(*before) : engine.GetPageObjectListing();
  std::vector<PageObject> listed = ReadEngineObjects(engine, frame, extraction, &fresh, before);
  return ListedObjects(engine, frame, listing, std::move(fresh), std::move(listed), left_out);
}

std::vector<PageObject> ListPageObjects(TZaltoPDF& engine, const PageFrame& frame, const ExtractionSettings& extraction,
                                        std::shared_ptr<const PageObjectListing>* listing, PageObjectListing&& before,
                                        std::optional<SegmentsLeftOut>* left_out) {
  PageObjectListing fresh = engine.GetPageObjectListing(std::move(before));
  // What the reading of texts and images takes over from, the reading kept by `before`, stays in it.
  std::vector<PageObject> listed = ReadEngineObjects(engine, frame, extraction, &fresh, &before);
  return ListedObjects(engine, frame, listing, std::move(fresh), std::move(listed), left_out);
}

std::optional<PageObjectListing> TakeSoleListing(std::shared_ptr<const PageObjectListing>& shared) {
  // No other holder can appear: a new one is made only from a holder. The listing was made mutable (ListedObjects).
  if (!shared || shared.use_count() != 1) return std::nullopt;
  std::optional<PageObjectListing> taken(std::move(const_cast<PageObjectListing&>(*shared)));
  shared.reset();
  return taken;
}

std::vector<PageObject> ListPageObjects(TZaltoPDF& engine, const PageFrame& frame, const ExtractionSettings& extraction,
                                        ContentTree& tree, std::vector<ContentTree>* forms) {
  const PageObjectListing listing = engine.GetPageObjectListing();
  std::vector<PageObject> objects = ListFrom(engine, frame, listing, ReadEngineObjects(engine, frame, extraction));
  ResolveContentNodes(objects, tree);
  if (forms) *forms = LoadFormContents(engine, listing, objects);
  return objects;
}

std::vector<int> GetObjectsList(PageObjectList& list, TZaltoPDF& engine, const PageFrame& frame,
                                const ExtractionSettings& extraction, bool reset,
                                std::shared_ptr<const PageObjectListing>* listing, const PageObjectListing* before) {
  // The list records the listing only for one who keeps it: a listing of a long page takes much more than its objects.
  std::shared_ptr<const PageObjectListing> read;
  std::vector<PageObject> objects = ListPageObjects(engine, frame, extraction, &read, before);
  std::vector<int> added = TakeIn(list, std::move(objects), reset, listing ? read : nullptr);
  if (listing) *listing = std::move(read);
  return added;
}

std::vector<int> GetObjectsList(PageObjectList& list, TZaltoPDF& engine, const PageFrame& frame,
                                const ExtractionSettings& extraction, ContentTree& tree, bool reset,
                                std::vector<ContentTree>* forms) {
  std::shared_ptr<const PageObjectListing> listing = std::make_shared<PageObjectListing>(engine.GetPageObjectListing());
  std::vector<int> added =
      TakeIn(list, ListFrom(engine, frame, *listing, ReadEngineObjects(engine, frame, extraction)), reset, listing);
  // A kept object keeps its identifier, which its operators then carry.
  ResolveContentNodes(list.Objects(), tree);
  if (forms) *forms = LoadFormContents(engine, *listing, list.Objects());
  return added;
}

std::optional<ContentTree> LoadContentFor(TZaltoPDF& engine, std::vector<PageObject>& objects,
                                          const PageObject& object) {
  const int stream_object = object.stream_object;
  std::optional<ContentTree> tree = stream_object == 0
                                        ? LoadPageContent(engine, objects)
                                        : LoadFormContent(engine, engine.GetPageObjectListing(), stream_object);
  if (!tree) {
    LeaveUneditable(objects, stream_object);
    return std::nullopt;
  }
  ResolveContentNodes(objects, *tree);
  return tree;
}

namespace {

/// Where the last of the object's own operators ends in its content, as the listing has them.
std::size_t EndOfOwnBytes(const PageObject& object, const PageObjectListing* listing) {
  std::size_t end = object.content_bytes.end;
  const auto take_line = [&](const LineOperators& line) {
    for (const auto* ranges : {&line.shows, &line.placers}) {
      for (const ByteRange& range : *ranges) end = std::max(end, range.end);
    }
  };
  take_line(object.line);
  for (const TextCopy& copy : object.copies) {
    end = std::max(end, copy.bytes.end);
    take_line(copy.line);
  }
  if (!listing || object.listed.index < 0) return end;
  const auto take = [&](const ListedRange& range) {
    if (range.stream == 0) end = std::max(end, range.end);
  };
  const auto index = static_cast<std::size_t>(object.listed.index);
  if (object.listed.kind == ListedPlace::Kind::kImage && index < listing->images.size()) {
    take(listing->images[index].bytes);
  } else if (object.listed.kind == ListedPlace::Kind::kPath && index < listing->paths.size()) {
    take(listing->paths[index].painting);
  }
  return end;
}

}  // namespace

std::optional<ContentTree> LoadStretchFor(TZaltoPDF& engine, std::vector<PageObject>& objects, const PageObject& object,
                                          const PageObjectListing* listing) {
  if (object.stream_object != 0 || ListedInPart(objects)) return LoadContentFor(engine, objects, object);
  std::vector<std::size_t> stream_starts;
  std::string content = engine.GetPageContentToString(stream_starts);
  const std::size_t through = EndOfOwnBytes(object, listing);
  std::optional<ContentTree> tree = ContentTree::LoadStretch(std::move(content), through, stream_starts);
  ResolveContentNodes(objects, *tree);
  return tree;
}

std::shared_ptr<const PageObjectListing> PageListingNow(TZaltoPDF& engine, const PageObjectList& list) {
  if (const std::shared_ptr<const PageObjectListing>& read_from = list.ReadFrom();
      read_from && engine.IsPageListingCurrent(*read_from))
    return read_from;
  return std::make_shared<const PageObjectListing>(engine.GetPageObjectListing());
}

std::size_t StretchThrough(std::span<const PageObject> written, const PageObjectListing* listing) {
  std::size_t through = 0;
  for (const PageObject& object : written) {
    if (object.stream_object == 0 && object.Bound()) through = std::max(through, EndOfOwnBytes(object, listing));
  }
  return through;
}

ContentTree LoadPageContent(TZaltoPDF& engine, std::span<const PageObject> objects, std::optional<ContentTree> read,
                            std::optional<std::size_t> through) {
  if (ListedInPart(objects)) return ContentTree::TooLong();
  std::vector<std::size_t> stream_starts;
  std::string content = engine.GetPageContentToString(stream_starts);
  // A tree holds what its bytes and the starts of their streams alone say: read again, they would give the same
  // tree, but for memory that ran short where it was read, as it may not here.
  if (read && read->StreamObject() == 0 && !read->OutOfMemory() && read->Bytes() == content &&
      std::ranges::equal(read->StreamStarts(), stream_starts) &&
      (read->Whole() || (through && read->Reach() >= *through)))
    return *std::move(read);
  read.reset();
  if (through) return ContentTree::LoadStretch(std::move(content), *through, stream_starts);
  return ContentTree::Load(std::move(content), QTransform(), 0, stream_starts);
}

bool ListedInPart(std::span<const PageObject> objects) {
  const QString too_long = RefusalText(WriteRefusal::kOutOfMemory);
  return std::ranges::any_of(objects, [&](const PageObject& object) {
    return object.stream_object == 0 && object.Bound() && !object.editable && object.refusal == too_long;
  });
}

ContentTree* ContentOf(const PageObject& object, ContentTree& page, std::span<ContentTree> forms) {
  if (object.stream_object == 0) return &page;
  const auto form = std::ranges::find(forms, object.stream_object, &ContentTree::StreamObject);
  return form == forms.end() ? nullptr : &*form;
}

}  // namespace veldomark::app
