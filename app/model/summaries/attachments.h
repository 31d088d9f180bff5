// The files attached to a document.
#pragma once

#include <QString>
#include <vector>

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

struct TAttachNodeData {
  int index = 0;
  QString file_name;
  QString description;
  qint64 size = 0;
};

/// The numbers are those of the settings file.
enum class AttachmentOrder { kIndex, kName, kSize, kFormat };

struct AttachmentsSummary {
  static constexpr bool kSurvivesContentEdits = true;
  static AttachmentsSummary Read(TZaltoPDF& engine);
  std::vector<TAttachNodeData> Sorted(AttachmentOrder order) const;

  std::vector<TAttachNodeData> files;
};

}  // namespace veldomark::app
