#include "app/model/summaries/attachments.h"

#include "app/model/util/files.h"
#include "app/model/util/text.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

AttachmentsSummary AttachmentsSummary::Read(TZaltoPDF& engine) {
  AttachmentsSummary summary;
  for (int index = 1, count = engine.EmbeddedFileCount(); index <= count; ++index) {
    summary.files.push_back({index, FromWide(engine.GetEmbeddedFileStrProperty(index, embedded_file::kFileName)),
                             FromWide(engine.GetEmbeddedFileStrProperty(index, embedded_file::kDescription)),
                             engine.GetEmbeddedFileIntProperty(index, embedded_file::kSize)});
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
