/*
 * Passes a drawn rectangle to whatever answers DrawnSignatureField in the workspace's options,
 * rather than writing to the page itself. Arming refuses the tool while nothing there takes that
 * request, and Drawn sends it once the block is drawn.
 */
#include "app/editor/tools/signature_insert_tool.h"

#include "app/editing/fields/drawn_signature.h"
#include "app/editor/editor_surface.h"
#include "app/editor/insert_geometry.h"
#include "app/model/workspace.h"

namespace veldomark::app {
namespace {

constexpr InsertCode kCodes[] = {
    {insert_code::kFieldSignature, "FieldCreateSign", Msg("Signature numérique"), Icon("signature"), 107, 90, 90},
};

}  // namespace

const InsertToolDescription& SignatureInsertTool::Description() {
  static const InsertToolDescription kTool{.codes = kCodes,
                                           .kind = InsertKind::kField,
                                           .right = InsertRight::kSignFields,
                                           .reason = Msg("Ajout de formulaire"),
                                           .rotation_step = 90};
  return kTool;
}

bool SignatureInsertTool::Arming() { return surface_.Work().options.Has<DrawnSignatureField>(); }

void SignatureInsertTool::Drawn(TDocItem& document) {
  if (!block_) return;
  DrawnSignatureField field{.document = &document, .page = surface_.Page()};
  // The block lies in scene coordinates, so the inverse transform brings its bounds back to the
  // page. Bounds and code are both read before Cancel ends the insertion they belong to.
  field.bounds = InsertGeometryOf(*block_, surface_.PageToScene().inverted(), surface_.PageAngle()).bounds;
  const int code = Code();
  // Leaves the insertion first: a signature reloads the document, and this surface with it.
  Cancel();
  if (!surface_.Work().options.Ask(field)) surface_.StartInsert(code);
}

}  // namespace veldomark::app
