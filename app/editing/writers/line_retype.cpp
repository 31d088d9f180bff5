#include "app/editing/writers/line_retype.h"

#include <QStringList>
#include <optional>
#include <vector>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/content_write.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/writers/text_retype.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

ContentEditOutcome RetypeLineParts(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                   std::span<const PageObject> parts, std::span<const QString> texts,
                                   const PageObjectListing* listing) {
  if (parts.empty() || parts.size() != texts.size()) return {};
  if (parts.size() == 1) return RetypeText(engine, frame, tree, parts.front(), texts.front(), true, listing);
  for (const PageObject& part : parts) {
    if (part.stream_object != tree.StreamObject()) return {false, RefusalText(WriteRefusal::kObjectNotFound)};
  }
  std::vector<PageObject> pending(parts.begin(), parts.end());
  const auto put_back = [&](ContentEditOutcome refused) {
    StoreContentEdits(engine, frame, tree, ContentEdits());
    return refused;
  };
  QStringList notices;
  std::optional<ContentTree> fresh;
  for (std::size_t k = pending.size(); k-- > 0;) {
    const ContentTree* read = &tree;
    if (k + 1 < pending.size()) {
      // The writes so far changed only what stands after this part: its bytes are where the listing had them.
      for (PageObject& part : pending) {
        part.content_node = kNoNode;
        for (TextCopy& copy : part.copies) copy.content_node = kNoNode;
      }
      fresh = LoadContentFor(engine, pending, pending[k]);
      if (!fresh || pending[k].content_node == kNoNode || !pending[k].editable) {
        const QString& why = pending[k].refusal;
        return put_back({false, why.isEmpty() ? RefusalText(WriteRefusal::kObjectNotFound) : why});
      }
      read = &*fresh;
    }
    // The listing holds the page as it was before the first write alone.
    const ContentEditOutcome written =
        RetypeText(engine, frame, *read, pending[k], texts[k], true, k + 1 == pending.size() ? listing : nullptr);
    if (!written.stored) return k + 1 < pending.size() ? put_back(written) : written;
    if (!written.message.isEmpty() && !notices.contains(written.message)) notices.prepend(written.message);
  }
  return {true, notices.join('\n')};
}

}  // namespace veldomark::app
