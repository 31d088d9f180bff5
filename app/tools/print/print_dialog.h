// The system's print dialog, as the dialog of the print options.
#pragma once

class QWidget;

namespace veldomark::app {

class OptionRequests;

void RegisterPrintDialog(OptionRequests& options, QWidget& parent);

}  // namespace veldomark::app
