#include "app/editor/tools/signature_insert_tool.h"

#include "app/editing/fields/drawn_signature.h"
#include "app/editor/editor_surface.h"
#include "app/editor/insert_geometry.h"
#include "app/model/workspace.h"

namespace veldomark::app {

bool SignatureInsertTool::Arming() { return surface_.Work().options.Has<DrawnSignatureField>(); }

void SignatureInsertTool::Drawn(TDocItem& document) {
  if (!block_) return;
  DrawnSignatureField field{.document = &document, .page = surface_.Page()};
  field.bounds = InsertGeometryOf(*block_, surface_.PageToScene().inverted(), surface_.PageAngle()).bounds;
  const int code = Code();
  // Leaves the insertion first: a signature reloads the document, and this surface with it.
  Cancel();
  if (!surface_.Work().options.Ask(field)) surface_.StartInsert(code);
}

}  // namespace veldomark::app
