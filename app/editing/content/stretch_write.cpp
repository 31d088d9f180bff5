/*
 * Tries a write with a tree that may hold only part of the page's content, and repeats it with a
 * tree of the whole content if nothing was stored. The object is looked up by id again after each
 * load, and its nodes must come from the same tree that the write receives.
 */
#include "app/editing/content/stretch_write.h"

#include <algorithm>
#include <optional>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/content/page_object.h"

namespace veldomark::app {
namespace {

PageObject* Find(std::vector<PageObject>& objects, std::string_view id) {
  const auto found = std::ranges::find(objects, id, &PageObject::id);
  return found == objects.end() ? nullptr : &*found;
}

/// Forgets the nodes that a tree of `stream_object` gave the objects, so that another tree of it finds them anew.
void ForgetNodes(std::vector<PageObject>& objects, int stream_object) {
  for (PageObject& object : objects) {
    if (object.stream_object != stream_object) continue;
    object.content_node = kNoNode;
    for (TextCopy& copy : object.copies) copy.content_node = kNoNode;
  }
}

}  // namespace

ContentEditOutcome WriteWithStretch(TZaltoPDF& engine, std::vector<PageObject>& objects, std::string_view id,
                                    const PageObjectListing* listing, const ContentWriteFn& write) {
  PageObject* object = Find(objects, id);
  if (!object) return {};
  const int stream_object = object->stream_object;
  std::optional<ContentTree> tree = LoadStretchFor(engine, objects, *object, listing);
  if (!tree) return {};
  // The load takes the list by mutable reference, so the pointer found before it is not relied on.
  object = Find(objects, id);
  ContentEditOutcome outcome = write(*tree, *object);
  // A refusal from a tree that is already whole is final, since no more content could be read.
  if (outcome.stored || tree->Whole()) return outcome;
  ForgetNodes(objects, stream_object);
  tree.reset();
  tree = LoadContentFor(engine, objects, *Find(objects, id));
  if (!tree) return {};
  return write(*tree, *Find(objects, id));
}

}  // namespace veldomark::app
