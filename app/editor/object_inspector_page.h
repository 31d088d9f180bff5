// The object inspector's page of the side dashboard, which follows the editor of the active view.
#pragma once

#include <QPointer>

#include "app/editor/object_list_panel.h"
#include "app/viewer/dashboard/dashboard.h"

namespace veldomark::app {

class EditorSurface;
class ObjectInspector;
class ObjectListPanel;

/// Its place on the rail, and its number in the settings file.
inline constexpr DashboardPageId kObjectInspectorPage{9};

/// Shows what `surface` has selected, and writes its edits to it.
class InspectorLink : public QObject {
 public:
  InspectorLink(ObjectInspector& inspector, DocumentViews& views);

  /// A new editor of a view: the inspector follows it while its view is the active one.
  void Follow(EditorSurface& surface);
  void Refresh();
  /// Opens the list of the edited page's objects under the inspector's selection button, or closes it.
  void ToggleObjectList();
  ObjectListPanel* ObjectList() const { return list_; }

 private:
  EditorSurface* ActiveSurface() const;

  ObjectInspector& inspector_;
  DocumentViews& views_;
  QPointer<ObjectListPanel> list_;
};

DashboardPage MakeObjectInspectorPage(ObjectInspector& inspector, InspectorLink& link);

}  // namespace veldomark::app
