// The viewer as a feature of the main window: it builds its parts and adds their commands.
#pragma once

#include <QPixmap>

#include "app/model/documents/document_id.h"
#include "app/ui/window_parts.h"

namespace veldomark::app {

class Dashboard;
class DocumentViews;

class Viewer {
 public:
  explicit Viewer(const WindowParts& parts);

  /// The two widgets that the window places, and from then on owns.
  QWidget* Area() const;
  QWidget* StatusControls() const { return status_; }

  /// For the features that build on the viewer.
  DocumentViews& Views() const { return *views_; }
  Dashboard& SideDashboard() const { return *dashboard_; }

  QPixmap Capture(DocumentId id) const;

 private:
  DocumentViews* views_;
  Dashboard* dashboard_;
  QWidget* status_;
};

}  // namespace veldomark::app
