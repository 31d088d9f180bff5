// The home page: the ways to start, and the recent documents.
#pragma once

#include <QWidget>

#include "app/ui/window_parts.h"

namespace veldomark::app {

class DetailList;

class HomePage : public QWidget {
  Q_OBJECT

 public:
  explicit HomePage(const WindowParts& parts);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* MakeStartPanel();
  void UpdateRecentDocsList();

  WindowParts parts_;
  DetailList* recent_;
};

}  // namespace veldomark::app
