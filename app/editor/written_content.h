// The contents that a write to the edited page's objects changes, read when it writes: the page's own, and the forms
// that only the page draws, for the objects that they hold.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_object.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

struct EditedPage;

/// The trees' nodes carry the identifiers of the page's objects, found by the bytes that the listing gives them, and
/// the written objects are copied with their nodes found, as the writers take them. An object whose bytes a tree reads
/// otherwise, or of a tree that failed to load, is no longer editable there.
class WrittenContent {
 public:
  /// How much of the page's own content is read.
  enum class Reading {
    /// As far as a write to the written objects needs (`ContentTree::LoadStretch`): a write from it that would change
    /// what follows is refused, and is then made again from the whole content.
    kStretch,
    kWhole,
  };

  /// Reads, on the engine's selected page, which is `page`'s, the contents that hold the objects of `written`: the
  /// page's own stays empty when they are fields and annotations alone. `read_ahead`, the page's own content read
  /// before, is taken where the page still has it and it reaches as far as `reading` asks.
  WrittenContent(TZaltoPDF& engine, const EditedPage& page, std::span<const std::string> written,
                 std::optional<ContentTree> read_ahead = std::nullopt, Reading reading = Reading::kStretch);

  /// The written object with its nodes; null when it is not among them.
  const PageObject* Object(std::string_view id) const;
  /// The tree that holds the object's operators: the page's, or that of its form; null when none was read for it.
  const ContentTree* TreeOf(const PageObject& object) const;
  const ContentTree& Page() const { return page_; }
  /// Whether the page's own content was read only in part, so that a write refused from it may be made from the
  /// whole content.
  bool PageInPart() const { return !page_.Whole(); }

 private:
  ContentTree page_;
  std::vector<ContentTree> forms_;
  std::vector<PageObject> objects_;
};

}  // namespace veldomark::app
