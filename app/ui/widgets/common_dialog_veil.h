// Dims a dialog while a common dialog (files, folder, colour, printer) is open over it. The main window dims itself
// behind every modal dialog; a dialog of a tool is dimmed only behind the common dialogs it opens.
#pragma once

#include <QPointer>

#include "app/model/settings/settings.h"

class QWidget;

namespace veldomark::app {

class InactiveVeil;

class CommonDialogVeil {
 public:
  /// Covers the window of `owner` when it is a dialog and the user wants inactive windows dimmed.
  CommonDialogVeil(QWidget* owner, const InterfaceSettings& settings);
  ~CommonDialogVeil();
  CommonDialogVeil(const CommonDialogVeil&) = delete;
  CommonDialogVeil& operator=(const CommonDialogVeil&) = delete;

 private:
  QPointer<InactiveVeil> veil_;
};

}  // namespace veldomark::app
