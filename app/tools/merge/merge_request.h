// What the merge dialog settles: the order of the documents, the new one's name, and whether the sources close.
#pragma once

#include <QString>
#include <vector>

#include "app/model/documents/document_id.h"
#include "app/model/settings/settings_keys.h"

namespace veldomark::app {

/// The setting that outlives the dialog.
struct MergeSettings {
  static std::vector<SettingKey> Keys(MergeSettings& s) { return {{"Merge", "DeleteOriginal", &s.delete_original}}; }

  bool delete_original = false;  ///< Close the sources, unasked, after the merge.
};

struct MergeRequest {
  DocumentIds order;  ///< The first document's pages come first.
  QString name;       ///< The new document's title; never empty after the dialog.
  MergeSettings settings;
};

}  // namespace veldomark::app
