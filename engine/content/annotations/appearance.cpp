/*
 * Picks the appearance stream that an annotation shows, computes the matrix that places it on a
 * rectangle, and builds new forms and hangs them on annotations.
 */
#include "engine/content/annotations/appearance.h"

#include "engine/core/structure.h"

namespace veldomark {

TPDFStream* NormalAppearance(const TPDFDictionary& annotation) {
  const auto* states = annotation.FindPath<TPDFDictionary>({"AP", "N"});
  // Without a dictionary of states, N itself is the stream.
  if (!states) return annotation.FindPath<TPDFStream>({"AP", "N"});
  const auto* state = annotation.Find<TPDFName>("AS");
  return state ? states->Find<TPDFStream>(state->Name()) : annotation.Find<TPDFStream>("AS");
}

std::optional<Matrix> FitAppearance(const TPDFStream& appearance, const Rect& rect) {
  const std::optional<Rect> bbox = appearance.Dictionary()->RectValue("BBox");
  if (!bbox) return std::nullopt;
  const Rect box = appearance.Dictionary()->MatrixValue("Matrix").Bounds(*bbox);
  // A box without area would make the scales below divide by zero.
  if (box.IsEmpty()) return std::nullopt;
  // The corner goes to the origin before scaling: a box from (5, 5) to (15, 15) and a rectangle
  // from (100, 100) to (120, 140) scale by 2 and 4, so (15, 15) lands on (120, 140).
  return Matrix::Translation(-box.x0, -box.y0) *
         Matrix{rect.Width() / box.Width(), 0, 0, rect.Height() / box.Height(), rect.x0, rect.y0};
}

TPDFStream& NewAppearanceForm(TPDFStructure& store, std::string content, const Rect& box, bool compress) {
  TPDFStream* form = store.MakeIndirect(store.NewStream(std::move(content), compress));
  form->Dictionary()->AddName("Type", "XObject");
  form->Dictionary()->AddName("Subtype", "Form");
  form->Dictionary()->AddRect("BBox", box);
  return *form;
}

void SetNormalAppearance(TPDFDictionary& annotation, TPDFStream& form) {
  annotation.AddDictionary("AP")->Add("N", &form);
}

TPDFDictionary& FormResources(TPDFStream& form, std::string_view category) {
  return *form.Dictionary()->EnsureDictionary("Resources")->EnsureDictionary(category);
}

}  // namespace veldomark
