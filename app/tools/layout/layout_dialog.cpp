/*
 * Registers the handler that lets the user edit a LayoutRequest in a modal LayoutForm; a missing
 * document or a cancelled dialog returns false.
 */
#include "app/tools/layout/layout_dialog.h"

#include "app/model/workspace.h"
#include "app/tools/layout/layout_form.h"

namespace veldomark::app {

void RegisterLayoutDialog(Workspace& workspace, QWidget& parent) {
  workspace.options.Register<LayoutRequest>([&workspace, &parent](LayoutRequest& request) {
    const TDocItem* document = workspace.documents.Find(request.document);
    if (!document) return false;
    // The form writes into its request while it is still open, so it gets a copy; cancelling then
    // leaves the caller's request unchanged.
    LayoutRequest edited = request;
    LayoutForm form(&parent, *document, edited, workspace.settings->viewer.zoom_step);
    if (form.exec() != QDialog::Accepted) return false;
    request = std::move(edited);
    return true;
  });
}

}  // namespace veldomark::app
