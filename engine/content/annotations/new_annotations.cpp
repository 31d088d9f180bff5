/*
 * Creates notes with their pop-ups, stamps, file attachments and text markup. AddAnnotation makes
 * and lists a bare dictionary first, and the other functions then fill it in through the reference
 * that it returns. Notes, stamps and attachments with a drawn icon also get a form as their normal
 * appearance, and the resources of that form must be added under the very names that its content
 * uses. Text markup gets geometry and colour but no appearance here.
 */
#include "engine/content/annotations/new_annotations.h"

#include "engine/content/annotations/annotation_list.h"
#include "engine/content/annotations/appearance.h"
#include "engine/content/annotations/icons.h"
#include "engine/content/annotations/standard_stamps.h"
#include "engine/core/dates.h"
#include "engine/core/structure.h"
#include "platform/system/random.h"

namespace veldomark {
namespace {

constexpr int kFixedIconFlags = AnnotationFlags::kNoZoom | AnnotationFlags::kNoRotate;

void AddComment(TPDFDictionary& annotation, const Comment& comment, int flags) {
  annotation.AddNumbers("C", {comment.red, comment.green, comment.blue});
  annotation.AddText("T", comment.title);
  annotation.AddText("Contents", comment.contents);
  annotation.AddNumber("F", flags);
}

// `name` must be the one that the form's content passes to gs. With both ca and CA set, fills and
// strokes get the same opacity, and SMask None drops a soft mask that may be in force.
void AddOpacityState(TPDFStream& form, std::string_view name, double opacity) {
  TPDFDictionary* state = form.Owner().MakeIndirect(form.Owner().NewDictionary());
  state->AddName("Type", "ExtGState");
  state->AddName("SMask", "None");
  state->AddNumber("ca", opacity);
  state->AddNumber("CA", opacity);
  FormResources(form, "ExtGState").Add(name, state);
}

// Links note and window in both directions, Parent and Popup, so the note has to exist first.
void AddPopup(TPDFDictionary& page, TPDFDictionary& parent, const NoteOptions& options) {
  TPDFDictionary& popup = AddAnnotation(page, "Popup", BottomFirst(options.popup));
  popup.Add("Parent", &parent);
  popup.AddNumber("F", AnnotationFlags::kInvisible | kFixedIconFlags);
  popup.AddBool("Open", options.open);
  parent.Add("Popup", &popup);
}

void AddStamp(TPDFDictionary& page, const PageBox& area, std::string_view name, const Comment& comment,
              TPDFStream& appearance) {
  TPDFDictionary& stamp = AddAnnotation(page, "Stamp", TopFirst(area));
  stamp.AddName("Name", name);
  AddComment(stamp, comment, AnnotationFlags::kPrint);
  SetNormalAppearance(stamp, appearance);
}

/// An image fills the unit square. A converted metafile is a form, with a box of its own.
Matrix FitPicture(TPDFIndRef& picture, const PageBox& area) {
  const auto* form = Resolve<TPDFStream>(&picture);
  const bool is_form = form && form->Dictionary()->NameValue("Subtype") == "Form";
  // A form is fitted from its own box to the area; if FitAppearance yields no matrix, plain
  // scaling is used as for an image. An image on an area of 200 by 100 gets the matrix 200 0 0 100
  // 0 0.
  const std::optional<Matrix> fit = is_form ? FitAppearance(*form, {0, 0, area.width, area.height}) : std::nullopt;
  return fit.value_or(Matrix::Scaling(area.width, area.height));
}

}  // namespace

TPDFDictionary& AddAnnotation(TPDFDictionary& page, std::string_view subtype, const Rect& rect) {
  TPDFDictionary& annotation = *page.Owner().NewDictionary();
  annotation.AddName("Type", "Annot");
  annotation.AddName("Subtype", subtype);
  annotation.AddRect("Rect", rect);
  TPDFAnnots(&page).Add(annotation);
  return annotation;
}

void AddNoteAnnotation(TPDFDictionary& page, Point top_left, const Comment& comment, const NoteOptions& options) {
  constexpr int kUndated = 100;
  // An icon type of 103 means icon 3 without M; NM and CreationDate are written all the same.
  const bool dated = options.icon_type < kUndated;
  const NoteIcon& icon = GetNoteIcon(dated ? options.icon_type : options.icon_type - kUndated);
  const std::string now = NowAsPDFDate();

  TPDFDictionary& note = AddAnnotation(page, "Text", BottomFirst({top_left.x, top_left.y, icon.size.x, icon.size.y}));
  if (dated) note.AddString("M", now);
  note.AddName("Name", icon.name);
  AddComment(note, comment, AnnotationFlags::kPrint | kFixedIconFlags);
  AddPopup(page, note, options);

  TPDFStream& form = NewAppearanceForm(page.Owner(), NoteIconContent(icon, comment.red, comment.green, comment.blue),
                                       icon.box, /*compress=*/true);
  AddOpacityState(form, kNoteIconState, 1);
  SetNormalAppearance(note, form);
  note.Add("P", &page);
  note.AddString("Subj", "Sticky Note");
  note.AddString("NM", now);
  note.AddString("CreationDate", now);
}

void AddStampAnnotation(TPDFDictionary& page, Point top_left, double width, int stamp_type, const Comment& comment) {
  // An index outside the table, negative ones included, falls back to the first name.
  const bool known = stamp_type >= 0 && stamp_type < std::ssize(kStandardStampNames);
  const std::string_view name = kStandardStampNames[known ? stamp_type : 0];
  // Keeps the proportions of the standard box, so that the drawing is not stretched when that box
  // is mapped to the rectangle.
  const double height = width * kStandardStampBox.Height() / kStandardStampBox.Width();
  AddStamp(page, {top_left.x, top_left.y, width, height}, name, comment,
           NewAppearanceForm(page.Owner(), GetStandardStampContent(name), kStandardStampBox, /*compress=*/true));
}

// Builds two nested forms: the inner one scales the picture and draws it as Im1, the outer one
// just draws the inner as F and becomes the appearance. Both boxes start at the origin, so the
// position on the page comes from the stamp's rectangle alone.
void AddStampAnnotationFromImage(TPDFDictionary& page, const PageBox& area, TPDFIndRef& image, const Comment& comment) {
  constexpr int kDecimals = 5;
  const Rect box{0, 0, area.width, area.height};
  const Matrix fit = FitPicture(image, area);
  std::string content = "q ";
  for (const double number : {fit.a, fit.b, fit.c, fit.d, fit.e, fit.f})
    content += FormatDecimalPlaces(number, kDecimals) + ' ';
  TPDFStream& inner = NewAppearanceForm(page.Owner(), content + "cm /Im1 Do Q", box, /*compress=*/false);
  FormResources(inner, "XObject").Add("Im1", page.Owner().NewIndirectRef(image.Target()));

  TPDFStream& outer = NewAppearanceForm(page.Owner(), "/F Do", box, /*compress=*/false);
  FormResources(outer, "XObject").Add("F", &inner);
  outer.Dictionary()->AddNumber("FormType", 1);
  outer.Dictionary()->AddName("Name", "FRM");
  AddStamp(page, area, "Draft", comment, outer);
}

void AddLinkToEmbeddedFile(TPDFDictionary& page, const PageBox& area, TPDFDictionary& file_specification,
                           const Comment& comment, int icon_type, double opacity) {
  constexpr int kViewersIcon = 2;
  TPDFDictionary& annotation = AddAnnotation(page, "FileAttachment", TopFirst(area));
  annotation.Add("FS", &file_specification);
  annotation.AddText("Contents", comment.contents);
  annotation.AddText("T", comment.title);
  // Without an appearance the viewer draws the icon, so the opacity goes into the annotation
  // itself; below, it goes into the graphics state of the form.
  if (icon_type == kViewersIcon) return annotation.AddNumber("CA", opacity);

  const AttachmentIcon icon = GetAttachmentIcon(icon_type);
  if (!icon.name.empty()) annotation.AddName("Name", icon.name);
  // Made once and used twice: gs in the content looks this name up in the form's resources.
  const std::string state = "ZaltoPDFGS" + NewUniqueName();
  const std::string content = icon.drawing.empty() ? "" : "q /" + state + " gs " + icon.drawing + " Q";
  TPDFStream& form = NewAppearanceForm(page.Owner(), content, icon.box, /*compress=*/true);
  AddOpacityState(form, state, opacity);
  SetNormalAppearance(annotation, form);
}

void AddTextMarkupAnnotation(TPDFDictionary& page, const PageBox& area, MarkupType type) {
  static constexpr std::string_view kSubtypes[] = {"Highlight", "Underline", "Squiggly", "StrikeOut"};
  const Rect r = BottomFirst(area);
  // MarkupType starts at 1 and the table at 0: kSquiggly is 3 and picks entry 2.
  TPDFDictionary& markup = AddAnnotation(page, kSubtypes[static_cast<int>(type) - 1], r);
  // The corners go upper left, upper right, lower left, lower right, not around the box. A
  // rectangle 10 20 110 40 gives 10 40 110 40 10 20 110 20.
  markup.AddNumbers("QuadPoints", {r.x0, r.y1, r.x1, r.y1, r.x0, r.y0, r.x1, r.y0});
  markup.AddNumbers("C", {1, 1, 0.22});
  markup.AddNumbers("Border", {0, 0, 1});
  markup.AddNumber("CA", 0.8);
}

}  // namespace veldomark
