// The closable notices under a document's view.
#pragma once

#include <QWidget>

#include "app/model/documents/doc_item.h"

namespace veldomark::app {

class NoticeBar : public QWidget {
 public:
  explicit NoticeBar(const DocumentState& state);

 private:
  /// `lost_pages` adds to the note of a repair.
  void CreateInfo(Notice notice, int lost_pages);
};

}  // namespace veldomark::app
