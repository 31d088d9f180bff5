// What the main window lends to a feature so that it can install itself.
#pragma once

class QWidget;

namespace veldomark::app {

class ActionTable;
class Ribbon;
struct Workspace;

/// Cheap to copy; everything it refers to outlives the features.
struct WindowParts {
  Workspace& workspace;
  ActionTable& actions;
  Ribbon& ribbon;
  QWidget& window;  ///< The parent of dialogs.
};

}  // namespace veldomark::app
