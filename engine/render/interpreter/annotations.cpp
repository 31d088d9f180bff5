#include "engine/render/interpreter/annotations.h"

#include <numbers>

#include "engine/content/annotations/appearance.h"
#include "engine/content/annotations/border_style.h"
#include "engine/content/annotations/markup_appearance.h"
#include "engine/content/annotations/shape_appearance.h"
#include "engine/content/annotations/standard_stamps.h"
#include "engine/core/objects.h"
#include "engine/core/structure.h"
#include "engine/render/interpreter/viewer_appearances.h"
#include "engine/render/interpreter/xobjects.h"

namespace veldomark {
namespace {

bool IsField(const TPDFDictionary& annotation) {
  return annotation.NameValue("Subtype") == "Widget" || annotation.Has("FT");
}

bool IsChosen(const TPDFDictionary& annotation, const TGDIPlusSettings& settings, AnnotationPass pass) {
  const std::string_view subtype = annotation.NameValue("Subtype");
  if (pass != AnnotationPass::kAll && (subtype == "Highlight") != (pass == AnnotationPass::kHighlights)) return false;
  if (IsField(annotation) ? !settings.render_form_fields
                          : !settings.render_annotations || settings.render_form_fields_only) {
    return false;
  }
  const int flags = annotation.IntValue("F");
  return !(flags & AnnotationFlags::kHidden) &&
         (settings.is_printing ? flags & AnnotationFlags::kPrint : !(flags & AnnotationFlags::kNoView));
}

/// The content that strokes the border of a link; empty when it has none.
std::string LinkBorderContent(const TPDFDictionary& link, const Rect& rect) {
  const BorderStyle border = ReadBorderStyle(link);
  const auto* color = link.Find<TPDFArray>("C");
  if (border.width == 0 || (color && color->IsEmpty())) return {};

  std::string box;
  for (const double number : {rect.x0, rect.y0, rect.Width(), rect.Height()}) {
    AppendDecimal(box, number);
    box += ' ';
  }
  // The border is clipped to the rectangle, so that it stays inside the annotation.
  std::string content = AnnotationColorOperator(link, /*stroke=*/true) + border.DashOperator();
  AppendDecimal(content, border.width);
  return content + " w " + box + "re W* n " + box + "re S";
}

/// Keeps an annotation upright on a turned page, pinned at the upper left corner of its rectangle.
Matrix UnturnedAt(const TPDFDictionary& annotation, int angle) {
  const std::optional<Rect> rect = annotation.RectValue("Rect");
  if (angle % 360 == 0 || !rect || !(annotation.IntValue("F") & AnnotationFlags::kNoRotate)) return {};
  return Matrix::Translation(-rect->x0, -rect->y1) * Matrix::Rotation(angle * std::numbers::pi / 180) *
         Matrix::Translation(rect->x0, rect->y1);
}

/// The annotation as the document holds it once it has been read, else a copy in `scratch`.
const TPDFDictionary* Glimpse(TPDFObject* item, TPDFStructure& scratch, bool viewer_makes_appearances) {
  const auto* reference = As<TPDFIndRef>(item);
  if (!reference) return As<TPDFDictionary>(item);
  const auto* copy = Resolve<TPDFDictionary>(reference->Owner().Glimpse(reference->Target(), scratch));
  if (!copy || &copy->Owner() != &scratch || !viewer_makes_appearances) return copy;
  const bool may_get_one = IsField(*copy) || copy->NameValue("Subtype") == "FreeText";
  return may_get_one ? Resolve<TPDFDictionary>(item) : copy;
}

class AnnotationPainter {
 public:
  AnnotationPainter(RenderSession& session, const TPDFDictionary* resources, const Matrix& matrix, int angle)
      : session_(session), resources_(resources), page_matrix_(matrix), angle_(angle) {}

  void DrawAnnotationAppearance(const TPDFDictionary& annotation) {
    matrix_ = UnturnedAt(annotation, angle_) * page_matrix_;
    const bool has_own = annotation.Find<TPDFDictionary>("AP") != nullptr;
    // What is made for shapes and markup holds neither text nor images, so a page that is only read (for its text
    // or images) need not make it: a page may have hundreds of thousands.
    const bool drawn = session_.canvas.HasModel();
    // Shapes are drawn from their own geometry, which need not lie within the rectangle.
    if (!has_own && IsShape(annotation)) {
      if (drawn) DrawInPage(NewShapeAppearance(annotation, session_.scratch));
      return;
    }
    const std::optional<Rect> rect = annotation.RectValue("Rect");
    if (!rect) return;
    ViewerAppearances* made = session_.made;
    if (const TPDFStream* redrawn = made && IsField(annotation) ? made->ForWidget(annotation) : nullptr) {
      return DrawAppearance(*redrawn, *rect);
    }
    if (has_own) {
      if (const TPDFStream* normal = NormalAppearance(annotation)) DrawAppearance(*normal, *rect);
      return;
    }
    const std::string_view subtype = annotation.NameValue("Subtype");
    if (subtype == "Link") {
      if (session_.canvas.HasModel()) DrawContent(LinkBorderContent(annotation, *rect), matrix_);
    } else if (subtype == "Stamp") {
      DrawStandardStamp(annotation.NameValue("Name"), *rect);
    } else if (subtype == "FreeText") {
      if (const TPDFStream* text = made ? made->ForFreeText(annotation) : nullptr) DrawAppearance(*text, *rect);
    } else if (IsTextMarkup(annotation) && drawn) {
      DrawInPage(NewTextMarkupAppearance(annotation, session_.scratch));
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

  /// Draws a form that is made in the coordinates of the page.
  void DrawInPage(const TPDFStream* appearance) {
    if (appearance) DrawForm(session_, *appearance, {}, {.ctm = matrix_});
  }

  RenderSession& session_;
  const TPDFDictionary* resources_;
  Matrix page_matrix_;
  int angle_;
  Matrix matrix_;  ///< That of the annotation being drawn.
};

}  // namespace

bool SilentAnnotations::PassesOver(const TPDFObject* item) const {
  const auto* reference = As<TPDFIndRef>(item);
  return reference && numbers_.contains(reference->ObjNum()) && reference->Owner().IsAsStored(reference->Target());
}

void SilentAnnotations::Note(const TPDFObject* item, const TPDFDictionary& annotation) {
  const auto* reference = As<TPDFIndRef>(item);
  if (!reference || &annotation.Owner() == &reference->Owner() || !reference->Owner().IsAsStored(reference->Target()))
    return;
  // What a reading draws of an annotation: its own appearance, or one made for a field or a free text. Entries held
  // elsewhere could change while the annotation does not.
  const auto is_direct = [&](std::string_view key) { return !As<TPDFIndRef>(annotation.FindRaw(key)); };
  if (!annotation.Has("AP") && !IsField(annotation) && annotation.NameValue("Subtype") != "FreeText" &&
      is_direct("Subtype") && is_direct("FT")) {
    numbers_.insert(reference->ObjNum());
  }
}

PageAnnotations::PageAnnotations(const TPDFDictionary& page, SilentAnnotations* silent)
    : array_(page.Find<TPDFArray>("Annots")), silent_(silent) {}

const TPDFDictionary* PageAnnotations::Read(size_t index, bool viewer_makes_appearances) {
  constexpr size_t kMostKept = 1024;
  if (index < kept_.size()) return kept_[index];
  const TPDFObject* item = array_->Items()[index];
  if (silent_ && silent_->PassesOver(item)) {
    if (index == kept_.size() && index < kMostKept) kept_.push_back(nullptr);
    return nullptr;
  }
  const TPDFDictionary* annotation = nullptr;
  if (index == kept_.size() && index < kMostKept) {
    annotation = kept_.emplace_back(Glimpse(array_->Items()[index], kept_store_, viewer_makes_appearances));
  } else {
    if (!scratch_) scratch_.emplace();
    scratch_->Clear();
    annotation = Glimpse(array_->Items()[index], *scratch_, viewer_makes_appearances);
  }
  if (silent_ && annotation) silent_->Note(item, *annotation);
  return annotation;
}

void DrawAnnotations(RenderSession& session, PageAnnotations& annotations, const TPDFDictionary* resources,
                     const Matrix& matrix, int angle, AnnotationPass pass) {
  AnnotationPainter painter(session, resources, matrix, angle);
  for (size_t index = 0; index < annotations.Count(); ++index) {
    const auto* annotation = annotations.Read(index, session.made != nullptr);
    if (annotation && IsChosen(*annotation, session.settings, pass) &&
        session.optional_content.IsVisible(annotation->Find("OC"))) {
      painter.DrawAnnotationAppearance(*annotation);
    }
  }
}

}  // namespace veldomark
