// The main window. It builds the workspace and the features and connects them, and holds no logic of its own.
#pragma once

#include <QMainWindow>

#include "app/model/workspace.h"
#include "app/shell/appearance.h"
#include "app/ui/action_table.h"
#include "app/ui/dialogs/dialog_prompts.h"
#include "app/ui/dialogs/progress_form.h"
#include "app/ui/hints.h"
#include "app/ui/window_parts.h"

namespace veldomark::app {

class InactiveVeil;
class PageManager;
class SearchFeature;
class Viewer;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(AppPaths paths);
  ~TMainForm() override;

  /// Paths from the command line or from a drop.
  void Open(const QStringList& paths);
  const WindowParts& Parts() const { return parts_; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void InstallFeatures();
  void BuildLayout();
  void UpdateCaption();

  TProgressForm progress_{this};
  DialogPrompts prompts_{*this, progress_};
  SystemDesktop desktop_;
  Workspace workspace_;
  Appearance appearance_{workspace_};
  ActionTable actions_{*this};
  HintRules hints_{actions_};
  WindowParts parts_;
  std::unique_ptr<Viewer> viewer_;
  std::unique_ptr<PageManager> page_manager_;
  std::unique_ptr<SearchFeature> search_;
  InactiveVeil* veil_ = nullptr;
};

}  // namespace veldomark::app
