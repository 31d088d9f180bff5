#include "app/model/summaries/attachments.h"

#include "app/model/util/files.h"
#include "app/model/util/text.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

AttachmentsSummary AttachmentsSummary::Read(TZaltoPDF& engine) {
  enum : int { kFileName = 1, kSize = 6, kDescription };
  AttachmentsSummary summary;
  for (int index = 1, count = engine.EmbeddedFileCount(); index <= count; ++index) {
    summary.files.push_back({index, FromWide(engine.GetEmbeddedFileStrProperty(index, kFileName)),
                             FromWide(engine.GetEmbeddedFileStrProperty(index, kDescription)),
                             engine.GetEmbeddedFileIntProperty(index, kSize)});
  }
  return summary;
}

std::vector<TAttachNodeData> AttachmentsSummary::Sorted(AttachmentOrder order) const {
  using enum AttachmentOrder;
  std::vector sorted = files;
  const auto by = [&](auto key) { std::ranges::stable_sort(sorted, {}, key); };
  if (order == kName || order == kFormat) by([](const auto& file) { return file.file_name.toLower(); });
  if (order == kFormat) by([](const auto& file) { return FileExtension(file.file_name); });
  if (order == kSize) by(&TAttachNodeData::size);
  return sorted;
}

}  // namespace veldomark::app
