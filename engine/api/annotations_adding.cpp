// Adding annotations other than links to the selected page.
#include "engine/api/drawing_support.h"
#include "engine/api/forwarding.h"
#include "engine/content/annotations/free_text.h"
#include "engine/content/annotations/multimedia.h"
#include "engine/content/annotations/new_annotations.h"
#include "engine/document/images/document_images.h"
#include "platform/system/files.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

/// 0 when no page is selected.
template <class Add>
int AddToPage(const FacadeState& state, Add add) {
  TPDFDictionary* page = state.ChangePages().ThisPage();
  // The page is tested first, so callbacks can take it by reference. They may return nothing, as
  // the one for notes does, or a result, as the one in AddFromFile does.
  return page && Guarded([&] { return Succeeds(add, *page); });
}

/// Hands `add` the page and the bytes of the file; 0 when that cannot be read.
template <class Add>
int AddFromFile(const FacadeState& state, std::u16string_view file_name, Add add) {
  return AddToPage(state, [&](TPDFDictionary& page) {
    // Read only once a page is known to be there, so a call without a selected page does not touch
    // the file. The later test is on the optional and not on the length of the bytes.
    std::optional<std::string> bytes = ReadFile(WideToPath(file_name));
    // Takes the bytes by reference and moves them on, so a large movie or model is not copied on
    // its way into a callback that wants its own string. They are used up by this one call.
    const auto add_bytes = [&](std::string& data) { return add(page, std::move(data)); };
    return bytes && Succeeds(add_bytes, *bytes);
  });
}

// Drops the folders, so that "art/logo.svg" is passed on as "logo.svg".
std::string BaseName(std::u16string_view file_name) { return WideToAnsi(PathToWide(WideToPath(file_name).filename())); }

int AddFreeText(FacadeState& state, const PageBox& area, std::u16string_view text, const FreeTextOptions& options) {
  // Only quarter turns are taken. 0, 90, -90 and 450 all leave a remainder of 0, while 45 is
  // refused before the page is asked for.
  if (options.angle % 90 != 0) return 0;
  return AddToPage(
      state, [&](TPDFDictionary& page) { AddFreeTextAnnotation(page, area, text, state.TextPainter(), options); });
}

}  // namespace

int TZaltoPDF::AddNoteAnnotation(double left, double top, int annot_type, double popup_left, double popup_top,
                                 double popup_width, double popup_height, std::u16string_view title,
                                 std::u16string_view contents, double red, double green, double blue, int open) {
  // Only the exact value 1 opens the note; any other number, such as 2, leaves it closed.
  const NoteOptions options{annot_type, state_->ToBox(popup_left, popup_top, popup_width, popup_height), open == 1};
  return AddToPage(*state_, [&](TPDFDictionary& page) {
    // Within a member of the same name, the plain name would find the member and not the free
    // function, so the namespace is spelled out here and in similar calls below.
    veldomark::AddNoteAnnotation(page, state_->ToPoint(left, top), {title, contents, red, green, blue}, options);
  });
}

int TZaltoPDF::AddTextMarkupAnnotation(int markup_type, double left, double top, double width, double height) {
  // ToEnum accepts 0, which is no markup type here, so the return below turns it away separately.
  // A number above that of kStrikeOut gives nothing, and the type is read only after both tests.
  const std::optional<MarkupType> type = ToEnum(markup_type, MarkupType::kStrikeOut);
  return markup_type != 0 && type && AddToPage(*state_, [&](TPDFDictionary& page) {
           veldomark::AddTextMarkupAnnotation(page, state_->ToBox(left, top, width, height), *type);
         });
}

int TZaltoPDF::AddStampAnnotation(double left, double top, double width, double /*height*/, int stamp_type,
                                  std::u16string_view title, std::u16string_view contents, double red, double green,
                                  double blue, int /*options*/) {
  return AddToPage(*state_, [&](TPDFDictionary& page) {
    // The stamp is placed by its corner and its width alone; the height argument has no effect.
    veldomark::AddStampAnnotation(page, state_->ToPoint(left, top), state_->ToPoints(width), stamp_type,
                                  {title, contents, red, green, blue});
  });
}

int TZaltoPDF::AddStampAnnotationFromImage(double left, double top, double width, double height,
                                           std::u16string_view file_name, std::u16string_view title,
                                           std::u16string_view contents, double red, double green, double blue,
                                           int options) {
  return AddFromFile(*state_, file_name, [&](TPDFDictionary& page, const std::string& file) {
    // Made only after the page and the file have been found, so a failed call at those points adds
    // no image to the document. Null here means the bytes gave no usable image, and the whole call
    // returns 0.
    TPDFIndRef* image = state_->Document().Component<DocumentImages>().NewUnlistedXObject(file, options);
    if (image)
      veldomark::AddStampAnnotationFromImage(page, state_->ToBox(left, top, width, height), *image,
                                             {title, contents, red, green, blue});
    return image != nullptr;
  });
}

int TZaltoPDF::AddStampAnnotationFromImageID(double left, double top, double width, double height, int image_id,
                                             std::u16string_view title, std::u16string_view contents, double red,
                                             double green, double blue, int /*options*/) {
  const auto* image = state_->IDToDocumentObject<TPDFImage>(image_id);
  // An ID that names no image and an image without an XObject both give 0. The stamp is handed the
  // reference of the image already in the document, so nothing is loaded again.
  return image && image->XObject() && AddToPage(*state_, [&](TPDFDictionary& page) {
           veldomark::AddStampAnnotationFromImage(page, state_->ToBox(left, top, width, height), *image->IndRef(),
                                                  {title, contents, red, green, blue});
         });
}

int TZaltoPDF::AddFreeTextAnnotation(double left, double top, double width, double height, std::u16string_view text,
                                     int angle, int options) {
  // With nullopt the annotation is given no opacity of its own, whereas AddFreeTextAnnotationEx
  // passes one worked out from the transparency.
  return AddFreeText(*state_, state_->ToBox(left, top, width, height), text,
                     {ToPaintMode(options), angle, std::nullopt});
}

int TZaltoPDF::AddFreeTextAnnotationEx(double left, double top, double width, double height, std::u16string_view text,
                                       int angle, int options, int transparency) {
  return AddFreeText(*state_, state_->ToBox(left, top, width, height), text,
                     {ToPaintMode(options), angle, ToOpacity(transparency)});
}

int TZaltoPDF::AddSVGAnnotationFromFile(double left, double top, double width, double height,
                                        std::u16string_view file_name, int /*options*/) {
  // The callback takes its string by value and is handed the moved bytes, so it can move them once
  // more into the annotation.
  return AddFromFile(*state_, file_name, [&](TPDFDictionary& page, std::string data) {
    AddSVGAnnotation(page, state_->ToBox(left, top, width, height), std::move(data), BaseName(file_name));
  });
}

int TZaltoPDF::AddSWFAnnotationFromFile(double left, double top, double width, double height,
                                        std::u16string_view file_name, std::u16string_view title, int options) {
  // A number past kButtonDown, the highest trigger, does not fail the call but falls back to
  // starting when the page is visible.
  const MovieTrigger trigger = ToEnum(options, MovieTrigger::kButtonDown).value_or(MovieTrigger::kPageVisible);
  return AddFromFile(*state_, file_name, [&](TPDFDictionary& page, std::string data) {
    AddSWFAnnotation(page, state_->ToBox(left, top, width, height), std::move(data), title, BaseName(file_name),
                     trigger);
  });
}

int TZaltoPDF::AddU3DAnnotationFromFile(double left, double top, double width, double height,
                                        std::u16string_view file_name, int options) {
  return AddFromFile(*state_, file_name, [&](TPDFDictionary& page, std::string data) {
    // Only the lowest bit of the options counts, so 3 acts like 1 and 2 acts like 0.
    AddU3DAnnotation(page, state_->ToBox(left, top, width, height), std::move(data), options & 1);
  });
}

}  // namespace veldomark
