// The dialog of the flattening options.
#pragma once

class QWidget;

namespace veldomark::app {

class OptionRequests;

void RegisterFlattenDialog(OptionRequests& options, QWidget& parent);

}  // namespace veldomark::app
