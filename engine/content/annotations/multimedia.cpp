/*
 * Puts an SVG drawing, a Flash movie or a U3D model on a page as an annotation. The three public
 * functions move the caller's bytes into a compressed, indirect stream and get their annotation
 * from AddAnnotation, which has already entered it in the page's list. The drawing and the movie
 * are wrapped in a file specification, and the movie further in a rendition action, while the
 * model hangs directly from its annotation.
 */
#include "engine/content/annotations/multimedia.h"

#include "engine/content/annotations/appearance.h"
#include "engine/content/annotations/new_annotations.h"
#include "engine/core/encodings/encoding_vectors.h"
#include "engine/core/structure.h"

namespace veldomark {
namespace {

constexpr std::string_view kFlashType = "application/x-shockwave-flash";

// A PDF stream has to be an indirect object, hence MakeIndirect before a dictionary refers to it.
TPDFStream& NewMediaStream(TPDFStructure& store, std::string data, std::string_view type, std::string_view subtype) {
  TPDFStream* stream = store.MakeIndirect(store.NewStream(std::move(data), /*compress=*/true));
  stream->Dictionary()->AddName("Type", type);
  stream->Dictionary()->AddName("Subtype", subtype);
  return *stream;
}

TPDFDictionary* NewFileSpec(std::string_view name, TPDFStream& data) {
  TPDFDictionary* specification = data.Owner().MakeIndirect(data.Owner().NewDictionary());
  specification->AddName("Type", "Filespec");
  specification->AddString("F", name);
  specification->AddDictionary("EF")->Add("F", &data);
  return specification;
}

// Screen and action refer to each other: AN is set here, and the caller puts the action under both
// A and AA. Being indirect, the action can be shared by those entries.
TPDFDictionary* NewRenditionAction(TPDFDictionary& screen, TPDFDictionary* file) {
  TPDFDictionary* action = screen.Owner().MakeIndirect(screen.Owner().NewDictionary());
  action->AddName("S", "Rendition");
  action->AddNumber("OP", 0);
  action->Add("AN", &screen);
  TPDFDictionary* rendition = action->AddDictionary("R");
  rendition->AddName("S", "MR");
  rendition->AddString("N", "Rendition for Flash Insert");
  TPDFDictionary* clip = rendition->AddDictionary("C");
  clip->AddName("Type", "MediaClip");
  clip->AddName("S", "MCD");
  clip->AddString("N", "Media clip for Flash Insert");
  clip->AddString("CT", kFlashType);
  clip->AddDictionary("P")->AddString("TF", "TEMPACCESS");
  clip->Add("D", file);
  return action;
}

}  // namespace

void AddSVGAnnotation(TPDFDictionary& page, const PageBox& area, std::string data, std::string_view title) {
  constexpr int kPushButtonFlag = 1 << 16;
  TPDFStructure& store = page.Owner();
  TPDFDictionary* file = NewFileSpec(title, NewMediaStream(store, std::move(data), "EmbeddedFile", "image/svg+xml"));
  TPDFDictionary& annotation = AddAnnotation(page, "SVG", BottomFirst(area));
  for (const std::string_view key : {"T", "TU"}) annotation.AddString(key, WinAnsiToPDFDocEncoding(title));
  annotation.AddString("StartResource", title);
  // The name in this array has to equal StartResource above, which picks the resource by it; both
  // are the raw title, not the converted one.
  annotation.AddDictionary("Resources")->Add("Names", store.NewArray({store.NewString(title), file}));
  annotation.AddNumber("F", AnnotationFlags::kPrint);
  annotation.AddName("H", "P");
  annotation.AddName("FT", "Btn");
  annotation.AddNumber("Ff", kPushButtonFlag);
}

void AddSWFAnnotation(TPDFDictionary& page, const PageBox& area, std::string data, std::u16string_view title,
                      std::string_view file_name, MovieTrigger trigger) {
  // Indexed by MovieTrigger, so the order must follow the enum: kPointerEnters is 1 and gives E.
  static constexpr std::string_view kTriggerKeys[] = {"PV", "E", "D"};
  TPDFDictionary& screen = AddAnnotation(page, "Screen", BottomFirst(area));
  // Taken before the move below, after which `data` can no longer be relied on to hold the movie.
  const auto size = static_cast<double>(data.size());
  TPDFStream& movie = NewMediaStream(page.Owner(), std::move(data), "EmbeddedFile", kFlashType);
  movie.Dictionary()->AddDictionary("Params")->AddNumber("Size", size);
  TPDFDictionary* action = NewRenditionAction(screen, NewFileSpec(file_name, movie));
  screen.AddText("T", title);
  screen.AddNumber("F", AnnotationFlags::kPrint);
  screen.Add("A", action);
  screen.Add("P", &page);
  screen.AddDictionary("AA")->Add(kTriggerKeys[static_cast<int>(trigger)], action);
}

void AddU3DAnnotation(TPDFDictionary& page, const PageBox& area, std::string data, bool interactive) {
  TPDFStream& model = NewMediaStream(page.Owner(), std::move(data), "3D", "U3D");
  TPDFDictionary& annotation = AddAnnotation(page, "3D", BottomFirst(area));
  annotation.AddNumbers("Border", {0, 0, 0});
  annotation.AddNumber("F", AnnotationFlags::kPrint);
  TPDFDictionary* activation = annotation.AddDictionary("3DA");
  activation->AddName("A", "PO");
  activation->AddName("DIS", "I");
  annotation.AddBool("3DI", interactive);
  annotation.Add("3DD", &model);
  // The form has no content, so it leaves the area blank wherever the model itself is not shown.
  SetNormalAppearance(annotation,
                      NewAppearanceForm(page.Owner(), "", {0, 0, area.width, area.height}, /*compress=*/false));
}

}  // namespace veldomark
