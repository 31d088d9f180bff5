/*
 * Draws form XObjects, the forms and images that content names, and the groups behind soft masks.
 * DoXObject looks the name up and goes by its subtype: forms to DrawForm, images to
 * DrawImageXObject. DrawForm and RenderSoftMaskGroup both use EnterForm, which narrows the
 * canvas's clip, so each saves the canvas state first and gets it back on leaving. InterpretStream
 * then runs the content, with the form's matrix already in the state's ctm.
 */
#include "engine/render/interpreter/xobjects.h"

#include "engine/core/objects.h"
#include "engine/render/interpreter/operators.h"
#include "engine/render/patterns/soft_mask.h"

namespace veldomark {
namespace {

/// Moves `matrix` into the form's space and clips to its box. False when nothing of the form can show.
bool EnterForm(TPDFPintura& canvas, const TPDFDictionary& form, Matrix& matrix) {
  constexpr double kFar = 1e9;
  matrix = form.MatrixValue("Matrix") * matrix;
  if (const std::optional<Rect> bbox = form.RectValue("BBox")) canvas.ClipToRectangle(*bbox, matrix);
  // The rectangle stands for the whole plane, so the test is whether anything is left of the clip.
  return canvas.Model().IntersectsClip({-kFar, -kFar, kFar, kFar});
}

std::optional<TransparencyGroup> ReadGroup(const TPDFDictionary& form, const TPDFGraphicsState& state) {
  const auto* group = form.Find<TPDFDictionary>("Group");
  if (!group || group->NameValue("S") != "Transparency") return std::nullopt;
  return TransparencyGroup{.isolated = group->BoolValue("I"),
                           .knockout = group->BoolValue("K"),
                           .fill_alpha = state.fill.alpha,
                           .stroke_alpha = state.stroke.alpha,
                           .blend_mode = state.blend_mode,
                           .soft_mask = state.soft_mask};
}

}  // namespace

void DrawForm(RenderSession& session, const TPDFStream& form, const ContentSource& parent, TPDFGraphicsState state) {
  const SavedCanvasState saved(session.canvas);
  if (!EnterForm(session.canvas, *form.Dictionary(), state.ctm)) return;
  const auto draw = [&](bool composited) {
    TPDFGraphicsState inner = state;
    if (composited) {
      // The group as a whole gets the alpha, blend mode and soft mask that ReadGroup took from the
      // state. Its content must not apply them again: an alpha of 0.5 would come out as 0.25.
      inner.fill.alpha = inner.stroke.alpha = 1;
      inner.blend_mode = TPDFBlendMode::kNormal;
      inner.soft_mask = false;
    }
    InterpretStream(session, form, parent, std::move(inner));
  };
  if (const auto group = ReadGroup(*form.Dictionary(), state)) return session.canvas.Model().DrawGroup(*group, draw);
  draw(false);
}

void DoXObject(ContentRun& run) {
  const std::string name = run.operands.PopName();
  auto* xobject = As<TPDFStream>(run.FindResource("XObject", name));
  if (!xobject) return;
  const std::string_view subtype = xobject->Dictionary()->NameValue("Subtype");
  // Hidden images are counted too, as a listing of the page lists them.
  if (subtype == "Image") run.image = run.source.listed ? run.session.listed_images++ : -1;
  if (!run.visible || !run.session.optional_content.IsVisible(xobject->Dictionary()->Find("OC"))) return;
  if (subtype == "Form") {
    // A copy, so that the flag holds for this form and not for what the caller's content draws
    // next.
    ContentSource source = run.source;
    source.passes_clip_on = true;
    DrawForm(run.session, *xobject, source, run.state);
  }
  if (subtype == "Image") DrawImageXObject(run, *xobject);
}

void RenderSoftMaskGroup(ContentRun& run, const TPDFDictionary& soft_mask) {
  if (!run.visible || !run.canvas.Traits().composites) return;
  TZovSoftmask mask(soft_mask, run.session.resources.color_spaces);
  const TPDFStream* form = mask.Group();
  if (!form || !run.session.optional_content.IsVisible(form->Dictionary()->Find("OC"))) return;

  const SavedCanvasState saved(run.canvas);
  run.canvas.Model().SetSoftMask(mask, [&] {
    // Of the caller's state only the matrix is taken, so its alpha, blend mode and colours do not
    // reach the mask.
    TPDFGraphicsState state{.ctm = run.state.ctm};
    if (!EnterForm(run.canvas, *form->Dictionary(), state.ctm)) return;
    InterpretStream(run.session, *form, {.resources = run.source.resources}, std::move(state));
  });
}

}  // namespace veldomark
