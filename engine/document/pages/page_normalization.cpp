/*
 * Moves the visible area of the selected page to the origin and turns it upright without rewriting
 * its content streams. `NormalizePage` reads the old box and rotation, overwrites them, and puts
 * the matching matrix in a layer before the content. Patterns and annotations lie outside that
 * matrix's reach and are transformed separately with the same one.
 */
#include "engine/document/pages/page_normalization.h"

#include "engine/core/inheritance.h"
#include "engine/document/annotations/annotation_transform.h"
#include "engine/document/document.h"
#include "engine/document/pages/content_stream_processor.h"
#include "engine/document/pages/page_geometry.h"
#include "engine/document/pages/page_tree.h"

namespace veldomark {
namespace {

/// Turns clockwise, onto a page of that size.
Matrix Turn(int quarters, Point size) {
  // For a 200 by 300 page turned once, size is 300 by 200: the corner 0,0 goes to 0,200 and
  // 200,300 goes to 300,0.
  const Matrix turns[] = {{}, {0, -1, 1, 0, 0, size.y}, {-1, 0, 0, -1, size.x, size.y}, {0, 1, -1, 0, size.x, 0}};
  return turns[quarters];
}

std::string MatrixOperator(const Matrix& m) {
  std::string text;
  for (const double number : {m.a, m.b, m.c, m.d, m.e, m.f}) text += FormatDecimalPlaces(number) + ' ';
  return text + "cm ";
}

std::string BalancingSuffix(const PageLayers& layers) {
  TPDFContentStreamStackBalancer balancer;
  balancer.Process(layers.ExtractAllContent());
  return balancer.GetBalancingSuffix();
}

/// Patterns are anchored to the page, where "cm" does not reach. Other pages may share them, so they are copied.
void TransformPatterns(TPDFDictionary& page, const Matrix& matrix) {
  const auto* shared = FindInheritedValue<TPDFDictionary>(&page, "Resources");
  const auto* patterns = shared ? shared->Find<TPDFDictionary>("Pattern") : nullptr;
  if (!patterns || patterns->IsEmpty()) return;
  TPDFStructure& store = page.Owner();
  // The page gets its own resource dictionary, filled from the one found, so an ancestor's Pattern
  // entry stays as it is for other pages.
  TPDFDictionary* resources = page.AddDictionary("Resources");
  resources->Assign(*shared);
  TPDFDictionary* moved = resources->AddDictionary("Pattern");
  for (const auto& [name, value] : patterns->Entries()) {
    if (!DictionaryOf(value)) continue;
    TPDFObject* copy = store.MakeIndirect(store.Copy(Resolve(value)));
    AppendToMatrix(*DictionaryOf(copy), matrix);
    moved->Add(name, copy);
  }
}

/// What viewers show: the crop box as far as it lies on the media box. One wholly off it stays as it is.
Rect VisibleArea(const TPDFDictionary* page) {
  const Rect crop = FindPageBox(page, "CropBox").value_or(Rect{0, 0, kDefaultPageWidth, kDefaultPageHeight});
  const std::optional<Rect> media = FindPageBox(page, "MediaBox");
  const Rect visible = media ? crop.Intersection(*media) : crop;
  return visible.IsEmpty() ? crop : visible;
}

}  // namespace

bool NormalizePage(TPDFDocument& document, bool balance) {
  TPDFPageTree& pages = PageTree(document);
  TPDFDictionary* page = pages.ThisPage();
  if (!page) return false;
  // Must be read before the rotation and the boxes are overwritten below.
  const Rect crop = VisibleArea(page);
  // Brings any multiple of 90 into 0 to 3: -90 gives -1 and then 3, and 450 gives 5 and then 1.
  const int quarters = (PageRotation(page) / 90 % 4 + 4) % 4;
  const Point size = quarters % 2 == 0 ? Point{crop.Width(), crop.Height()} : Point{crop.Height(), crop.Width()};
  RotatePage(page, 0);
  for (const std::string_view box : {"MediaBox", "CropBox", "BleedBox", "TrimBox", "ArtBox"}) {
    SetPageBoxProperties(page, box, {0, size.y, size.x, size.y});
  }

  const Matrix shift = Matrix::Translation(-crop.x0, -crop.y0);
  const Matrix turn = Turn(quarters, size);
  // The later "cm" acts on the content first, so writing the turn before the shift equals `shift *
  // turn` below. The suffix is computed before `Wrap` adds its "q", and so covers only what the
  // page itself left open.
  pages.Layers().Wrap("q " + (quarters != 0 ? MatrixOperator(turn) : "") + MatrixOperator(shift),
                      " Q " + (balance ? BalancingSuffix(pages.Layers()) : ""));
  // An upright page that already starts at 0,0 has nothing to move, so patterns and annotations
  // are left untouched.
  if (const Matrix matrix = shift * turn; matrix != Matrix{}) {
    TransformPatterns(*page, matrix);
    UnshareAnnotations(pages);
    TransformAnnotations(*page, matrix, quarters);
    document.Notify(DocumentEvent::kFormChanged);
  }
  return true;
}

}  // namespace veldomark
