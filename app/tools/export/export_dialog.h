// The dialog of an export's settings: where the files go, and the options of the chosen format.
#pragma once

class QWidget;

namespace veldomark::app {

class OptionRequests;

void RegisterExportDialog(OptionRequests& options, QWidget& parent);

}  // namespace veldomark::app
