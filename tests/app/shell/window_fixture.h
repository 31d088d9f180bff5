// A main window over a user's own folders, in French, and the means to work it as a user would.
#pragma once

#include <gmock/gmock.h>

#include <QApplication>
#include <QDialog>
#include <QTabBar>
#include <QTest>

#include "app/shell/main_form.h"
#include "app/ui/widgets/detail_list.h"
#include "app/viewer/dashboard/pages.h"
#include "app/viewer/document_views.h"
#include "tests/support/app/settled_tiles.h"
#include "tests/support/app/workspace_fixture.h"

namespace veldomark::app {

class Window : public testing::Test {
 protected:
  Window() {
    SettingsStore settings(folders_.Paths().ParamFile());
    settings.Change([](Settings& all) { all.ui.language = Language::kFrench; });
    settings.Save(SettingsGroup::kLanguage);
    Start();
  }

  void Start() {
    window_.reset();
    window_ = std::make_unique<TMainForm>(folders_.Paths());
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }

  Workspace& Model() const { return window_->Parts().workspace; }
  bool Run(std::string_view id) const { return window_->Parts().actions.Run(id); }
  PageView& View() const { return *window_->findChild<DocumentViews*>()->Active(); }
  static void Settle() { QTest::qWait(100); }
  /// The colour that the active view shows at a pixel, once its tiles have come.
  QColor ShownColor(QPointF pixel) const {
    GrabSettled(*View().viewport(), window_->findChild<DocumentViews*>()->PageTiles());
    return View().ColorAt(pixel);
  }

  void Open(const QString& name, const std::string& pdf) {
    window_->Open({folders_.Write(name, pdf)});
    Settle();
  }

  /// Has `act` work the dialog that the next command opens.
  static void InNextDialog(std::function<void(QWidget&)> act) {
    QTimer::singleShot(
        0, [act] { QApplication::activeModalWidget() ? act(*QApplication::activeModalWidget()) : InNextDialog(act); });
  }
  static void AcceptNextDialog() {
    InNextDialog([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
  }

  template <typename Content = DetailList>
  Content& ShowPage(DashboardPageId id) const {
    auto* dashboard = window_->findChild<Dashboard*>();
    dashboard->ShowPage(id);
    Settle();
    const auto all = dashboard->findChildren<Content*>();
    return **std::ranges::find_if(all, &QWidget::isVisible);
  }

  static QStringList Captions(const DetailList& list) {
    QStringList captions;
    for (const DetailRow& row : list.Rows()) captions += row.caption;
    return captions;
  }

  static void ClickRow(DetailList& list, int row) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualRect(list.model()->index(row, 0)).topLeft() + QPoint(15, 10));
    Settle();
  }

  /// Every caption and hint in the window, shown or not.
  QStringList AllTexts() const {
    QStringList texts(window_->windowTitle());
    for (const QWidget* widget : window_->findChildren<QWidget*>()) {
      if (qobject_cast<QDialog*>(widget->window())) continue;  // Gets its texts when it is next shown.
      texts << widget->toolTip() << widget->accessibleName() << widget->property("text").toString()
            << widget->property("currentText").toString();
      const auto* tabs = qobject_cast<const QTabBar*>(widget);
      for (int i = 0; tabs && i < tabs->count(); ++i) texts += tabs->tabText(i);
    }
    texts.removeAll("");
    texts.removeDuplicates();
    return texts;
  }

  test::UserFolders folders_;
  std::unique_ptr<TMainForm> window_;
};

}  // namespace veldomark::app
