// The closable notices under a document's view.
#pragma once

#include <QWidget>

#include "app/model/documents/doc_item.h"

namespace veldomark::app {

class NoticeBar : public QWidget {
 public:
  explicit NoticeBar(const std::vector<Notice>& notices);

 private:
  void CreateInfo(Notice notice);
};

}  // namespace veldomark::app
