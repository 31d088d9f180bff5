/*
 * Draws an annotation's appearance into the content of a page, and for FlattenAnnot then deletes
 * the annotation. PlaceAppearance finds the form and its matrix, PlacementContent writes the
 * operators, and AppendOnTop puts them on the page's last layer. The sizes in FlattenedPages are
 * kept with the document, so a run of flattenings on one page need not scan the growing content
 * each time.
 */
#include "engine/document/annotations/flattening.h"

#include <unordered_map>

#include "engine/content/annotations/annotation_list.h"
#include "engine/content/annotations/appearance.h"
#include "engine/content/annotations/markup_appearance.h"
#include "engine/document/document.h"
#include "engine/document/pages/leftover_state.h"
#include "engine/document/pages/page_tree.h"
#include "platform/system/random.h"

namespace veldomark {
namespace {

/// An appearance counts on the initial graphics state, whatever the page's content has left behind.
constexpr std::string_view kInitialState = "0 g 0 G 1 w 0 J 0 j 10 M [] 0 d 0 Tc 0 Tw 100 Tz 0 Ts 0 Tr";
// The factors multiply the form's coordinates: half a unit in the eighth decimal shifts a point
// 10000 units out by just 0.00005. The offsets are not multiplied and use the default precision.
constexpr int kScaleDecimals = 8;

/// The size that each page's content had after the latest flattening. While that holds, it need not be read again.
struct FlattenedPages : DocumentComponent {
  explicit FlattenedPages(TPDFDocument&) {}
  std::unordered_map<const TPDFDictionary*, size_t> sizes;
};

size_t ContentSize(const TPDFDictionary& page) {
  size_t size = 0;
  for (TPDFObject* item : ContentItems(&page)) {
    if (const auto* stream = Resolve<TPDFStream>(item)) size += stream->Stream().size();
  }
  return size;
}

void AppendOnTop(TPDFDocument& document, PageLayers& layers, const TPDFDictionary& page, std::string_view content) {
  TPDFPainter& painter = layers.Painter();
  const std::string settings = painter.GetState();
  const PenState pen = painter.State().pen;
  size_t& known_size = document.Component<FlattenedPages>().sizes[&page];
  // A page not met before has a known size of 0, so any content it has is scanned, while an empty
  // page has nothing to isolate and skips this.
  if (known_size != ContentSize(page)) {
    const LeftoverState left = ScanLeftoverState(layers.ExtractAllContent());
    if (left.NeedsIsolating()) layers.Wrap(left.Saves(), left.Restores());
  }
  // Later layers paint over earlier ones, so only the last will do, or a new one after it if that
  // cannot be drawn on.
  if (layers.Layer() != layers.LayerCount()) layers.SetLayer(layers.LayerCount());
  if (!layers.CanDraw()) layers.NewLayer();
  painter.Add(content);
  painter.Changed();
  painter.SetState(settings);
  painter.SetPen(pen);
  // Measured last, so that whatever the steps above wrote counts as known; otherwise the next call
  // would scan again.
  known_size = ContentSize(page);
}

struct Placement {
  TPDFStream* form = nullptr;
  Matrix matrix;
};

Placement PlaceAppearance(const TPDFDictionary& annotation) {
  const std::optional<Rect> rect = annotation.RectValue("Rect");
  if (!rect || (annotation.IntValue("F") & AnnotationFlags::kHidden)) return {};
  // Without any AP, a form is made from the annotation itself and placed by the default matrix,
  // with no fitting. If none comes back, the caller sees a null form and draws nothing.
  if (!annotation.Find<TPDFDictionary>("AP")) return {NewTextMarkupAppearance(annotation, annotation.Owner())};
  TPDFStream* form = NormalAppearance(annotation);
  const std::optional<Matrix> fit = form && !rect->IsEmpty() ? FitAppearance(*form, *rect) : std::nullopt;
  return fit ? Placement{form, *fit} : Placement{};
}

std::string PlacementContent(const Matrix& m, const std::string& xobject_name) {
  // The q and Q keep both the initial state and the matrix from reaching content that follows.
  std::string content = "q " + std::string(kInitialState) + ' ';
  for (const double number : {m.a, m.b, m.c, m.d}) content += FormatDecimalPlaces(number, kScaleDecimals) + ' ';
  return content + FormatDecimalPlaces(m.e) + ' ' + FormatDecimalPlaces(m.f) + " cm /" + xobject_name + " Do Q";
}

}  // namespace

bool DrawAppearanceIntoPage(TPDFDocument& document, int page_number, const TPDFDictionary& annotation,
                            std::string_view name_prefix) {
  TPDFPageTree& pages = PageTree(document);
  TPDFDictionary* page = pages.GetPage(page_number);
  const auto [form, matrix] = PlaceAppearance(annotation);
  if (!page || !form) return false;

  // The Do operator tells a form by this entry, which an appearance stream may lack.
  form->Dictionary()->AddName("Subtype", "Form");
  const PageResources resources(page);
  // Random names alone would collide on a page with tens of thousands of annotations.
  TPDFIndRef* reference = document.Structure().NewObjRef(form);
  std::string name;
  do {
    name = std::string(name_prefix) + NewUniqueName();
  } while (resources.GetResources()->FindPath({"XObject", name}));
  resources.UseXObject(name, reference);

  std::string content = PlacementContent(matrix, name);
  // The optional content group is carried over as marked content, so that the drawing still shows
  // and hides with its layer once the annotation is gone.
  if (TPDFIndRef* group = annotation.FindRef("OC"))
    content = "/OC /" + resources.UseOCG(*group) + " BDC " + content + " EMC";
  if (page_number == pages.Page()) {
    AppendOnTop(document, pages.Layers(), *page, content);
  } else {
    // Another page gets layers of its own for this one drawing, which leaves the selected page's
    // layers and painter alone.
    PageLayers layers(document.Settings(), pages.Sharing());
    layers.Bind(pages.GetPageRef(page_number));
    AppendOnTop(document, layers, *page, content);
  }
  return true;
}

bool FlattenAnnot(TPDFDocument& document, int index) {
  TPDFPageTree& pages = PageTree(document);
  TPDFAnnots annotations(pages.ThisPage());
  const TPDFDictionary* annotation = annotations.At(index);
  if (!annotation || !annotation->IsIndirect() || !annotation->RectValue("Rect")) return false;
  // Having no AP at all is no obstacle, since PlaceAppearance may make a form then.
  if (const auto* appearances = annotation->Find<TPDFDictionary>("AP"); appearances && !appearances->FindRef("N"))
    return false;
  // The result is not looked at: an annotation with nothing to draw, such as a hidden one, is
  // deleted all the same.
  DrawAppearanceIntoPage(document, pages.Page(), *annotation, "ZaltoPDFAnnot");
  return annotations.Delete(index);
}

}  // namespace veldomark
