// The graphics state of the content being written, and PostScript XObjects.
#include "engine/api/facade_state.h"
#include "engine/content/xobject_drawing.h"
#include "engine/document/drawing/graphics_states.h"
#include "engine/document/images/document_images.h"
#include "platform/crypto/digest.h"
#include "platform/system/unicode.h"

namespace veldomark {

int TZaltoPDF::SaveState() {
  state_->ChangePages().Painter().SaveState();
  return 1;
}

int TZaltoPDF::LoadState() {
  state_->ChangePages().Painter().LoadState();
  return 1;
}

int TZaltoPDF::SetTransparency(int transparency) {
  // Refusing before ChangeDocument keeps a bad number from marking the document as changed.
  if (transparency < 0 || transparency > 100) return 0;
  // Callers count transparency and GraphicsStates takes opacity: 30 arrives as 70, and 100 as 0.
  state_->ChangeDocument().Component<GraphicsStates>().AddTransparency(100 - transparency);
  return 1;
}

int TZaltoPDF::SetBlendMode(int blend_mode) {
  const std::optional<TPDFBlendMode> mode = ToEnum(blend_mode, TPDFBlendMode::kLuminosity);
  if (mode) state_->ChangeDocument().Component<GraphicsStates>().AddBlendMode(*mode);
  return mode.has_value();
}

int TZaltoPDF::SetOverprint(int stroking_overprint, int other_overprint, int overprint_mode) {
  // Marked ahead of the flag checks, so a refused call leaves the mark as well.
  TPDFDocument& document = state_->ChangeDocument();
  for (const int flag : {stroking_overprint, other_overprint, overprint_mode}) {
    if (flag != 0 && flag != 1) return 0;
  }
  // The first two numbers become booleans, while the mode is passed on as the number 0 or 1.
  document.Component<GraphicsStates>().AddOverprint({stroking_overprint == 1, other_overprint == 1, overprint_mode});
  return 1;
}

int TZaltoPDF::BeginPageUpdate() {
  // Beginning an update does not mark anything as changed; EndPageUpdate does that through
  // ChangePages.
  state_->Painter().BeginUpdate();
  return 1;
}

int TZaltoPDF::EndPageUpdate() {
  state_->ChangePages().Painter().EndUpdate();
  return 1;
}

int TZaltoPDF::NewPostScriptXObject(std::u16string_view ps) {
  // The text is trimmed before the newline is added, so that the newline stays the last character
  // of the program.
  return state_->ObjectToID(veldomark::NewPostScriptXObject(state_->ChangeDocument(), WideToAnsi(Trim(ps)) + '\n'));
}

int TZaltoPDF::DrawPostScriptXObject(int ps_ref) {
  TPDFPageTree& pages = state_->ChangePages();
  auto* xobject = state_->IDToDocumentObject<TPDFIndRef>(ps_ref);
  if (!Resolve<TPDFStream>(xobject)) return 0;
  // Each engine numbers its handles afresh: a file saved before may give the same name to another object.
  const std::string name =
      pages.Resources().NameFor("XObject", MD5DigestToHex(MD5Digest(std::to_string(ps_ref))), *xobject, "ZaltoPDFPS");
  // The content stream refers to an XObject by its resource name, so the page's resources need the
  // entry under the very name that is drawn next. Both lines must use the same string.
  pages.Resources().UseXObject(name, xobject);
  DrawPSXObject(pages.Painter(), name);
  return 1;
}

}  // namespace veldomark
