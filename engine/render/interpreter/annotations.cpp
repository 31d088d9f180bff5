#include "engine/render/interpreter/annotations.h"

#include "engine/content/annotations/appearance.h"
#include "engine/content/annotations/markup_appearance.h"
#include "engine/content/annotations/standard_stamps.h"
#include "engine/core/objects.h"
#include "engine/core/structure.h"
#include "engine/render/interpreter/xobjects.h"

namespace veldomark {
namespace {

bool IsChosen(const TPDFDictionary& annotation, const TGDIPlusSettings& settings, AnnotationPass pass) {
  const std::string_view subtype = annotation.NameValue("Subtype");
  if (pass != AnnotationPass::kAll && (subtype == "Highlight") != (pass == AnnotationPass::kHighlights)) return false;
  const bool is_field = subtype == "Widget" || annotation.Has("FT");
  if (is_field ? !settings.render_form_fields : !settings.render_annotations || settings.render_form_fields_only) {
    return false;
  }
  const int flags = annotation.IntValue("F");
  return !(flags & AnnotationFlags::kHidden) &&
         (settings.is_printing ? flags & AnnotationFlags::kPrint : !(flags & AnnotationFlags::kNoView));
}

/// The content that strokes the border of a link; empty when it has none.
std::string LinkBorderContent(const TPDFDictionary& link, const Rect& rect) {
  double width = 1;
  const TPDFArray* dash = nullptr;
  if (const auto* style = link.Find<TPDFDictionary>("BS")) {
    width = style->NumberValue("W", width);
    dash = style->Find<TPDFArray>("D");
  } else if (const auto* border = link.Find<TPDFArray>("Border")) {
    dash = border->At<TPDFArray>(3);
    width = border->Count() > 3 && !dash ? 0 : border->NumberAt(2, width);
  }
  const auto* color = link.Find<TPDFArray>("C");
  if (width == 0 || (color && color->IsEmpty())) return {};

  std::string box;
  for (const double number : {rect.x0, rect.y0, rect.Width(), rect.Height()}) {
    AppendDecimal(box, number);
    box += ' ';
  }
  // The border is clipped to the rectangle, so that it stays inside the annotation.
  std::string content = AnnotationColorOperator(link, /*stroke=*/true);
  if (dash) content += dash->Output() + " 0 d ";
  AppendDecimal(content, width);
  return content + " w " + box + "re W* n " + box + "re S";
}

class AnnotationPainter {
 public:
  AnnotationPainter(RenderSession& session, const TPDFDictionary* resources, const Matrix& matrix)
      : session_(session), resources_(resources), matrix_(matrix) {}

  void DrawAnnotationAppearance(const TPDFDictionary& annotation) {
    const std::optional<Rect> rect = annotation.RectValue("Rect");
    if (!rect) return;
    const std::string_view subtype = annotation.NameValue("Subtype");
    if (annotation.Find<TPDFDictionary>("AP")) {
      if (const TPDFStream* normal = NormalAppearance(annotation)) DrawAppearance(*normal, *rect);
    } else if (subtype == "Link") {
      if (session_.canvas.HasModel()) DrawContent(LinkBorderContent(annotation, *rect), matrix_);
    } else if (subtype == "Stamp") {
      DrawStandardStamp(annotation.NameValue("Name"), *rect);
    } else if (IsTextMarkup(annotation)) {
      DrawTextMarkup(annotation);
    }
  }

 private:
  void DrawAppearance(const TPDFStream& appearance, const Rect& rect) {
    if (const std::optional<Matrix> fit = FitAppearance(appearance, rect)) {
      DrawForm(session_, appearance, {.resources = resources_}, {.ctm = *fit * matrix_});
    }
  }

  void DrawContent(std::string_view content, const Matrix& matrix) {
    if (!content.empty()) InterpretContent(session_, content, {}, {.ctm = matrix});
  }

  void DrawStandardStamp(std::string_view name, const Rect& rect) {
    constexpr double kScalePerPoint = 0.03;
    if (!session_.canvas.HasModel()) return;
    const double scale = kScalePerPoint * std::min(rect.Width(), rect.Height());
    DrawContent(GetStandardStampContent(name), Matrix{scale, 0, 0, scale, rect.x0, rect.y0} * matrix_);
  }

  void DrawTextMarkup(const TPDFDictionary& annotation) {
    if (const TPDFStream* appearance = NewTextMarkupAppearance(annotation, session_.scratch)) {
      DrawForm(session_, *appearance, {}, {.ctm = matrix_});
    }
  }

  RenderSession& session_;
  const TPDFDictionary* resources_;
  Matrix matrix_;
};

}  // namespace

void DrawAnnotations(RenderSession& session, const TPDFDictionary& page, const TPDFDictionary* resources,
                     const Matrix& matrix, AnnotationPass pass) {
  const auto* annotations = page.Find<TPDFArray>("Annots");
  if (!annotations) return;
  AnnotationPainter painter(session, resources, matrix);
  for (TPDFObject* item : annotations->Items()) {
    const auto* annotation = Resolve<TPDFDictionary>(item);
    if (annotation && IsChosen(*annotation, session.settings, pass) &&
        session.optional_content.IsVisible(annotation->Find("OC"))) {
      painter.DrawAnnotationAppearance(*annotation);
    }
  }
}

}  // namespace veldomark
