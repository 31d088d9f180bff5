/*
 * Moves a page's annotations by a matrix and, when it turns the page, adjusts their margins, text
 * angles and appearances too. TransformAnnotations runs one AnnotationTransform over the page's
 * list, so its annotations share the map of turned forms. Annotation dictionaries are changed in
 * place, so those that another page lists as well would move there too unless UnshareAnnotations
 * has first given this page its copies.
 */
#include "engine/document/annotations/annotation_transform.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/content/annotations/annotation_list.h"
#include "engine/content/annotations/appearance.h"
#include "engine/core/structure.h"
#include "engine/core/visited_set.h"
#include "engine/document/pages/page_tree.h"

namespace veldomark {
namespace {

class AnnotationTransform {
 public:
  AnnotationTransform(TPDFStructure& store, const Matrix& matrix, int quarters)
      : store_(store), matrix_(matrix), quarters_(quarters) {}

  void Apply(TPDFDictionary& annotation) {
    // With this flag the rectangle keeps its size and only its top left corner follows the matrix.
    // Point lists and ink go through the whole matrix either way.
    const bool stays_upright = annotation.IntValue("F") & AnnotationFlags::kNoRotate;
    if (const std::optional<Rect> rect = annotation.RectValue("Rect")) {
      annotation.AddRect("Rect", stays_upright ? MoveByTopLeft(*rect) : matrix_.Bounds(*rect));
    }
    for (const std::string_view key : {"QuadPoints", "L", "Vertices", "CL"}) {
      if (const auto* points = annotation.Find<TPDFArray>(key)) annotation.Add(key, MovePoints(*points));
    }
    MoveInk(annotation);
    // After a plain shift the margins, angles and appearances still hold, since an appearance is
    // fitted to the rectangle.
    if (quarters_ == 0 || stays_upright) return;
    TurnMargins(annotation);
    TurnText(annotation);
    if (const auto* appearances = annotation.Find<TPDFDictionary>("AP"))
      annotation.Add("AP", TurnAppearances(*appearances));
  }

 private:
  // For a clockwise quarter turn that takes (x, y) to (y, 100 - x), the rectangle 10 20 30 60 has
  // its corner (10, 60) moved to (60, 90) and becomes 60 50 80 90, still 20 wide and 40 high.
  Rect MoveByTopLeft(const Rect& rect) const {
    const Point corner = matrix_.Apply({rect.x0, rect.y1});
    return {corner.x, corner.y - rect.Height(), corner.x + rect.Width(), corner.y};
  }

  TPDFArray* MovePoints(const TPDFArray& points) const {
    TPDFArray* moved = store_.NewArray();
    // Numbers are taken in pairs, so an odd one at the end is dropped.
    for (int i = 0; i + 1 < points.Count(); i += 2) {
      const Point point = matrix_.Apply({points.NumberAt(i), points.NumberAt(i + 1)});
      moved->AddNumber(point.x);
      moved->AddNumber(point.y);
    }
    return moved;
  }

  void MoveInk(TPDFDictionary& annotation) const {
    const auto* strokes = annotation.Find<TPDFArray>("InkList");
    if (!strokes) return;
    // InkList is one level deeper than the other point lists, an array of strokes that each hold
    // pairs. Items that are no arrays are left out.
    TPDFArray* moved = annotation.AddArray("InkList");
    for (TPDFObject* item : strokes->Items()) {
      if (const auto* stroke = Resolve<TPDFArray>(item)) moved->Add(MovePoints(*stroke));
    }
  }

  /// They run left, bottom, right, top.
  void TurnMargins(TPDFDictionary& annotation) const {
    std::vector<double> margins = annotation.NumbersValue("RD");
    if (margins.size() != 4) return;
    // One clockwise quarter turn makes 1 2 3 4 into 2 3 4 1: what was the bottom margin is now the
    // left one, and the left one is now on top. The size check above keeps the rotation point, at
    // most 3, inside the list.
    std::ranges::rotate(margins, margins.begin() + quarters_);
    annotation.AddNumbers("RD", margins);
  }

  /// For viewers that draw the annotation anew. These angles run anticlockwise.
  void TurnText(TPDFDictionary& annotation) const {
    const auto turn = [&](TPDFDictionary& owner, std::string_view key) {
      // Adding 720 keeps the sum positive, as the remainder may be as low as -359 and the turn
      // takes off up to 270. An angle of 0 turned by one quarter gives 630 % 360 = 270.
      owner.AddNumber(key, (owner.IntValue(key) % 360 + 720 - quarters_ * 90) % 360);
    };
    const std::string_view subtype = annotation.NameValue("Subtype");
    const auto* shared = annotation.Find<TPDFDictionary>("MK");
    if (shared || subtype == "Widget") {
      TPDFDictionary* characteristics = annotation.AddDictionary("MK");
      // The entries go into a dictionary added for this annotation, so that an MK object which
      // others use as well is not turned with it.
      if (shared) characteristics->Assign(*shared);
      turn(*characteristics, "R");
    } else if (subtype == "FreeText" || annotation.Find<TPDFNumeric>("Rotate")) {
      turn(annotation, "Rotate");
    }
  }

  /// Each entry is a form, or a dictionary of forms for several states.
  TPDFDictionary* TurnAppearances(const TPDFDictionary& appearances, bool are_states = false) {
    TPDFDictionary* turned = store_.NewDictionary();
    for (const auto& [key, value] : appearances.Entries()) {
      if (const auto* form = Resolve<TPDFStream>(value)) {
        turned->Add(key, TurnForm(*form));
      } else if (const auto* states = Resolve<TPDFDictionary>(value); states && !are_states) {
        turned->Add(key, store_.MakeIndirect(TurnAppearances(*states, true)));
      } else {
        turned->Add(key, value);
      }
    }
    return turned;
  }

  /// Viewers fit the turned box to the rectangle, so no shift is needed.
  TPDFStream* TurnForm(const TPDFStream& form) {
    // The reference is to the map's own slot, null at first use, so filling `copy` also records
    // it. A form that serves several entries or annotations is thus copied and turned once.
    TPDFStream*& copy = turned_forms_[&form];
    if (!copy) {
      copy = store_.MakeIndirect(store_.Clone(&form));
      AppendToMatrix(*copy->Dictionary(), {matrix_.a, matrix_.b, matrix_.c, matrix_.d, 0, 0});
    }
    return copy;
  }

  TPDFStructure& store_;
  Matrix matrix_;
  int quarters_;
  std::unordered_map<const TPDFStream*, TPDFStream*> turned_forms_;
};

/// The object numbers of the annotations on all pages but the selected one.
std::unordered_set<int> AnnotationsElsewhere(TPDFPageTree& pages) {
  std::unordered_set<int> numbers;
  for (int number = 1; number <= pages.PageCount(); ++number) {
    const TPDFDictionary* page = number == pages.Page() ? nullptr : pages.GetPage(number);
    const auto* list = page ? page->Find<TPDFArray>("Annots") : nullptr;
    for (int i = 0; list && i < list->Count(); ++i) {
      // Only references count: an annotation written directly into a page's list has no object
      // number to share.
      if (const auto* reference = As<TPDFIndRef>(list->GetItem(i))) numbers.insert(reference->ObjNum());
    }
  }
  return numbers;
}

}  // namespace

void UnshareAnnotations(TPDFPageTree& pages) {
  TPDFDictionary* page = pages.ThisPage();
  const auto* list = page ? page->Find<TPDFArray>("Annots") : nullptr;
  if (!list || list->IsEmpty()) return;
  TPDFStructure& store = page->Owner();
  const std::unordered_set<int> elsewhere = AnnotationsElsewhere(pages);
  std::map<ObjectId, TPDFDictionary*> copies;
  for (TPDFObject* item : list->Items()) {
    const auto* annotation = Resolve<TPDFDictionary>(As<TPDFIndRef>(item));
    if (annotation && elsewhere.contains(annotation->Id().number) && annotation->NameValue("Subtype") != "Widget") {
      // All copies are made empty before the first is filled, so that `to_copy` finds each one
      // whatever order they refer to each other in.
      copies.try_emplace(annotation->Id(), store.NewDictionary());
    }
  }
  if (copies.empty()) return;

  // Notes, their pop-ups and their replies refer to each other.
  const auto to_copy = [&](const TPDFIndRef& reference) -> TPDFObject* {
    const auto copy = copies.find(reference.Target());
    // Targets outside the set, such as appearances, stay shared with the original.
    return copy == copies.end() ? store.NewIndirectRef(reference.Target()) : store.NewObjRef(copy->second);
  };
  for (const auto& [original, copy] : copies) {
    copy->Assign(*As<TPDFDictionary>(store.Copy(store.Lookup(original), to_copy)));
    // The original's P may name the other page.
    if (copy->Has("P")) copy->Add("P", page);
  }
  // The list is copied as well, since the other page may use the very same array.
  page->Add("Annots", store.Copy(list, to_copy));
}

void TransformAnnotations(TPDFDictionary& page, const Matrix& matrix, int quarters) {
  AnnotationTransform transform(page.Owner(), matrix, quarters);
  const TPDFAnnots annotations(&page);
  VisitedSet visited;  // A page may list an annotation twice.
  for (int index = 0; index < annotations.Count(); ++index) {
    TPDFDictionary* annotation = annotations.At(index);
    // A second pass over the same dictionary would move it twice.
    if (visited.Add(annotation) && IsAnnotation(*annotation)) transform.Apply(*annotation);
  }
}

void AppendToMatrix(TPDFDictionary& owner, const Matrix& then) {
  // The owner's present matrix is the left factor, so it applies first. It is read before the
  // entry is replaced; adding 0.0 below turns a negative zero into a plain one.
  const Matrix m = owner.MatrixValue("Matrix") * then;
  TPDFArray* numbers = owner.AddArray("Matrix");
  // In full, since the factors may be tiny.
  for (const double number : {m.a, m.b, m.c, m.d, m.e, m.f}) numbers->Add(owner.Owner().NewExactNumeric(number + 0.0));
}

}  // namespace veldomark
