// Which content streams are used by more than one page.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/objects.h"

namespace veldomark {

class PageIndex;
class TPDFDocument;

/// The items of a page's Contents as stored: those of an array, or the one reference to a stream.
std::vector<TPDFObject*> ContentItems(const TPDFDictionary* page);

/// Counts the uses of every content stream, the first time that it is asked. A stream made later is not shared.
///
/// Counting reads every page of the file. The counts of a file that nothing has changed yet are kept for a while, by
/// its bytes, so that the same bytes loaded again (as an undo does) are not read through again.
class ContentSharing {
 public:
  ContentSharing(TPDFDocument& document, PageIndex& pages) : document_(document), pages_(pages) {}

  bool IsShared(const TPDFStream& stream);
  /// Notes that one page has stopped using the stream, and empties the stream when that page was the last.
  void Release(TPDFStream& stream);
  /// To be called when pages have come to use streams that were there before.
  void Forget() { use_counts_.reset(); }

  /// Gives every page its own copy of each stream that it shares; false when none is shared.
  bool RemoveSharedLayers();

 private:
  std::unordered_map<int, int>& UseCounts();
  std::unordered_map<int, int> CountUses();
  /// Whether the document is still what its file holds, so that counts belong to the file's bytes.
  bool IsAsLoaded();

  TPDFDocument& document_;
  PageIndex& pages_;
  std::optional<std::unordered_map<int, int>> use_counts_;  ///< By object number.
};

}  // namespace veldomark
