/*
 * Registers the handler that answers a `BarcodeChoice` by running the picker as a modal dialog;
 * the choice's settings are overwritten only when the user accepts and a preview exists.
 */
#include "app/tools/barcodes/barcode_feature.h"

#include "app/editing/barcodes/barcode_choice.h"
#include "app/model/workspace.h"
#include "app/tools/barcodes/barcode_picker.h"

namespace veldomark::app {

void RegisterBarcodes(const WindowParts& parts) {
  Workspace& workspace = parts.workspace;
  // The handler keeps references to the workspace and the window, so both must outlive it.
  workspace.options.Register<BarcodeChoice>([&workspace, &window = parts.window](BarcodeChoice& choice) {
    BarcodePicker picker(workspace, &window, choice.settings, choice.facts, choice.look);
    picker.DropDownAt(choice.drop_at);
    if (picker.exec() != QDialog::Accepted || !picker.Preview()) return false;
    choice.settings = picker.Settings();
    return true;
  });
}

}  // namespace veldomark::app
