/*
 * Turns the current page's content into a form XObject, leaves the page empty, and records the
 * form with its box size and origin under a fresh name.
 */
#include "engine/document/pages/page_capture.h"

#include "engine/core/structure.h"
#include "engine/document/document.h"
#include "engine/document/pages/page_geometry.h"
#include "engine/document/pages/page_tree.h"
#include "platform/system/random.h"

namespace veldomark {

TPDFCapturedPage* CapturedPages::CapturePage(std::string_view box_name) {
  TPDFPageTree& tree = PageTree(document_);
  TPDFDictionary* page = tree.ThisPage();
  CloneResources(page, true);
  const std::optional<Rect> box = FindPageBox(page, box_name);
  // A missing box ends the capture before the page's content is touched.
  if (!box) return nullptr;

  TPDFStructure& store = document_.Structure();
  // The layers are combined first, and their content is extracted into the form before the page is
  // emptied, or it would be lost.
  tree.Layers().CombineLayers();
  TPDFStream* form = store.NewStream(tree.Layers().ExtractContent(), true);
  tree.Layers().SetContent({});

  TPDFDictionary* dictionary = form->Dictionary();
  dictionary->AddName("Type", "XObject");
  dictionary->AddName("Subtype", "Form");
  dictionary->AddNumber("FormType", 1);
  dictionary->Add("BBox", store.Copy(page->Find(box_name)));
  auto* resources = page->Find<TPDFDictionary>("Resources");
  // The form takes the page's resources dictionary itself, while the box and the group are copied.
  // A page without resources gives it default ones.
  dictionary->Add("Resources", resources ? resources : NewDefaultResources(store));
  if (const auto* group = page->Find<TPDFDictionary>("Group")) dictionary->Add("Group", store.Copy(group));

  return &pages_.emplace_back(TPDFCapturedPage{store.NewObjRef(form), "ZaltoPDFXO" + NewUniqueName(), box->Width(),
                                               box->Height(), box->x0, box->y0});
}

}  // namespace veldomark
