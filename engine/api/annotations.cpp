// Reading, changing and removing the annotations of the selected page.
#include <cmath>

#include "engine/api/facade_state.h"
#include "engine/api/forwarding.h"
#include "engine/content/annotations/annotation_data.h"
#include "engine/content/annotations/annotation_list.h"
#include "engine/content/annotations/annotation_properties.h"
#include "engine/content/forms/form.h"
#include "engine/document/annotations/flattening.h"
#include "engine/document/annotations/free_text_redraw.h"
#include "engine/document/forms/document_form.h"
#include "platform/system/files.h"

namespace veldomark {
namespace {

// Serves the annotations of whichever page is selected in the shared state, picked by an index
// that counts from 1. Property reads go through ReadAnnot, which hands a callback the dictionary
// only once the index has found an annotation. Changes go through ChangeAnnot, which compares the
// rectangle before and after and has a free text redrawn when its look or size changed. Removals
// go through RemoveAnnot, which lets the form know when a widget has gone. Failure shows as 0 or
// an empty string, so callers test the result.
enum WidgetRole { kNoField, kListedField, kUnlistedField };

// Made anew at each call, so it follows the page that is selected at that moment.
TPDFAnnots Annots(const FacadeState& state) { return TPDFAnnots(state.Pages().ThisPage()); }

/// What `read` gives for the annotation's dictionary; 0 or nothing when there is no such annotation.
template <class Read>
auto ReadAnnot(const FacadeState& state, int index, Read read) {
  TPDFDictionary* annotation = Annots(state).At(ToOffset(index));
  using Result = std::invoke_result_t<Read, TPDFDictionary&>;
  // The callback may use its argument without a test, since it runs only for a dictionary that
  // passes IsAnnotation. Its return type must have a default value, because Result{} is what a bad
  // index gives.
  return annotation && IsAnnotation(*annotation) ? Guarded([&] { return read(*annotation); }) : Result{};
}

// Says whether a setter touches what the annotation displays. A change of size is found by
// ChangeAnnot itself, so a setter that only moves or resizes can leave this at kKept.
enum class Shown { kKept, kChanged };

/// A change to what a free text shows has its appearance written again, else every reader would show the old one.
template <class Change>
int ChangeAnnot(const FacadeState& state, int index, Change change, Shown shown = Shown::kKept) {
  TPDFDictionary* annotation = TPDFAnnots(state.ChangePages().ThisPage()).At(ToOffset(index));
  if (!annotation) return 0;
  AnnotationProperties properties(*annotation);
  // Copied before the change runs, because the old size is gone from the dictionary afterwards. A
  // rectangle missing on either side counts as not resized.
  const std::optional<Rect> before = annotation->RectValue("Rect");
  // Succeeds takes a change that returns a result as well as one that returns nothing, such as the
  // callback of SetAnnotRect. A change that reports failure ends here, before any redraw.
  if (!Succeeds(change, properties)) return 0;
  const std::optional<Rect> after = annotation->RectValue("Rect");
  // A move gives the same size back only to the rounding of the corners' sums, and keeps the picture as it is.
  constexpr double kResized = 1e-6;
  // Going from a width of 100 to 100.0000001 stays under the limit and counts as a move, while
  // going from 100 to 101 is a resize.
  const bool resized = before && after &&
                       (std::abs(before->Width() - after->Width()) > kResized ||
                        std::abs(before->Height() - after->Height()) > kResized);
  if ((shown == Shown::kChanged || resized) && IsFreeText(*annotation)) {
    // The outcome of the redraw is not looked at: the property has been written by now, so the
    // call returns 1 either way.
    Guarded([&] { return RedrawFreeText(state.ChangeDocument(), *annotation); });
  }
  return 1;
}

// Null is no widget, so the result of a lookup that found nothing can be passed straight in.
bool IsWidget(const TPDFDictionary* annotation) { return annotation && annotation->NameValue("Subtype") == "Widget"; }

/// Runs a removal, and tells the form when that took one of its widgets off the page.
template <class Remove>
int RemoveAnnot(const FacadeState& state, int index, Remove remove) {
  TPDFDocument& document = state.ChangeDocument();
  // Asked before the removal, since afterwards the same index may name the next annotation or
  // none.
  const bool is_widget = IsWidget(Annots(state).At(ToOffset(index)));
  const bool removed = Guarded(remove);
  if (removed && is_widget) document.Notify(DocumentEvent::kFormChanged);
  return removed;
}

// No bytes means nothing was found to write, so the target file is left alone and the result is 0.
// An attachment that really is empty ends the same way.
int WriteUnlessEmpty(std::u16string_view file_name, std::string_view bytes) {
  return !bytes.empty() && ReplaceFile(WideToPath(file_name), bytes);
}

}  // namespace

int TZaltoPDF::AnnotationCount() { return Annots(*state_).Count(); }

std::u16string TZaltoPDF::GetAnnotStrProperty(int index, int tag) {
  return ReadAnnot(*state_, index, [&](TPDFDictionary& annotation) {
    return AnnotationProperties(annotation).GetStringProp(static_cast<AnnotTag>(tag));
  });
}

int TZaltoPDF::SetAnnotStrProperty(int index, int tag, std::u16string_view new_value) {
  const auto known = static_cast<AnnotTag>(tag);
  // Contents are the one string tag marked as shown. Setting another tag leaves a free text's
  // appearance alone unless its size changes with it.
  return ChangeAnnot(
      *state_, index, [&](auto& annotation) { return annotation.SetStringProp(known, new_value); },
      known == AnnotTag::kContents ? Shown::kChanged : Shown::kKept);
}

int TZaltoPDF::GetAnnotIntProperty(int index, int tag) {
  return ReadAnnot(*state_, index, [&](TPDFDictionary& dictionary) {
    const AnnotationProperties annotation(dictionary);
    switch (const auto known = static_cast<AnnotTag>(tag)) {
      case AnnotTag::kInReplyTo:
        // IndexOf counts from 0 and callers from 1, so a target at offset 4 is given as 5, and 0
        // is free to mean that there is none.
        return annotation.InReplyTo() ? Annots(*state_).IndexOf(*annotation.InReplyTo(), index - 1) + 1 : 0;
      case AnnotTag::kPage:
        // The first item of a destination array is its page, which is looked up here to get a page
        // number.
        return annotation.GoToDestination() ? state_->Pages().FindPage(annotation.GoToDestination()->GetItem(0)) : 0;
      default:
        return annotation.GetIntegerProp(known);
    }
  });
}

int TZaltoPDF::SetAnnotIntProperty(int index, int tag, int new_value) {
  return ChangeAnnot(*state_, index, [&](AnnotationProperties& annotation) {
    const auto known = static_cast<AnnotTag>(tag);
    if (known != AnnotTag::kPage) return annotation.SetIntegerProp(known, new_value);
    TPDFArray* destination = annotation.GoToDestination();
    TPDFIndRef* page = state_->Pages().CreatePageRef(new_value);
    // Only the page entry is replaced, so the view stored in the rest of the array stays. If
    // either the destination or the page is missing, the array is untouched and the change counts
    // as failed.
    if (destination && page) destination->Replace(0, page);
    return destination && page;
  });
}

double TZaltoPDF::GetAnnotDblProperty(int index, int tag) {
  return ReadAnnot(*state_, index, [&](TPDFDictionary& annotation) {
    const auto known = static_cast<AnnotTag>(tag);
    const double value = AnnotationProperties(annotation).GetDoubleProp(known);
    // Left and top are positions on the page and have conversions of their own, while widths and
    // heights are plain lengths. Tags outside these five come back as they are stored.
    if (known == AnnotTag::kLeft) return state_->FromPointsX(value);
    if (known == AnnotTag::kTop) return state_->FromPointsY(value);
    const bool is_length = known == AnnotTag::kWidth || known == AnnotTag::kHeight || known == AnnotTag::kBorderWidth;
    return is_length ? state_->FromPoints(value) : value;
  });
}

int TZaltoPDF::SetAnnotDblProperty(int index, int tag, double new_value) {
  const auto known = static_cast<AnnotTag>(tag);
  const double points = known == AnnotTag::kLeft  ? state_->ToPointsX(new_value)
                        : known == AnnotTag::kTop ? state_->ToPointsY(new_value)
                                                  : state_->ToPoints(new_value);
  // No Shown is given because ChangeAnnot measures for itself: a new width has a free text
  // redrawn, a new left edge does not.
  return ChangeAnnot(*state_, index, [&](auto& annotation) { return annotation.SetDoubleProp(known, points); });
}

int TZaltoPDF::SetAnnotRect(int index, double left, double top, double width, double height) {
  return ChangeAnnot(*state_, index,
                     [&](auto& annotation) { annotation.SetRect(state_->ToBox(left, top, width, height)); });
}

int TZaltoPDF::SetAnnotContents(int index, std::u16string_view new_contents) {
  return ChangeAnnot(
      *state_, index, [&](auto& annotation) { annotation.SetContents(new_contents); }, Shown::kChanged);
}

std::u16string TZaltoPDF::GetFreeTextMissingCharacters(int index, std::u16string_view text) {
  return ReadAnnot(*state_, index, [&](TPDFDictionary& annotation) {
    return FreeTextMissingCharacters(state_->Document(), annotation, text);
  });
}

int TZaltoPDF::SetAnnotBorderColor(int index, double red, double green, double blue) {
  return ChangeAnnot(
      *state_, index,
      [&](auto& annotation) {
        annotation.SetColor({red, green, blue});
      },
      Shown::kChanged);
}

int TZaltoPDF::SetAnnotBorderStyle(int index, double width, int style, double dash_on, double dash_off) {
  return ChangeAnnot(
      *state_, index,
      [&](auto& annotation) {
        // A style number outside the range of BorderStyle falls back to a solid line instead of
        // failing the call. The width and both dash lengths are stored in points.
        annotation.SetBorderStyle(state_->ToPoints(width),
                                  ToEnum(style, BorderStyle::kUnderline).value_or(BorderStyle::kSolid),
                                  state_->ToPoints(dash_on), state_->ToPoints(dash_off));
      },
      Shown::kChanged);
}

int TZaltoPDF::SetMarkupAnnotStyle(int index, double red, double green, double blue, double transparency) {
  return ChangeAnnot(
      *state_, index,
      [&](auto& annotation) {
        annotation.SetColor({red, green, blue});
        annotation.SetOpacity(transparency / 100);
      },
      Shown::kChanged);
}

int TZaltoPDF::GetAnnotQuadCount(int index) {
  return ReadAnnot(*state_, index,
                   [](TPDFDictionary& annotation) { return AnnotationProperties(annotation).QuadCount(); });
}

double TZaltoPDF::GetAnnotQuadPoints(int index, int quad_number, int point_number) {
  return ReadAnnot(*state_, index, [&](TPDFDictionary& annotation) {
    return AnnotationProperties(annotation).QuadCoordinate(quad_number, point_number);
  });
}

int TZaltoPDF::SetAnnotQuadPoints(int index, int quad_number, double x1, double y1, double x2, double y2, double x3,
                                  double y3, double x4, double y4) {
  // The corners keep the order of the arguments, and each is converted from the caller's
  // coordinates before the annotation is looked up.
  const AnnotQuad quad{state_->ToPoint(x1, y1), state_->ToPoint(x2, y2), state_->ToPoint(x3, y3),
                       state_->ToPoint(x4, y4)};
  return ChangeAnnot(*state_, index, [&](auto& annotation) { return annotation.SetQuad(quad_number, quad); });
}

int TZaltoPDF::GetAnnotActionID(int index) {
  return ReadAnnot(*state_, index, [&](TPDFDictionary& annotation) {
    return state_->ObjectToID(annotation.Find<TPDFDictionary>("A"));
  });
}

int TZaltoPDF::GetAnnotDest(int index) {
  return ReadAnnot(*state_, index,
                   [&](TPDFDictionary& annotation) { return state_->ObjectToID(annotation.Find("Dest")); });
}

std::string TZaltoPDF::GetAnnotSoundToString(int index, int options) {
  // Options outside 0 and 1 give an empty string without any lookup. Both functions need the same
  // signature, since the inner choice passes one of them on as the callback.
  return options == 0 || options == 1 ? ReadAnnot(*state_, index, options == 0 ? GetSoundSamples : GetSoundAsWave) : "";
}

int TZaltoPDF::GetAnnotSoundToFile(int index, int options, std::u16string_view sound_file_name) {
  return WriteUnlessEmpty(sound_file_name, GetAnnotSoundToString(index, options));
}

std::u16string TZaltoPDF::GetAnnotEmbeddedFileName(int index, int /*options*/) {
  return ReadAnnot(*state_, index, GetEmbeddedFileName);
}

std::string TZaltoPDF::GetAnnotEmbeddedFileToString(int index, int /*options*/) {
  return ReadAnnot(*state_, index, GetAttachedFile);
}

int TZaltoPDF::GetAnnotEmbeddedFileToFile(int index, int options, std::u16string_view file_name) {
  return WriteUnlessEmpty(file_name, GetAnnotEmbeddedFileToString(index, options));
}

int TZaltoPDF::IsAnnotFormField(int index) {
  return ReadAnnot(*state_, index, [&](TPDFDictionary& annotation) {
    // A widget with a Parent is part of a larger field and not treated as a field itself. Without
    // a form in the document the answer is kNoField too.
    const TPDFForm* form =
        IsWidget(&annotation) && !annotation.FindRef("Parent") ? FindForm(state_->Document()) : nullptr;
    // The callback returns a WidgetRole, so a bad index gives the value 0. kNoField has to stay
    // the first enumerator for that to mean no field.
    return !form ? kNoField : form->FindFormField(&annotation) ? kListedField : kUnlistedField;
  });
}

int TZaltoPDF::AttachAnnotToForm(int index) {
  TPDFDictionary* widget = Annots(*state_).At(ToOffset(index));
  // The role kUnlistedField proves that the widget exists and that the document has a form, so
  // neither pointer is tested again. The order of the two operands matters for that reason.
  return IsAnnotFormField(index) == kUnlistedField && FindForm(state_->ChangeDocument())->AttachField(*widget);
}

int TZaltoPDF::CheckPageAnnots() {
  if (!Annots(*state_).CheckPageAnnots()) return 0;
  // Reached only when the check returned true; otherwise the document is not asked for as one to
  // be changed.
  state_->ChangeDocument();
  return 1;
}

int TZaltoPDF::DeleteAnnotation(int index) {
  return RemoveAnnot(*state_, index, [&] { return Annots(*state_).Delete(ToOffset(index)); });
}

int TZaltoPDF::GetAnnotPopup(int index) {
  const TPDFAnnots annots = Annots(*state_);
  return ReadAnnot(*state_, index, [&](TPDFDictionary& annotation) {
    const TPDFDictionary* popup = annotation.Find<TPDFDictionary>("Popup");
    // A popup that the dictionary names but the page's list does not hold gives 0, like no popup
    // at all. One found at offset 2 is given as 3.
    const int at = popup ? annots.IndexOf(*popup, index) : -1;
    return at < 0 ? 0 : at + 1;
  });
}

int TZaltoPDF::FlattenAnnot(int index, int /*options*/) {
  // Listed and unlisted fields are both refused. A widget with a Parent has the role kNoField and
  // does get through, which is why the removal still goes by way of RemoveAnnot and its notice to
  // the form.
  return IsAnnotFormField(index) == kNoField &&
         RemoveAnnot(*state_, index, [&] { return veldomark::FlattenAnnot(state_->Document(), ToOffset(index)); });
}

}  // namespace veldomark
