// What the main window lends to a feature so that it can install itself.
#pragma once

class QWidget;

namespace veldomark::app {

class ActionTable;
class Ribbon;
class TMenuFileForm;
struct Workspace;

/// Cheap to copy; everything it refers to outlives the features.
struct WindowParts {
  Workspace& workspace;
  ActionTable& actions;
  Ribbon& ribbon;
  TMenuFileForm& file_menu;  ///< Features add their pages to it.
  QWidget& window;           ///< The parent of dialogs.
};

}  // namespace veldomark::app
