// The main window over the real engine, shown and active, for tests that drive it as a user would.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <string_view>

#include "app/shell/main_form.h"
#include "app/viewer/document_views.h"
#include "tests/support/app/workspace_fixture.h"

namespace veldomark::app {

class MainWindowFixture : public testing::Test {
 protected:
  MainWindowFixture() {
    window_.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
  }

  bool Run(std::string_view id) {
    const bool ran = window_.Parts().actions.Run(id);
    QTest::qWait(50);
    return ran;
  }
  TDocItem& Open(const QString& name, const std::string& pdf) {
    window_.Open({folders_.Write(name, pdf)});
    QTest::qWait(100);
    return *window_.Parts().workspace.documents.Active();
  }
  PageView& View() const { return *window_.findChild<DocumentViews*>()->Active(); }

  /// Answers the next modal window with Return once it shows, after typing `typed`: a message or the password prompt.
  static void AnswerNextPrompt(const QString& typed = {}) {
    QTimer::singleShot(10, [typed] {
      QWidget* prompt = QApplication::activeModalWidget();
      if (!prompt) return AnswerNextPrompt(typed);
      if (!typed.isEmpty()) QTest::keyClicks(prompt->focusWidget() ? prompt->focusWidget() : prompt, typed);
      QTest::keyClick(prompt, Qt::Key_Return);
    });
  }

  test::UserFolders folders_;
  TMainForm window_{folders_.Paths()};
};

}  // namespace veldomark::app
