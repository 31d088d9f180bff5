#include "app/editor/written_content.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "app/editing/content/form_content.h"
#include "app/editing/content/page_listing.h"
#include "app/editor/edited_page.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

namespace {

/// What the page's content draws, rather than the engine from a field's or an annotation's own entries.
bool DrawnByContent(const PageObject& object) {
  return object.kind == ObjectKind::kText || object.kind == ObjectKind::kImage || object.kind == ObjectKind::kVector;
}

}  // namespace

WrittenContent::WrittenContent(TZaltoPDF& engine, const EditedPage& page, std::span<const std::string> written,
                               std::optional<ContentTree> read_ahead, Reading reading) {
  const std::vector<PageObject>& all = page.objects.Objects();
  for (const std::string& id : written) {
    const std::optional<int> at = page.objects.FindById(id);
    if (!at) continue;
    PageObject& object = objects_.emplace_back(all[static_cast<std::size_t>(*at)]);
    // Nodes count in the trees read here alone.
    object.content_node = kNoNode;
    for (TextCopy& copy : object.copies) copy.content_node = kNoNode;
  }
  // Moving only fields and annotations reads no content, which may be long.
  if (std::ranges::any_of(objects_, [](const PageObject& o) { return DrawnByContent(o) && o.stream_object == 0; }))
    page_ = LoadPageContent(engine, all, std::move(read_ahead),
                            reading == Reading::kStretch
                                ? std::optional<std::size_t>(StretchThrough(objects_, page.facts.Listing()))
                                : std::nullopt);
  if (page.facts.Listing()) {
    std::unordered_set<int> read;
    for (const PageObject& object : objects_) {
      if (object.stream_object == 0 || !read.insert(object.stream_object).second) continue;
      if (std::optional<ContentTree> form = LoadFormContent(engine, *page.facts.Listing(), object.stream_object))
        forms_.push_back(std::move(*form));
    }
  }
  // Only the written objects' operators are found: a writer asks a tree for the nodes of the object it writes
  // alone, and a node of another object stops its search as one of none does, so that marking the page's other
  // objects, of which a long page has hundreds of thousands, would change nothing.
  ResolveContentNodes(objects_, page_);
  for (ContentTree& form : forms_) ResolveContentNodes(objects_, form);
  for (PageObject& object : objects_) {
    // A form that was not read again holds nothing that may be written.
    if (!TreeOf(object)) object.editable = object.kind == ObjectKind::kField || object.kind == ObjectKind::kAnnotation;
  }
}

const PageObject* WrittenContent::Object(std::string_view id) const {
  const auto found = std::ranges::find(objects_, id, &PageObject::id);
  return found == objects_.end() ? nullptr : &*found;
}

const ContentTree* WrittenContent::TreeOf(const PageObject& object) const {
  if (object.stream_object == 0) return &page_;
  const auto form = std::ranges::find(forms_, object.stream_object, &ContentTree::StreamObject);
  return form == forms_.end() ? nullptr : &*form;
}

}  // namespace veldomark::app
