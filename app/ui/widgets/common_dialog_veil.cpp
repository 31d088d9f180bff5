/*
 * Covers the dialog around a widget from construction to destruction, so an instance should live
 * as long as the common dialog is open.
 */
#include "app/ui/widgets/common_dialog_veil.h"

#include <QDialog>

#include "app/ui/widgets/inactive_veil.h"

namespace veldomark::app {

CommonDialogVeil::CommonDialogVeil(QWidget* owner, const InterfaceSettings& settings) {
  auto* dialog = owner ? qobject_cast<QDialog*>(owner->window()) : nullptr;
  if (!dialog || !dialog->isVisible() || !settings.inactive_form) return;
  veil_ = new InactiveVeil(*dialog);
  veil_->Cover(settings.inactive_form_blur, settings.inactive_form_color_alpha);
}

// The dialog owns the veil too; if it goes first, the QPointer is null and nothing is deleted
// twice.
CommonDialogVeil::~CommonDialogVeil() { delete veil_.data(); }

}  // namespace veldomark::app
