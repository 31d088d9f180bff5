// A workspace over the real engine, with a scripted user and folders of its own.
#pragma once

#include <gtest/gtest.h>

#include "app/model/workspace.h"
#include "tests/support/app/scripted_user.h"
#include "tests/support/temp_dir.h"

namespace veldomark::test {

/// The folders of one test's user.
class UserFolders {
 public:
  app::AppPaths Paths() const;
  QString PathOf(const QString& name) const;
  /// Creates a file among the user's documents, and gives its path.
  QString Write(const QString& name, std::string_view bytes) const;
  std::string Read(const QString& name) const;

 private:
  TempDir documents_;
  TempDir temp_;
  TempDir settings_;
};

class WorkspaceFixture : public testing::Test {
 protected:
  /// Writes the file and opens it.
  app::TDocItem& Open(const QString& name, std::string_view pdf);
  /// A whole change, as a command would make it: the first page then shows `text` alone.
  void ChangeText(app::TDocItem& document, const std::string& text);
  /// What pdftotext finds in the document as the engine holds it.
  static std::string TextOf(const app::TDocItem& document);

  UserFolders folders_;
  ScriptedUser user_;
  app::Workspace workspace_{folders_.Paths(), user_, user_, user_};
  app::TDocsList& documents_ = workspace_.documents;
};

/// For TEST_P; instantiate with testing::Bool().
class InBothSpeedModes : public WorkspaceFixture, public testing::WithParamInterface<bool> {
 protected:
  InBothSpeedModes() {
    workspace_.settings.Change([](app::Settings& settings) { settings.ui.speed_mode = GetParam(); });
  }
};

}  // namespace veldomark::test
