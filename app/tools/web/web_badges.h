// The main window's two small indicators of the web services: the count of unread news, and the state of the last
// update check.
#pragma once

#include <QWidget>

class QLabel;

namespace veldomark::app {

class TWebServices;

class WebBadges : public QWidget {
  Q_OBJECT

 public:
  /// The update state shows only when `connected`, that is when an address of the links was set at start; the news
  /// count only while there is at least one new item.
  WebBadges(TWebServices& services, bool connected, QWidget* parent = nullptr);

  const QLabel& News() const { return *news_; }
  const QLabel& UpdateState() const { return *update_state_; }

 private:
  void ShowNewsCount(int count);
  void UpdateUpdateInfos(int state);

  QLabel* news_;
  QLabel* update_state_;
};

}  // namespace veldomark::app
